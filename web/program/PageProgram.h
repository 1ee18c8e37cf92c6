#pragma once

#include "core/curve/BezierDrawing.h"
#include "core/raster/PixelRect.h"
#include "core/raster/RasterSurface.h"
#include "interaction/ColorDialogColor.h"
#include "interaction/DeviceAxis.h"
#include "interaction/KeyboardCrosshair.h"
#include "interaction/ShownPicture.h"
#include "web/program/PagePresses.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace curvillon {

// The whole program behind the web page: the drawing on its surface, the
// keyboard's crosshair, the color dialog's color, and the surface shown on
// device pixels. The page hands it events and shows what it paints; every
// rule lives here or below.
//
// What it paints is a picture in device pixels (four bytes a pixel: red,
// green, blue, 255, as a canvas takes them), covering the device pixels
// that show the surface, and a list of the rectangles of it that changed
// since the page last took them. The surface itself is never drawn over:
// the crosshair is painted into the device picture only.
class PageProgram final : private RasterSurface {
public:
    PageProgram();

    // Where the surface lies on the device pixels: `ratio` device pixels a
    // CSS pixel, and its top-left corner at `originX`, `originY` in device
    // pixels of the viewport (fractional at fractional ratios). The device
    // picture is painted anew, all of it.
    void Layout(double ratio, double originX, double originY);
    // As a narrow page shows it: each surface pixel on whole device pixels
    // (WholePixelFit), in the place the page keeps for the surface, which
    // begins at `placeLeft`, `placeTop` and is `placeWidth` wide, in CSS
    // pixels of the page. The device picture is painted anew, all of it.
    void LayoutInWholePixels(double ratio, double placeLeft, double placeTop, double placeWidth);

    // The device pixels the device picture covers, in the viewport.
    [[nodiscard]] std::int32_t DeviceLeft() const { return columns_.First(); }
    [[nodiscard]] std::int32_t DeviceTop() const { return rows_.First(); }
    [[nodiscard]] std::int32_t DeviceWidth() const { return columns_.End() - columns_.First(); }
    [[nodiscard]] std::int32_t DeviceHeight() const { return rows_.End() - rows_.First(); }
    [[nodiscard]] const std::uint8_t* DevicePicture() const { return device_.data(); }

    // The rectangles of the device picture painted since the last call, in
    // its own coordinates; the page shows them and nothing else.
    [[nodiscard]] std::vector<TPixelRect> TakePainted() { return std::exchange(painted_, {}); }

    // A pointer event at `clientX`, `clientY` (CSS pixels of the viewport);
    // true when it set a point.
    bool Pointer(PagePresses::Event event, std::int32_t pointer, std::uint32_t buttons, double clientX, double clientY);
    // A key (KeyboardEvent.key) pressed while the surface has the focus.
    KeyboardCrosshair::Action Key(std::string_view key, KeyModifiers modifiers, bool autoRepeat);
    // Whether a screen reader is to hear where the crosshair is after the
    // last key. A held key's repeats move it without a word, lest the places
    // it passed pile up in the reader's speech; its release tells the place
    // it came to: KeyReleased() is true when that is still to be told.
    [[nodiscard]] bool TellsPlace() const { return !untoldMove_; }
    bool KeyReleased() { return std::exchange(untoldMove_, false); }

    void Clear();
    // What Curve Color's picker opens on, and a color confirmed in it.
    [[nodiscard]] Rgb DialogColor() const { return dialogColor_.Opening(); }
    void ConfirmColor(Rgb chosen);
    [[nodiscard]] Rgb CurveColor() const { return drawing_.CurveColor(); }

    // What a screen reader is told of the surface now.
    [[nodiscard]] std::string NextPoint() const;

    // The surface pixel shown at this position, if one is.
    [[nodiscard]] std::optional<TScreenPoint> SurfacePixelAt(double clientX, double clientY) const;

    // The surface's own pixels, for checks.
    [[nodiscard]] Rgb PixelAt(std::int32_t x, std::int32_t y) const;

private:
    // The device grid from now on, and the device picture painted on it.
    void ShowOn(double ratio, const DeviceAxis& columns, const DeviceAxis& rows);

    [[nodiscard]] std::int32_t Width() const override { return kDrawingSide; }
    [[nodiscard]] std::int32_t Height() const override { return kDrawingSide; }
    [[nodiscard]] std::uint8_t* ScanLine(std::int32_t row) override;
    void RepaintArea(const TPixelRect& drawn) override;

    // Paints the device pixels showing surface pixels `pixels`, the
    // crosshair over them, and notes them as painted.
    void PaintPixels(const TPixelRect& pixels);
    void PaintCrosshairMove(const TPixelRect& was);
    void Press(TScreenPoint at);

    std::vector<std::uint8_t> surface_; // the surface's rows, blue, green, red
    double ratio_ = 1;
    DeviceAxis columns_{1, 0, kDrawingSide};
    DeviceAxis rows_{1, 0, kDrawingSide};
    std::vector<std::uint8_t> device_;
    std::vector<TPixelRect> painted_;
    ShownPicture shown_;
    BezierDrawing drawing_;
    KeyboardCrosshair crosshair_{kDrawingSide, kDrawingSide};
    ColorDialogColor dialogColor_;
    PagePresses presses_;
    bool untoldMove_ = false;
};

} // namespace curvillon
