/*
 * Turns key presses into moves of one surface position and lists the pixels that draw a crosshair
 * there. Key() updates the position and the shown flag, and its result tells the caller what to
 * do. Pixels() and Bounds() go by the position alone, so the caller has to ask Shown() before
 * drawing.
 */
#include "ui/KeyboardCrosshair.h"

#include <algorithm>

namespace curvillon {

namespace {

constexpr int kSmallStep = 1;
constexpr int kLargeStep = 10; // with Shift
constexpr int kGap = 3;        // arms start this far from the middle
constexpr int kArm = 8;        // and end this far
constexpr Rgb kArmColor{0, 0, 0};
constexpr Rgb kRimColor{255, 255, 255};

} // namespace

KeyboardCrosshair::KeyboardCrosshair(QSize surface)
    : surface_(surface), position_(surface.width() / 2, surface.height() / 2)
{}

KeyboardCrosshair::Action KeyboardCrosshair::Key(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat)
{
    if (modifiers.testAnyFlags(Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return Action::NotMine;
    const int step = modifiers.testFlag(Qt::ShiftModifier) ? kLargeStep : kSmallStep;
    const int right = surface_.width() - 1;
    const int bottom = surface_.height() - 1;
    QPoint to = position_;
    switch (key) {
    case Qt::Key_Left:
        to.rx() -= step;
        break;
    case Qt::Key_Right:
        to.rx() += step;
        break;
    case Qt::Key_Up:
        to.ry() -= step;
        break;
    case Qt::Key_Down:
        to.ry() += step;
        break;
    case Qt::Key_Home:
        to.setX(0);
        break;
    case Qt::Key_End:
        to.setX(right);
        break;
    case Qt::Key_PageUp:
        to.setY(0);
        break;
    case Qt::Key_PageDown:
        to.setY(bottom);
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Tested before the shown flag is set, so a repeat does not bring a hidden crosshair back.
        if (autoRepeat)
            return Action::Held;
        shown_ = true;
        return Action::Place;
    default:
        return Action::NotMine;
    }
    // On a surface 502 wide, Shift+Right at x = 495 asks for 505 and gets 501. The clamp needs a
    // surface of at least one pixel each way. A key that cannot move further still returns Moved.
    position_ = QPoint(std::clamp(to.x(), 0, right), std::clamp(to.y(), 0, bottom));
    shown_ = true;
    return Action::Moved;
}

std::vector<KeyboardCrosshair::Pixel> KeyboardCrosshair::Pixels() const
{
    std::vector<Pixel> pixels;
    const QRect surface(QPoint(0, 0), surface_);
    const auto put = [&](int dx, int dy, Rgb color) {
        const QPoint at = position_ + QPoint(dx, dy);
        if (surface.contains(at))
            pixels.push_back({at, color});
    };
    // The four arms, each with its rim along both sides and across both ends.
    for (const QPoint direction : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
        // Swapping the components gives the sideways direction: for the right arm (1, 0) becomes
        // (0, 1), so at d = 3 the rim takes (3, 1) and (3, -1) beside the black (3, 0).
        const QPoint across(direction.y(), direction.x());
        for (int d = kGap; d <= kArm; ++d) {
            const QPoint along = direction * d;
            put(along.x() + across.x(), along.y() + across.y(), kRimColor);
            put(along.x() - across.x(), along.y() - across.y(), kRimColor);
        }
        put(direction.x() * (kGap - 1), direction.y() * (kGap - 1), kRimColor);
        put(direction.x() * (kArm + 1), direction.y() * (kArm + 1), kRimColor);
        for (int d = kGap; d <= kArm; ++d)
            put(direction.x() * d, direction.y() * d, kArmColor);
    }
    return pixels;
}

QRect KeyboardCrosshair::Bounds() const
{
    // The rim's end cap lies one pixel past the arm, 8 + 1 = 9 from the middle: a 19 x 19 square
    // before clipping.
    const int reach = kArm + 1;
    return QRect(position_ - QPoint(reach, reach), position_ + QPoint(reach, reach))
        .intersected(QRect(QPoint(0, 0), surface_));
}

} // namespace curvillon
