// What a screen reader is told of the surface and the swatch.
#include "interaction/ScreenReaderTexts.h"

#include <gtest/gtest.h>

namespace curvillon {
namespace {

// The chain's click index runs -1 (nothing set), 0, 1, 2 (the fourth point,
// which draws the segment); after that each segment goes on from its mirrored
// point, so the next press sets its third point.
TEST(NextPointDescription, SaysWhereTheCrosshairIsAndWhichPointOfTheSegmentComesNext)
{
    EXPECT_EQ(NextPointDescription({250, 250}, -1), "x 250, y 250, next point 1 of 4");
    EXPECT_EQ(NextPointDescription({0, 499}, 0), "x 0, y 499, next point 2 of 4");
    EXPECT_EQ(NextPointDescription({499, 0}, 1), "x 499, y 0, next point 3 of 4");
    EXPECT_EQ(NextPointDescription({7, 8}, 2), "x 7, y 8, next point 4 of 4");
}

TEST(ColorDescription, ReadsOutEachComponent)
{
    EXPECT_EQ(ColorDescription({0, 0, 200}), "red 0, green 0, blue 200");
    EXPECT_EQ(ColorDescription({255, 128, 1}), "red 255, green 128, blue 1");
}

} // namespace
} // namespace curvillon
