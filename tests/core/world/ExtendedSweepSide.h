#pragma once

// The drawing model's arithmetic twice in one test program: with the x87
// Extended, as the core is built here, and with the software one. The model
// is built a second time with the software type (curvillon_add_model_build,
// its own inline namespace; see core/world/Extended.h), and
// ExtendedSweepSide.cpp goes into each of the two builds. A Side is all the
// sweep sees of either: values cross as the x87's ten bytes (Bits80),
// doubles and integers, never as either build's own types.

#include "support/ExtendedBits.h"

#include <array>
#include <cstdint>

namespace sweep {

using curvillon::Bits80;

using Real6Bytes = std::array<std::uint8_t, 6>;

// What Real6::Round made of a value.
struct Rounded6 {
    Real6Bytes bytes{};
    bool overflow = false; // it threw Real6Overflow
};

// A world window over a surface of width x height pixels, a pixel to map to
// the world and a world point to map to the screen.
struct MappingRow {
    std::int32_t width = 0;
    std::int32_t height = 0;
    double xmin = 0;
    double xmax = 0;
    double ymin = 0;
    double ymax = 0;
    std::int32_t ix = 0;
    std::int32_t iy = 0;
    double x = 0;
    double y = 0;
};

// WorldWindow::SetWorld's scales and offsets, then ScreenToWorldX/Y(ix, iy)
// and WorldToScreenX/Y(x, y); all zero when SetWorld threw Real6Overflow.
struct Mapping {
    bool overflow = false;
    Real6Bytes scaleX{};
    Real6Bytes scaleY{};
    double offsetX = 0;
    double offsetY = 0;
    double worldX = 0;
    double worldY = 0;
    std::int32_t screenX = 0;
    std::int32_t screenY = 0;
};

// P0 .. P3 of a segment: x0, y0, x1, y1, ...
using Segment = std::array<double, 8>;

// Presses on a BezierChain in the window of a MappingRow (its pixel and
// point are not used): x0, y0, x1, y1, ...
inline constexpr std::size_t kChainPresses = 6;
using Presses = std::array<std::int32_t, 2 * kChainPresses>;

// As many samples as SampleBezierSegment takes of a segment: t = 0, 0.01, ...
// while t < 1, and t = 1.
inline constexpr std::size_t kSamples = 101;
struct Samples {
    std::uint16_t count = 0;
    std::array<double, 2 * kSamples> xy{};
};

class Side {
public:
    // Extended's own operations.
    [[nodiscard]] virtual Bits80 Add(Bits80 a, Bits80 b) const = 0;
    [[nodiscard]] virtual Bits80 Subtract(Bits80 a, Bits80 b) const = 0;
    [[nodiscard]] virtual Bits80 Multiply(Bits80 a, Bits80 b) const = 0;
    [[nodiscard]] virtual Bits80 Divide(Bits80 a, Bits80 b) const = 0;
    [[nodiscard]] virtual Bits80 Negate(Bits80 a) const = 0;
    [[nodiscard]] virtual unsigned Compare(Bits80 a, Bits80 b) const = 0;
    [[nodiscard]] virtual Bits80 FromInt32(std::int32_t value) const = 0;
    [[nodiscard]] virtual Bits80 FromDouble(double value) const = 0;
    // Returned as a double is (in a register of the x87 on 32-bit x86).
    [[nodiscard]] virtual double ToDouble(Bits80 a) const = 0;
    [[nodiscard]] virtual std::int32_t Trunc(Bits80 a) const = 0;
    // Extended(double(a)) in one expression, which a compiler keeping doubles
    // in wider registers could get wrong by not rounding at all.
    [[nodiscard]] virtual Bits80 ThroughDouble(Bits80 a) const = 0;
    // FromParts, then Parts.
    [[nodiscard]] virtual Bits80 RoundTrip(Bits80 a) const = 0;

    // The model's uses of them.
    [[nodiscard]] virtual Rounded6 Round6(Bits80 a) const = 0;
    [[nodiscard]] virtual Bits80 Value6(const Real6Bytes& bytes) const = 0;
    [[nodiscard]] virtual Mapping Map(const MappingRow& window) const = 0;
    // BezierPoint(segment, t): x, y.
    [[nodiscard]] virtual std::array<double, 2> Point(const Segment& segment, const Real6Bytes& t) const = 0;
    [[nodiscard]] virtual Samples Sample(const Segment& segment) const = 0;
    // The chain's control points after the fourth press (the first segment
    // drawn, the next one begun from its end) and after the last.
    [[nodiscard]] virtual std::array<Segment, 2> Chain(const MappingRow& window, const Presses& presses) const = 0;

protected:
    Side() = default;
    ~Side() = default;
    Side(const Side&) = default;
    Side& operator=(const Side&) = default;
};

const Side& X87Side();
const Side& SoftSide();

} // namespace sweep
