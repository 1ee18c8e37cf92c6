// Where a narrow page puts the surface, for every width of place at ratios
// from 1 to 4: inside the place, the largest whole k that fits it, centred.
// (Where it goes in chosen places is PageProgramTest's NarrowPages.)
#include "web/program/WholePixelFit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace curvillon {
namespace {

constexpr int kSide = 500;
// What a layout position may be off by, in device pixels (WholePixelFit.cpp).
constexpr double kSlack = 1.0 / 16;

TEST(WholePixelFit, TheLargestWholeScaleThatFitsThePlaceCentredInIt)
{
    for (const double ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 2.625, 3.0, 3.5, 4.0})
        for (const double placeLeft : {0.0, 10.0, 10.3}) {
            for (double width = 100; width <= 1300; width += 0.5) {
                const WholePixelFit fit = FitWholePixels(ratio, placeLeft, 40.2, width, kSide);
                const double left = placeLeft * ratio;
                const double right = (placeLeft + width) * ratio;
                const int end = fit.left + fit.scale * kSide;
                const auto where = [&] {
                    return testing::Message() << "ratio " << ratio << ", place from " << placeLeft << ", " << width
                                              << " wide: k " << fit.scale << ", from " << fit.left;
                };
                ASSERT_GE(fit.scale, 1) << where();
                ASSERT_GE(fit.left, left - kSlack) << where();
                ASSERT_GE(fit.top, 40.2 * ratio - kSlack) << where();
                ASSERT_LT(fit.top, 40.2 * ratio + 1) << where();
                if (fit.scale > 1 || end <= right + kSlack) {
                    ASSERT_LE(end, right + kSlack) << where();
                    // Centred: as much room on either side, to a device pixel
                    // and the place's own fractions.
                    ASSERT_LE(std::abs((fit.left - left) - (right - end)), 3) << where();
                } else {
                    // Too narrow even at k = 1: from the place's left edge.
                    ASSERT_LT(fit.left, left + 1) << where();
                }
                // k + 1 would not fit on the whole device pixels inside the place.
                auto firstInside = static_cast<int>(left) - 1;
                while (firstInside < left - kSlack)
                    ++firstInside;
                auto endInside = static_cast<int>(right) + 2;
                while (endInside > right + kSlack)
                    --endInside;
                ASSERT_GT((fit.scale + 1) * kSide, endInside - firstInside) << where();
            }
        }
}

} // namespace
} // namespace curvillon
