/*
 * Turns key presses into changes of one stored position, and that position into the pixels and the
 * rectangle a caller needs to paint it. Key is the one method here that changes state: it moves
 * the position and marks the crosshair shown. Pixels and Bounds work from the position alone and
 * do not look at shown_, so a caller that wants a hidden crosshair left out has to ask Shown()
 * itself.
 */
#include "interaction/KeyboardCrosshair.h"

#include <algorithm>
#include <array>

namespace curvillon {

namespace {

constexpr std::int32_t kSmallStep = 1;
constexpr std::int32_t kLargeStep = 10; // with Shift
constexpr std::int32_t kGap = 3;        // arms start this far from the middle
constexpr std::int32_t kArm = 8;        // and end this far
constexpr Rgb kArmColor{0, 0, 0};
constexpr Rgb kRimColor{255, 255, 255};

} // namespace

KeyboardCrosshair::KeyboardCrosshair(std::int32_t width, std::int32_t height)
    : width_(width), height_(height), position_{width / 2, height / 2}
{}

KeyboardCrosshair::Action KeyboardCrosshair::Key(CrosshairKey key, KeyModifiers modifiers, bool autoRepeat)
{
    if (modifiers.control || modifiers.alt || modifiers.meta)
        return Action::NotMine;
    const std::int32_t step = modifiers.shift ? kLargeStep : kSmallStep;
    const std::int32_t right = width_ - 1;
    const std::int32_t bottom = height_ - 1;
    TScreenPoint to = position_;
    switch (key) {
    case CrosshairKey::Left:
        to.x -= step;
        break;
    case CrosshairKey::Right:
        to.x += step;
        break;
    case CrosshairKey::Up:
        to.y -= step;
        break;
    case CrosshairKey::Down:
        to.y += step;
        break;
    case CrosshairKey::Home:
        to.x = 0;
        break;
    case CrosshairKey::End:
        to.x = right;
        break;
    case CrosshairKey::PageUp:
        to.y = 0;
        break;
    case CrosshairKey::PageDown:
        to.y = bottom;
        break;
    case CrosshairKey::Place:
        // Tested before shown_ is set, so the repeats of a held key leave a hidden crosshair
        // hidden.
        if (autoRepeat)
            return Action::Held;
        shown_ = true;
        return Action::Place;
    case CrosshairKey::Other:
        return Action::NotMine;
    }
    // A step may overshoot; it is cut back here, so at x 4 Shift with Left gives -6 and stores 0.
    // A key pressed at an edge still answers Moved. std::clamp needs a width and height of at
    // least 1.
    position_ = {std::clamp(to.x, 0, right), std::clamp(to.y, 0, bottom)};
    shown_ = true;
    return Action::Moved;
}

std::vector<KeyboardCrosshair::Pixel> KeyboardCrosshair::Pixels() const
{
    std::vector<Pixel> pixels;
    const auto put = [&](std::int32_t dx, std::int32_t dy, Rgb color) {
        const TScreenPoint at{position_.x + dx, position_.y + dy};
        if (IsInside(at, width_, height_))
            pixels.push_back({at, color});
    };
    // The four arms, each with its rim along both sides and across both ends.
    constexpr std::array<TScreenPoint, 4> kDirections{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
    for (const TScreenPoint direction : kDirections) {
        // Swapping x and y gives the step at right angles to the arm: (1, 0) becomes (0, 1).
        const TScreenPoint across{direction.y, direction.x};
        for (std::int32_t d = kGap; d <= kArm; ++d) {
            const TScreenPoint along{direction.x * d, direction.y * d};
            put(along.x + across.x, along.y + across.y, kRimColor);
            put(along.x - across.x, along.y - across.y, kRimColor);
        }
        // The arm covers distances 3 to 8, so its end rims lie at 2 and 9.
        put(direction.x * (kGap - 1), direction.y * (kGap - 1), kRimColor);
        put(direction.x * (kArm + 1), direction.y * (kArm + 1), kRimColor);
        for (std::int32_t d = kGap; d <= kArm; ++d)
            put(direction.x * d, direction.y * d, kArmColor);
    }
    return pixels;
}

TPixelRect KeyboardCrosshair::Bounds() const
{
    // One past kArm takes in the end rim, and the further + 1 below makes right and bottom
    // exclusive: at x 250 the columns are 241 up to, not including, 260.
    constexpr std::int32_t kReach = kArm + 1;
    const TPixelRect around{position_.x - kReach, position_.y - kReach, position_.x + kReach + 1,
                            position_.y + kReach + 1};
    return around.Intersected({0, 0, width_, height_});
}

} // namespace curvillon
