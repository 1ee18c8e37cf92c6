// The raster primitives, each beside what it is compared with:
//   FillImage  against memset of the same bytes
//   DrawLine   against QPainter::drawLine on QImages of the same size
// (DrawBezierSegment is measured with both Extended types in model_bench.cpp.)
#include "BenchMain.h"

#include "core/raster/DrawLine.h"
#include "core/raster/FillImage.h"
#include "support/GuardedSurface.h"
#include "support/SplitMix64.h"

#include <benchmark/benchmark.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <utility>
#include <vector>

using namespace curvillon;

namespace {

constexpr std::int32_t kSide = 500;

// Rows back to back and nothing else in the block, so a memset of the whole
// block writes exactly the bytes a fill does.
GuardedSurface PlainSurface()
{
    return GuardedSurface(kSide, kSide, RowPlacement::Packed());
}

// A different color every pass, so no store can be moved out of the loop.
Rgb ColorOf(std::uint32_t n)
{
    return {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n * 7u), static_cast<std::uint8_t>(n * 13u)};
}

struct Line {
    TScreenPoint a;
    TScreenPoint b;
};

std::int64_t PixelsOf(const Line& line)
{
    return std::max(std::llabs(line.b.x - line.a.x), std::llabs(line.b.y - line.a.y)) + 1;
}

// Draws the random numbers the line table is made of.
class LineMaker {
public:
    explicit LineMaker(std::uint64_t seed) : random_(seed) {}

    int Any(int low, int high) { return random_.Between(low, high); }
    int AnyCoordinate() { return Any(0, kSide - 1); }
    TScreenPoint AnyPoint() { return {AnyCoordinate(), AnyCoordinate()}; }
    bool Heads() { return Any(0, 1) != 0; }

    Line Horizontal()
    {
        const int y = AnyCoordinate();
        return {{AnyCoordinate(), y}, {AnyCoordinate(), y}};
    }

    Line Vertical()
    {
        const int x = AnyCoordinate();
        return {{x, AnyCoordinate()}, {x, AnyCoordinate()}};
    }

    // Any of the four diagonal directions, at least two pixels long.
    Line Diagonal()
    {
        for (;;) {
            const TScreenPoint a = AnyPoint();
            const int sx = Heads() ? 1 : -1;
            const int sy = Heads() ? 1 : -1;
            const int room = std::min(sx > 0 ? kSide - 1 - a.x : a.x, sy > 0 ? kSide - 1 - a.y : a.y);
            if (room == 0)
                continue;
            const int d = Any(1, room);
            return {a, {a.x + sx * d, a.y + sy * d}};
        }
    }

    // Neither axis-parallel nor diagonal; steep ones change y faster than x.
    Line Slanted(bool steep)
    {
        for (;;) {
            const Line line{AnyPoint(), AnyPoint()};
            const int dx = std::abs(line.b.x - line.a.x);
            const int dy = std::abs(line.b.y - line.a.y);
            if (dx != 0 && dy != 0 && dx != dy && (dy > dx) == steep)
                return line;
        }
    }

    // Fisher and Yates' shuffle on our own numbers: std::shuffle, like the
    // distributions, may take them otherwise in another standard library.
    void Shuffle(std::vector<Line>& lines)
    {
        for (std::size_t i = lines.size(); i > 1; --i)
            std::swap(lines[i - 1], lines[static_cast<std::size_t>(Any(0, static_cast<int>(i) - 1))]);
    }

private:
    SplitMix64 random_;
};

// Random lines of every kind, all inside the surface: horizontal, vertical,
// diagonal, steep and shallow, rising and falling, each with its ends given
// either way round, in shuffled order so no kind runs in a streak.
const std::vector<Line>& LineTable()
{
    static const std::vector<Line> table = [] {
        constexpr int kPerKind = 120;
        LineMaker maker(500500);
        std::vector<Line> lines;
        for (int k = 0; k < kPerKind; ++k) {
            lines.push_back(maker.Horizontal());
            lines.push_back(maker.Vertical());
            lines.push_back(maker.Diagonal());
            lines.push_back(maker.Slanted(true));
            lines.push_back(maker.Slanted(false));
        }
        for (Line& line : lines)
            if (maker.Heads())
                std::swap(line.a, line.b);
        maker.Shuffle(lines);
        return lines;
    }();
    return table;
}

std::int64_t PixelsPerPass()
{
    std::int64_t pixels = 0;
    for (const Line& line : LineTable())
        pixels += PixelsOf(line);
    return pixels;
}

void BM_Memset(benchmark::State& state)
{
    GuardedSurface surface = PlainSurface();
    const std::span<std::uint8_t> bytes = surface.Block();
    std::uint32_t n = 0;
    for (auto _ : state) {
        std::memset(bytes.data(), static_cast<int>(n++ & 0xFFu), bytes.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_Memset);

void BM_FillImage(benchmark::State& state)
{
    GuardedSurface surface = PlainSurface();
    std::uint32_t n = 0;
    for (auto _ : state) {
        FillImage(surface, ColorOf(n++));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(surface.Block().size()));
}
BENCHMARK(BM_FillImage);

void BM_DrawLine(benchmark::State& state)
{
    GuardedSurface surface = PlainSurface();
    const std::vector<Line>& lines = LineTable();
    std::uint32_t n = 0;
    for (auto _ : state) {
        const Rgb color = ColorOf(n++);
        for (const Line& line : lines)
            DrawLine(surface, line.a, line.b, color);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * PixelsPerPass());
}
BENCHMARK(BM_DrawLine);

// A one-pixel cosmetic pen without antialiasing: the same pixels DrawLine
// sets, give or take the end pixels' rule.
void BM_QPainterDrawLine(benchmark::State& state, QImage::Format format)
{
    QImage image(kSide, kSide, format);
    image.fill(Qt::white);
    benchmark::DoNotOptimize(image.constBits());
    const std::vector<Line>& lines = LineTable();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    std::uint32_t n = 0;
    for (auto _ : state) {
        const Rgb color = ColorOf(n++);
        QPen pen(QColor(color.r, color.g, color.b), 0);
        pen.setCosmetic(true);
        painter.setPen(pen);
        for (const Line& line : lines)
            painter.drawLine(QPoint(line.a.x, line.a.y), QPoint(line.b.x, line.b.y));
        benchmark::ClobberMemory();
    }
    painter.end();
    state.SetItemsProcessed(state.iterations() * PixelsPerPass());
}
BENCHMARK_CAPTURE(BM_QPainterDrawLine, RGB32, QImage::Format_RGB32);
BENCHMARK_CAPTURE(BM_QPainterDrawLine, BGR888, QImage::Format_BGR888);

} // namespace

int main(int argc, char** argv)
{
    // QPainter wants an application for its default font; no screen needed.
    return curvillon::bench::BenchMain(argc, argv, "offscreen",
                                       [](int& qtArgc, char** qtArgv, const curvillon::bench::RunBenchmarks& run) {
                                           QGuiApplication application(qtArgc, qtArgv);
                                           run();
                                           return std::string();
                                       });
}
