#pragma once

#include "core/raster/RasterSurface.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace curvillon {

// A surface over rows in memory it does not own: row y starts `stride` bytes
// after row y - 1, so rows may be back to back, have gaps between them, or
// run upward in memory (a negative stride). It counts the rows it hands out
// and the repaints asked of it, keeps the areas those repaints handed on, and
// refuses rows and pixels outside itself.
class RowSurface : public RasterSurface {
public:
    RowSurface(std::uint8_t* firstRow, std::int32_t width, std::int32_t height, std::ptrdiff_t stride)
        : firstRow_(firstRow), width_(width), height_(height), stride_(stride)
    {
        if (width < 0 || height < 0)
            throw std::invalid_argument("surface size must not be negative");
    }

    [[nodiscard]] std::int32_t Width() const override { return width_; }
    [[nodiscard]] std::int32_t Height() const override { return height_; }

    // Kept small enough to be inlined into the drawing code's callers of it:
    // refusing is done out of line.
    [[nodiscard]] std::uint8_t* ScanLine(std::int32_t row) override
    {
        if (row < 0 || row >= height_)
            RefuseRow(row);
        ++rowFetches_;
        return firstRow_ + stride_ * row;
    }

    [[nodiscard]] Rgb PixelAt(std::int32_t x, std::int32_t y) const
    {
        if (!IsInside({x, y}, width_, height_))
            RefusePixel(x, y);
        const std::uint8_t* pixel = firstRow_ + stride_ * y + 3 * static_cast<std::ptrdiff_t>(x);
        return {pixel[2], pixel[1], pixel[0]};
    }

    // Row `row` without counting a fetch, for checks that read the surface.
    [[nodiscard]] const std::uint8_t* RowBytes(std::int32_t row) const
    {
        if (row < 0 || row >= height_)
            RefuseRow(row);
        return firstRow_ + stride_ * row;
    }

    [[nodiscard]] std::ptrdiff_t Stride() const { return stride_; }
    [[nodiscard]] long RowFetches() const { return rowFetches_; }
    [[nodiscard]] long Repaints() const { return repaints_; }
    // What the last repaint handed on, and all repaints since the last reset.
    [[nodiscard]] const TPixelRect& LastRepaintArea() const { return lastRepaintArea_; }
    [[nodiscard]] const TPixelRect& RepaintedArea() const { return repaintedArea_; }

    void ResetCounters()
    {
        rowFetches_ = 0;
        repaints_ = 0;
        lastRepaintArea_ = {};
        repaintedArea_ = {};
    }

protected:
    void RepaintArea(const TPixelRect& drawn) override
    {
        ++repaints_;
        lastRepaintArea_ = drawn;
        repaintedArea_ = repaintedArea_.United(drawn);
    }

private:
    [[noreturn]] static void RefuseRow(std::int32_t row)
    {
        throw std::out_of_range("row " + std::to_string(row) + " is outside the surface");
    }

    [[noreturn]] static void RefusePixel(std::int32_t x, std::int32_t y)
    {
        throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside the surface");
    }

    std::uint8_t* firstRow_;
    std::int32_t width_;
    std::int32_t height_;
    std::ptrdiff_t stride_;
    long rowFetches_ = 0;
    long repaints_ = 0;
    TPixelRect lastRepaintArea_;
    TPixelRect repaintedArea_;
};

} // namespace curvillon
