// Compiled into both builds of the model (see ExtendedSweepSide.h): the
// Extended below is whichever the build has chosen, and everything here is
// declared in that build's own namespace.
#include "ExtendedSweepSide.h"

#include "core/curve/BezierChain.h"
#include "core/curve/BezierSegment.h"
#include "core/world/Extended.h"
#include "core/world/Real6.h"
#include "core/world/WorldWindow.h"
#include "support/RowSurface.h"

namespace curvillon {
// Runs the model's arithmetic, window mapping and curve code on plain values, so that one caller
// can drive two builds and compare their results. Each call turns bytes, doubles or integers into
// this build's own types, does the work there and turns the result back. No state is kept between
// calls: a window, chain or buffer lives for one call only. The two builds' classes stay apart
// through the model namespace, while the accessor at the end sits outside it under a name chosen
// per build.
CURVILLON_MODEL_NAMESPACE_BEGIN
namespace {

// Trunc is found by argument-dependent lookup only, which a member of the
// same name would hide.
std::int32_t Truncated(const Extended& value)
{
    return Trunc(value);
}

TPoint2D PointOf(const sweep::Segment& segment, std::size_t k)
{
    // Point k sits in slots 2k and 2k + 1, so k = 3 reads the last two of the eight doubles.
    // Nothing checks k.
    return {segment[2 * k], segment[2 * k + 1]};
}

TControlPoints ControlPointsOf(const sweep::Segment& segment)
{
    return {PointOf(segment, 0), PointOf(segment, 1), PointOf(segment, 2), PointOf(segment, 3)};
}

sweep::Segment SegmentOf(const TControlPoints& points)
{
    sweep::Segment segment{};
    for (std::size_t k = 0; k < points.size(); ++k) {
        segment[2 * k] = points[k].x;
        segment[2 * k + 1] = points[k].y;
    }
    return segment;
}

// Holds no data. The base's destructor is protected, so callers can use a Side but not delete it
// through the base.
class ThisSide final : public sweep::Side {
public:
    [[nodiscard]] Bits80 Add(Bits80 a, Bits80 b) const override { return BitsOf(ExtendedOf(a) + ExtendedOf(b)); }
    [[nodiscard]] Bits80 Subtract(Bits80 a, Bits80 b) const override { return BitsOf(ExtendedOf(a) - ExtendedOf(b)); }
    [[nodiscard]] Bits80 Multiply(Bits80 a, Bits80 b) const override { return BitsOf(ExtendedOf(a) * ExtendedOf(b)); }
    [[nodiscard]] Bits80 Divide(Bits80 a, Bits80 b) const override { return BitsOf(ExtendedOf(a) / ExtendedOf(b)); }
    [[nodiscard]] Bits80 Negate(Bits80 a) const override { return BitsOf(-ExtendedOf(a)); }

    [[nodiscard]] unsigned Compare(Bits80 a, Bits80 b) const override
    {
        return CompareBits(ExtendedOf(a), ExtendedOf(b));
    }
    [[nodiscard]] Bits80 FromInt32(std::int32_t value) const override { return BitsOf(Extended(value)); }
    [[nodiscard]] Bits80 FromDouble(double value) const override { return BitsOf(Extended(value)); }
    [[nodiscard]] double ToDouble(Bits80 a) const override { return static_cast<double>(ExtendedOf(a)); }
    [[nodiscard]] std::int32_t Trunc(Bits80 a) const override { return Truncated(ExtendedOf(a)); }
    [[nodiscard]] Bits80 ThroughDouble(Bits80 a) const override
    {
        return BitsOf(Extended{static_cast<double>(ExtendedOf(a))});
    }
    // No arithmetic in between, so a difference here comes from the conversions alone.
    [[nodiscard]] Bits80 RoundTrip(Bits80 a) const override { return BitsOf(ExtendedOf(a)); }

    [[nodiscard]] sweep::Rounded6 Round6(Bits80 a) const override
    {
        try {
            return {Real6::Round(ExtendedOf(a)).ToBytes(), false};
        } catch (const Real6Overflow&) {
            // The bytes stay zero, because the sweep compares them along with the flag and two
            // overflows must come out equal.
            return {{}, true};
        }
    }

    [[nodiscard]] Bits80 Value6(const sweep::Real6Bytes& bytes) const override { return BitsOf(Real6(bytes).Value()); }

    [[nodiscard]] sweep::Mapping Map(const sweep::MappingRow& window) const override
    {
        WorldWindow world;
        try {
            world.SetWorld(window.width, window.height, window.xmin, window.xmax, window.ymin, window.ymax);
        } catch (const Real6Overflow&) {
            // Leaves before any scale is read. The other members keep their zero defaults, so two
            // overflowing sides match in every field.
            return {.overflow = true};
        }
        return {.overflow = false,
                .scaleX = world.ScaleX().ToBytes(),
                .scaleY = world.ScaleY().ToBytes(),
                .offsetX = world.OffsetX(),
                .offsetY = world.OffsetY(),
                .worldX = world.ScreenToWorldX(window.ix),
                .worldY = world.ScreenToWorldY(window.iy),
                .screenX = world.WorldToScreenX(window.x),
                .screenY = world.WorldToScreenY(window.y)};
    }

    [[nodiscard]] std::array<double, 2> Point(const sweep::Segment& segment, const sweep::Real6Bytes& t) const override
    {
        const TPoint2D p = BezierPoint(ControlPointsOf(segment), Real6(t));
        return {p.x, p.y};
    }

    [[nodiscard]] sweep::Samples Sample(const sweep::Segment& segment) const override
    {
        TSampleBuffer buffer;
        sweep::Samples samples;
        samples.count = SampleBezierSegment(ControlPointsOf(segment), buffer);
        // The count is stored as returned and only the copy is bounded, so a count above kSamples
        // is still reported without writing past xy. Unused entries stay zero.
        for (std::size_t k = 0; k < samples.count && k < sweep::kSamples; ++k) {
            samples.xy[2 * k] = buffer[k].x;
            samples.xy[2 * k + 1] = buffer[k].y;
        }
        return samples;
    }

    // On a surface of one pixel nearly nothing is drawn, so the presses cost
    // only their arithmetic; the window is the one the presses are read in.
    [[nodiscard]] std::array<sweep::Segment, 2> Chain(const sweep::MappingRow& window,
                                                      const sweep::Presses& presses) const override
    {
        WorldWindow world;
        // Real6Overflow is not caught here, unlike in Map, so callers first check with Map that
        // the window does not overflow.
        world.SetWorld(window.width, window.height, window.xmin, window.xmax, window.ymin, window.ymax);
        std::array<std::uint8_t, 3> pixel{};
        RowSurface surface(pixel.data(), 1, 1, 3);
        BezierChain chain;
        std::array<sweep::Segment, 2> points{};
        for (std::size_t k = 0; k < sweep::kChainPresses; ++k) {
            chain.BeziereCurve(surface, world, {}, presses[2 * k], presses[2 * k + 1]);
            // k = 3 is the fourth press, made of presses[6] and presses[7]. The copy is taken now
            // because later presses go on with the same chain.
            if (k == 3)
                points[0] = SegmentOf(chain.ControlPoints());
        }
        points[1] = SegmentOf(chain.ControlPoints());
        return points;
    }
};

} // namespace
CURVILLON_MODEL_NAMESPACE_END
} // namespace curvillon

namespace sweep {

#if CURVILLON_PORTABLE_EXTENDED
// Each build defines one of the two accessors, so the program links only with both builds in it.
const Side& SoftSide()
#else
const Side& X87Side()
#endif
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const curvillon::ThisSide side;
    return side;
}

} // namespace sweep
