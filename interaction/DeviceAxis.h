#pragma once

#include <optional>
#include <utility>

namespace curvillon {

// Where the surface's pixels lie on the device pixels that show it, along one
// axis. At a device pixel ratio of 1.5, say, a surface pixel is 1.5 device
// pixels wide, so some surface pixels get one device pixel and some two.
//
// The window system hands a widget the device pixels between its edges
// rounded to the nearest whole device pixel. Each of those shows the surface
// pixel under its centre; the outermost ones, which that rounding can push
// just past the surface's edge, show the edge pixel. Painting and presses both
// go through this one mapping, so a press lands on the pixel it was seen on.
class DeviceAxis {
public:
    // `origin` is where the surface's first pixel begins, in device pixels
    // (fractional at fractional ratios); the surface is `length` pixels long.
    DeviceAxis(double ratio, double origin, int length);

    // The device pixels [First(), End()) show the surface.
    [[nodiscard]] int First() const { return first_; }
    [[nodiscard]] int End() const { return end_; }

    // The surface pixel that device pixel `device` shows, if it shows one.
    [[nodiscard]] std::optional<int> PixelAt(int device) const;

    // The device pixels [first, end) that show surface pixels [from, to);
    // empty (first == end) when that range is. The inverse of PixelAt.
    [[nodiscard]] std::pair<int, int> DevicePixelsShowing(int from, int to) const;

    // The device pixels [first, end) showing the surface that a span
    // [from, to) of device coordinates touches (fractional: a logical
    // rectangle mapped at a fractional ratio), with a device pixel to spare
    // on each side, so that whatever the window system rounds the span to is
    // covered; empty (first == end) where it touches none.
    [[nodiscard]] std::pair<int, int> DevicePixelsTouching(double from, double to) const;

    // A toolkit paints a logical rectangle on the device pixels between its
    // edges rounded to the nearest device pixel edge, halves up (Qt does so).
    // These give the last logical edge that lands at or before device edge
    // `device` and the first that lands at or after it, so that logical edges
    // chosen with them take in a run of device pixels with at most one device
    // pixel more on either side, at ratios up to 2. Logical edges count from
    // the same origin as the device pixels.
    [[nodiscard]] int LogicalEdgeAtOrBefore(int device) const;
    [[nodiscard]] int LogicalEdgeAtOrAfter(int device) const;

    // The device pixel under a position given in logical pixels from the same
    // origin as the device pixels (a window's top-left corner, say).
    [[nodiscard]] static int DevicePixelUnder(double logical, double ratio);

private:
    [[nodiscard]] int FirstDevicePixelShowing(int pixel) const;
    [[nodiscard]] int DeviceEdge(int logical) const;

    double ratio_;
    double origin_;
    int length_;
    int first_;
    int end_;
};

} // namespace curvillon
