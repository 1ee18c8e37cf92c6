// The drawing model's own work, with whichever Extended this file is compiled
// against; bench/CMakeLists.txt compiles it once for the x87 and once for the
// software type, and the benchmarks' names say which is which:
//   BM_DrawBezierSegment/TYPE  one segment sampled and drawn
//   BM_CoreClick/TYPE          the press that completes a segment, through
//                              BezierDrawing, the three presses before it untimed
#include "ModelPictures.h"

#include "core/curve/BezierDrawing.h"
#include "core/curve/BezierSegment.h"
#include "core/raster/FillImage.h"
#include "core/world/WorldWindow.h"
#include "support/GuardedSurface.h"
#include "support/ReferenceDrawing.h"
#include "support/SplitMix64.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

using namespace curvillon;
using curvillon_bench::Picture;

namespace {

// The name must not promise a type the build did not give.
static_assert(std::is_same_v<Extended::Representation, long double> == !CURVILLON_PORTABLE_EXTENDED);
constexpr const char* kExtended = CURVILLON_PORTABLE_EXTENDED ? "software" : "x87";

constexpr std::int32_t kSide = kDrawingSide;

// A different color every pass, so no store can be moved out of the loop.
Rgb ColorOf(std::uint32_t n)
{
    return {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n * 7u), static_cast<std::uint8_t>(n * 13u)};
}

WorldWindow StartupWorld()
{
    WorldWindow world;
    world.SetStartupWorld(kSide, kSide);
    return world;
}

// Control points at random pixels of the start-up window, the same pixels
// for both types; each type turns them into world points itself, as a press
// does.
const std::vector<TControlPoints>& Segments()
{
    static const std::vector<TControlPoints> segments = [] {
        const WorldWindow world = StartupWorld();
        SplitMix64 random(4242);
        std::vector<TControlPoints> made(64);
        for (TControlPoints& points : made)
            for (TPoint2D& p : points) {
                const std::int32_t x = random.Between(0, kSide - 1);
                p = {world.ScreenToWorldX(x), world.ScreenToWorldY(random.Between(0, kSide - 1))};
            }
        return made;
    }();
    return segments;
}

// The four presses of a fresh chain, at random pixels of the surface.
using Presses = std::array<TScreenPoint, 4>;

const std::vector<Presses>& PressTable()
{
    static const std::vector<Presses> table = [] {
        SplitMix64 random(16122026);
        std::vector<Presses> made(64);
        for (Presses& presses : made)
            for (TScreenPoint& p : presses) {
                p.x = random.Between(0, kSide - 1);
                p.y = random.Between(0, kSide - 1);
            }
        return made;
    }();
    return table;
}

template <typename Surface>
void AppendPixels(const Surface& surface, Picture& picture)
{
    for (std::int32_t y = 0; y < surface.Height(); ++y)
        for (std::int32_t x = 0; x < surface.Width(); ++x) {
            const Rgb pixel = surface.PixelAt(x, y);
            picture.insert(picture.end(), {pixel.r, pixel.g, pixel.b});
        }
}

template <typename T>
void AppendBytes(const T& value, Picture& picture)
{
    static_assert(std::is_trivially_copyable_v<T>);
    std::array<std::uint8_t, sizeof(T)> bytes{};
    std::memcpy(bytes.data(), &value, sizeof(T));
    picture.insert(picture.end(), bytes.begin(), bytes.end());
}

// Everything both benchmarks compute, from their own inputs: the samples of
// every segment, every segment drawn, and all the presses played as one
// drawing from the start-up state, each in a color of its own, with the
// chain's points after every four.
Picture ReferencePicture()
{
    Picture picture;
    const WorldWindow world = StartupWorld();

    GuardedSurface segments(kSide, kSide);
    FillImage(segments, kBackgroundColor);
    std::uint32_t n = 0;
    for (const TControlPoints& points : Segments()) {
        TSampleBuffer samples{};
        const std::uint16_t count = SampleBezierSegment(points, samples);
        AppendBytes(count, picture);
        for (std::uint16_t k = 0; k < count; ++k)
            AppendBytes(samples[k], picture);
        DrawBezierSegment(segments, world, points, ColorOf(n++));
    }
    AppendPixels(segments, picture);

    ReferenceDrawing clicks(kSide);
    for (const Presses& presses : PressTable()) {
        for (const TScreenPoint& p : presses) {
            clicks.SetCurveColor(ColorOf(n++));
            clicks.Press(p.x, p.y);
        }
        for (const TPoint2D& p : clicks.Drawing().Chain().ControlPoints())
            AppendBytes(p, picture);
    }
    AppendPixels(clicks, picture);
    return picture;
}

bool PicturesAgree(benchmark::State& state)
{
    const std::string& disagreement = curvillon_bench::PicturesDisagree();
    if (disagreement.empty())
        return true;
    state.SkipWithError(disagreement.c_str());
    return false;
}

// One whole segment as the fourth press draws it: polygon, sampling, polyline.
void BM_DrawBezierSegment(benchmark::State& state)
{
    if (!PicturesAgree(state))
        return;
    GuardedSurface surface(kSide, kSide);
    FillImage(surface, kBackgroundColor);
    const WorldWindow world = StartupWorld();
    const std::vector<TControlPoints>& segments = Segments();

    std::uint32_t n = 0;
    for (auto _ : state) {
        DrawBezierSegment(surface, world, segments[n % segments.size()], ColorOf(n));
        ++n;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

// Everything the core does for the press that completes a segment, as the
// program's drawing does it: the point, its marker, the segment, the
// mirrored next point and its marker. Clear and the three presses that lead
// up to it are not timed.
void BM_CoreClick(benchmark::State& state)
{
    if (!PicturesAgree(state))
        return;
    GuardedSurface surface(kSide, kSide);
    BezierDrawing drawing(surface);
    drawing.Start();
    const std::vector<Presses>& table = PressTable();

    std::uint32_t n = 0;
    for (auto _ : state) {
        const Presses& presses = table[n % table.size()];
        drawing.SetCurveColor(ColorOf(n++));
        drawing.Clear();
        for (std::size_t k = 0; k < 3; ++k)
            drawing.Press(presses[k].x, presses[k].y);
        const auto start = std::chrono::steady_clock::now();
        drawing.Press(presses[3].x, presses[3].y);
        benchmark::ClobberMemory();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.SetItemsProcessed(state.iterations());
}

[[maybe_unused]] const bool kRegistered = [] {
    const std::string suffix = std::string("/") + kExtended;
    benchmark::RegisterBenchmark(("BM_DrawBezierSegment" + suffix).c_str(), BM_DrawBezierSegment)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_CoreClick" + suffix).c_str(), BM_CoreClick)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    curvillon_bench::AddPicture(kExtended, ReferencePicture);
    return true;
}();

} // namespace
