#pragma once

// The seeded session of presses the press benchmarks play, the same pixels
// on every run with every compiler, and the medians they report.
#include "support/SplitMix64.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace curvillon::bench {

inline constexpr int kSessionSide = 500;
inline constexpr int kSessionPresses = 200;
inline constexpr int kPressesBetweenClears = 50;
inline constexpr int kWarmUpPresses = 12;
inline constexpr int kEdgeBand = 5; // "near an edge": this many pixels from it
inline constexpr std::uint32_t kSessionSeed = 17122026;

struct SurfacePixel {
    int x = 0;
    int y = 0;
};

// Spread over the whole surface, one press in eight within kEdgeBand pixels
// of one of its edges. Each coordinate is drawn in a statement of its own, so
// the order of the draws is the same with every compiler.
inline std::vector<SurfacePixel> SessionPixels(int count)
{
    SplitMix64 random(kSessionSeed);
    std::vector<SurfacePixel> pixels;
    for (int k = 0; k < count; ++k) {
        SurfacePixel pixel;
        pixel.x = random.Between(0, kSessionSide - 1);
        pixel.y = random.Between(0, kSessionSide - 1);
        if (random.Between(0, 7) == 0) {
            const int side = random.Between(0, 3);
            const int in = random.Between(0, kEdgeBand - 1);
            switch (side) {
            case 0:
                pixel.x = in;
                break;
            case 1:
                pixel.x = kSessionSide - 1 - in;
                break;
            case 2:
                pixel.y = in;
                break;
            default:
                pixel.y = kSessionSide - 1 - in;
                break;
            }
        }
        pixels.push_back(pixel);
    }
    return pixels;
}

// The middle of the values (the mean of the two middle ones where their
// number is even); 0 if there are none.
inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace curvillon::bench
