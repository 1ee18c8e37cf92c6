// Which pixels of a named area really changed since the screen was last
// asked to show them.
#include "interaction/ShownPicture.h"
#include "support/GuardedSurface.h"
#include "support/ValuePrinters.h"

#include <gtest/gtest.h>

namespace curvillon {
namespace {

// Draws single pixels into small pictures and checks the rectangle TakeChanges returns for an
// area. Each call also updates the copy that the next one compares with, so the order of the calls
// matters.
void Put(GuardedSurface& picture, std::int32_t x, std::int32_t y, Rgb color)
{
    PutPixel(picture.ScanLine(y), x, color);
}

TEST(ShownPicture, KnowsNothingAtFirstThenOnlyWhatChanged)
{
    GuardedSurface picture(20, 10);
    ShownPicture shown;
    const TPixelRect all{0, 0, 20, 10};
    EXPECT_EQ(shown.TakeChanges(picture, {2, 2, 5, 5}), (TPixelRect{2, 2, 5, 5})) << "nothing known yet";
    EXPECT_TRUE(shown.TakeChanges(picture, all).IsEmpty()) << "the copy was taken whole";

    Put(picture, 3, 4, {255, 0, 0});
    Put(picture, 9, 6, {255, 0, 0});
    // One rectangle spans both pixels, right and bottom exclusive: x 3 to 9 and y 4 to 6 give {3,
    // 4, 10, 7}.
    EXPECT_EQ(shown.TakeChanges(picture, all), (TPixelRect{3, 4, 10, 7}));
    EXPECT_TRUE(shown.TakeChanges(picture, all).IsEmpty()) << "taken once";

    Put(picture, 3, 4, {255, 0, 0}); // drawn over in its own color
    EXPECT_TRUE(shown.TakeChanges(picture, all).IsEmpty());

    Put(picture, 15, 1, {0, 0, 255});
    EXPECT_TRUE(shown.TakeChanges(picture, {0, 0, 10, 10}).IsEmpty()) << "outside the area named";
    // The earlier call left this pixel out of its copy, or the change would be lost here.
    EXPECT_EQ(shown.TakeChanges(picture, all), (TPixelRect{15, 1, 16, 2})) << "still to be shown";
}

TEST(ShownPicture, ForgetsAndStartsAgainOnAPictureOfAnotherSize)
{
    GuardedSurface small(4, 4);
    GuardedSurface large(8, 8);
    ShownPicture shown;
    static_cast<void>(shown.TakeChanges(small, {0, 0, 4, 4}));
    // The new size voids the old copy, so the whole named area counts as changed.
    EXPECT_EQ(shown.TakeChanges(large, {1, 1, 2, 2}), (TPixelRect{1, 1, 2, 2}));
    EXPECT_TRUE(shown.TakeChanges(large, {0, 0, 8, 8}).IsEmpty());
    shown.Forget();
    EXPECT_EQ(shown.TakeChanges(large, {0, 0, 8, 8}), (TPixelRect{0, 0, 8, 8}));
}

} // namespace
} // namespace curvillon
