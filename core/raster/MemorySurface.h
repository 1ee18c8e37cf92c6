#pragma once

#include "core/raster/RasterSurface.h"

#include <cstdint>
#include <vector>

namespace curvillon {

// A surface held in plain memory, for tests, benchmarks and fuzzing.
//
// Every row is fenced by guard bytes on both sides, and a guard row lies above
// the first and below the last row, all filled with a known pattern, so that a
// write outside the surface shows up in GuardIntact(). It also counts row
// fetches and repaint requests.
class MemorySurface final : public RasterSurface {
public:
    MemorySurface() = default;
    MemorySurface(std::int32_t width, std::int32_t height);

    // Gives the surface a new size; every pixel starts black.
    void SetImageSize(std::int32_t width, std::int32_t height);

    [[nodiscard]] std::int32_t Width() const override { return width_; }
    [[nodiscard]] std::int32_t Height() const override { return height_; }
    [[nodiscard]] std::uint8_t* ScanLine(std::int32_t row) override;
    void Repaint() override { ++repaints_; }

    [[nodiscard]] Rgb PixelAt(std::int32_t x, std::int32_t y) const;
    [[nodiscard]] bool GuardIntact() const;
    [[nodiscard]] long RowFetches() const { return rowFetches_; }
    [[nodiscard]] long Repaints() const { return repaints_; }
    void ResetCounters();

    static constexpr std::int32_t kGuardBytes = 16;
    static constexpr std::uint8_t kGuardPattern = 0xA5;

private:
    [[nodiscard]] std::size_t RowStart(std::int32_t row) const;
    [[nodiscard]] std::size_t Stride() const;

    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::vector<std::uint8_t> bytes_;
    long rowFetches_ = 0;
    long repaints_ = 0;
};

} // namespace curvillon
