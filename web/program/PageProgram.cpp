/*
 * Keeps two pictures: the surface the drawing writes to, and a device picture made from it for the
 * page. Pointer and key events are turned into surface pixels and pressed into the drawing, whose
 * changes come back through RepaintArea. All painting of the device picture ends in PaintPixels,
 * which lays the crosshair on top and notes the rectangle for the page to take. A layout must be
 * set before anything is painted, since it fixes both axes and the size of the device picture.
 */
#include "web/program/PageProgram.h"

#include "interaction/ScreenReaderTexts.h"
#include "web/program/DomKeys.h"
#include "web/program/WholePixelFit.h"

#include <algorithm>
#include <cstddef>

namespace curvillon {

namespace {

constexpr std::size_t kDeviceBytesPerPixel = 4; // red, green, blue, alpha

} // namespace

PageProgram::PageProgram()
    : surface_(kBytesPerPixel * static_cast<std::size_t>(kDrawingSide) * kDrawingSide), drawing_(*this)
{
    // Comes before Start, so that the device picture already has its size when the drawing first
    // asks for a repaint.
    Layout(1, 0, 0); // until the page says where the surface is
    drawing_.Start();
}

// The row isn't checked: it must lie in 0 to kDrawingSide - 1. Rows follow each other without
// padding.
std::uint8_t* PageProgram::ScanLine(std::int32_t row)
{
    return surface_.data() + kBytesPerPixel * static_cast<std::size_t>(kDrawingSide) * static_cast<std::size_t>(row);
}

Rgb PageProgram::PixelAt(std::int32_t x, std::int32_t y) const
{
    const std::uint8_t* pixel =
        surface_.data() + kBytesPerPixel * (static_cast<std::size_t>(y) * kDrawingSide + static_cast<std::size_t>(x));
    // Stored as blue, green, red, so the bytes are read backwards.
    return {pixel[2], pixel[1], pixel[0]};
}

void PageProgram::Layout(double ratio, double originX, double originY)
{
    ShowOn(ratio, DeviceAxis(ratio, originX, kDrawingSide), DeviceAxis(ratio, originY, kDrawingSide));
}

// A whole number of device pixels a surface pixel, from a whole device
// pixel: the device grid's rule then puts each surface pixel on k x k.
void PageProgram::LayoutInWholePixels(double ratio, double placeLeft, double placeTop, double placeWidth)
{
    const WholePixelFit fit = FitWholePixels(ratio, placeLeft, placeTop, placeWidth, kDrawingSide);
    ShowOn(ratio, DeviceAxis(fit.scale, fit.left, kDrawingSide), DeviceAxis(fit.scale, fit.top, kDrawingSide));
}

// Both layouts end here.
void PageProgram::ShowOn(double ratio, const DeviceAxis& columns, const DeviceAxis& rows)
{
    ratio_ = ratio;
    columns_ = columns;
    rows_ = rows;
    device_.assign(
        kDeviceBytesPerPixel * static_cast<std::size_t>(DeviceWidth()) * static_cast<std::size_t>(DeviceHeight()), 255);
    // Rectangles not yet taken were measured in the old device picture and would be wrong in the
    // new one. The full paint below notes a fresh one.
    painted_.clear();
    PaintPixels({0, 0, kDrawingSide, kDrawingSide});
}

void PageProgram::RepaintArea(const TPixelRect& drawn)
{
    // Clipped first, because PaintPixels and ScanLine do no clipping of their own.
    const TPixelRect inside = drawn.Intersected({0, 0, kDrawingSide, kDrawingSide});
    if (inside.IsEmpty())
        return;
    const TPixelRect changed = shown_.TakeChanges(*this, inside);
    if (!changed.IsEmpty())
        PaintPixels(changed);
}

void PageProgram::PaintPixels(const TPixelRect& pixels)
{
    const auto [left, right] = columns_.DevicePixelsShowing(pixels.left, pixels.right);
    const auto [top, bottom] = rows_.DevicePixelsShowing(pixels.top, pixels.bottom);
    // At a ratio below 1 a surface pixel may show on no device pixel; then there is nothing to
    // paint or note.
    if (left == right || top == bottom)
        return;
    const std::int32_t width = DeviceWidth();
    // Takes viewport device pixels and subtracts the picture's corner. With DeviceLeft() 10 and a
    // width of 600, x = 12 in the second row is at byte 4 * (600 + 2) = 2408.
    const auto devicePixel = [&](std::int32_t x, std::int32_t y) {
        return device_.data() +
               kDeviceBytesPerPixel * (static_cast<std::size_t>(y - DeviceTop()) * static_cast<std::size_t>(width) +
                                       static_cast<std::size_t>(x - DeviceLeft()));
    };
    const auto put = [](std::uint8_t* to, Rgb color) {
        to[0] = color.r;
        to[1] = color.g;
        to[2] = color.b;
        to[3] = 255;
    };
    // Each device column's surface column, worked out once for all rows.
    std::vector<std::size_t> columnOffsets;
    // PixelAt can be read unchecked, as x stays within the device pixels found to show these
    // columns.
    for (std::int32_t x = left; x < right; ++x)
        columnOffsets.push_back(kBytesPerPixel * static_cast<std::size_t>(*columns_.PixelAt(x)));
    for (std::int32_t y = top; y < bottom; ++y) {
        const std::uint8_t* row = ScanLine(*rows_.PixelAt(y));
        std::uint8_t* to = devicePixel(left, y);
        for (const std::size_t offset : columnOffsets) {
            put(to, {row[offset + 2], row[offset + 1], row[offset]});
            to += kDeviceBytesPerPixel;
        }
    }
    // Over the picture, never into it, on the same device pixels as the
    // picture pixel it covers.
    if (crosshair_.Shown())
        for (const KeyboardCrosshair::Pixel& pixel : crosshair_.Pixels()) {
            // Only the given rectangle is noted as painted, so a crosshair pixel outside it would
            // change the picture without the page being told.
            if (pixel.at.x < pixels.left || pixel.at.x >= pixels.right || pixel.at.y < pixels.top ||
                pixel.at.y >= pixels.bottom)
                continue;
            const auto [pixelLeft, pixelRight] = columns_.DevicePixelsShowing(pixel.at.x, pixel.at.x + 1);
            const auto [pixelTop, pixelBottom] = rows_.DevicePixelsShowing(pixel.at.y, pixel.at.y + 1);
            for (std::int32_t y = pixelTop; y < pixelBottom; ++y)
                for (std::int32_t x = pixelLeft; x < pixelRight; ++x)
                    put(devicePixel(x, y), pixel.color);
        }
    // Moved from the viewport to the picture's own coordinates, right and bottom exclusive: with
    // DeviceLeft() 10, columns 12 to 15 become 2 to 5.
    painted_.push_back({left - DeviceLeft(), top - DeviceTop(), right - DeviceLeft(), bottom - DeviceTop()});
}

std::optional<TScreenPoint> PageProgram::SurfacePixelAt(double clientX, double clientY) const
{
    // The position is scaled by the page's ratio, not by the surface's scale, which differs from
    // it in a whole-pixel layout.
    const std::optional<std::int32_t> x = columns_.PixelAt(DeviceAxis::DevicePixelUnder(clientX, ratio_));
    const std::optional<std::int32_t> y = rows_.PixelAt(DeviceAxis::DevicePixelUnder(clientY, ratio_));
    if (!x || !y)
        return std::nullopt;
    return TScreenPoint{*x, *y};
}

bool PageProgram::Pointer(PagePresses::Event event, std::int32_t pointer, std::uint32_t buttons, double clientX,
                          double clientY)
{
    const std::optional<TScreenPoint> at = SurfacePixelAt(clientX, clientY);
    // Asked even for events off the surface, because the call also keeps track of the buttons
    // held. It says yes only over the surface, so `at` has a value below.
    if (!presses_.IsPress(event, pointer, buttons, at.has_value()))
        return false;
    // A press on the surface hides the keyboard's crosshair, as on the desktop.
    if (crosshair_.Shown()) {
        // Bounds are read while it is still shown, and painted after it is hidden, so that the
        // plain picture comes back.
        const TPixelRect was = crosshair_.Bounds();
        crosshair_.Hide();
        PaintPixels(was);
    }
    Press(*at);
    return true;
}

void PageProgram::Press(TScreenPoint at)
{
    drawing_.Press(at.x, at.y);
}

KeyboardCrosshair::Action PageProgram::Key(std::string_view key, KeyModifiers modifiers, bool autoRepeat)
{
    // Taken before the key moves the crosshair; left empty when there was none to wipe out.
    const TPixelRect was = crosshair_.Shown() ? crosshair_.Bounds() : TPixelRect{};
    const KeyboardCrosshair::Action action = crosshair_.Key(CrosshairKeyOfDomKey(key), modifiers, autoRepeat);
    switch (action) {
    case KeyboardCrosshair::Action::NotMine:
    case KeyboardCrosshair::Action::Held:
        break;
    case KeyboardCrosshair::Action::Moved:
        PaintCrosshairMove(was);
        // A repeat leaves its place to be told on release; a fresh key press is told at once and
        // drops any place still waiting.
        untoldMove_ = autoRepeat;
        break;
    case KeyboardCrosshair::Action::Place:
        PaintCrosshairMove(was);
        Press(crosshair_.Position());
        // Setting a point cancels a waiting place, so the release that follows has nothing to
        // tell.
        untoldMove_ = false;
        break;
    }
    return action;
}

// Its old place and its new one each on its own: a jump across the surface
// repaints two small squares, not the band between them.
void PageProgram::PaintCrosshairMove(const TPixelRect& was)
{
    // The crosshair already stands at its new place, so painting the old one brings back the
    // picture beneath. The old one is empty when the crosshair has only now appeared.
    if (!was.IsEmpty())
        PaintPixels(was);
    PaintPixels(crosshair_.Bounds());
}

void PageProgram::Clear()
{
    drawing_.Clear();
}

void PageProgram::ConfirmColor(Rgb chosen)
{
    // The curve gets the value Confirm gives back, turned into a color again, rather than `chosen`
    // itself.
    drawing_.SetCurveColor(ColorOfValue(dialogColor_.Confirm(chosen)));
}

std::string PageProgram::NextPoint() const
{
    return NextPointDescription(crosshair_.Position(), drawing_.ClickIndex());
}

} // namespace curvillon
