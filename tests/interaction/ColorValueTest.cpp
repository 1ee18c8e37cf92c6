// A confirmed color's way to the drawing as one number and back, and the
// color the dialog opens on.
#include "interaction/ColorValue.h"
#include "interaction/ColorDialogColor.h"
#include "support/ValuePrinters.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace curvillon {
namespace {

// Packs colors into one number and unpacks them, then checks that confirming a color in the dialog
// returns that number and sets the next opening color.
TEST(ColorValue, IsRedInTheLowByteAndComesBackAsTheSameColorForEveryColor)
{
    EXPECT_EQ(ColorValue({0x12, 0x34, 0x56}), 0x563412U);
    // Trying all 2^24 values proves that no two colors share a number; FAIL ends the test at the
    // first mismatch.
    for (std::uint32_t value = 0; value < 0x1000000U; ++value) {
        const Rgb color = ColorOfValue(value);
        if (ColorValue(color) != value)
            FAIL() << "value " << value << " came back as " << ColorValue(color);
    }
}

TEST(ColorValue, OnlyTheLowThreeBytesCount)
{
    EXPECT_EQ(ColorOfValue(0x01563412U), (Rgb{0x12, 0x34, 0x56}));
    EXPECT_EQ(ColorOfValue(0xFFFFFFFFU), (Rgb{0xFF, 0xFF, 0xFF}));
}

TEST(ColorDialogColor, OpensOnBlackUntilAColorIsConfirmedThenOnTheLastOneConfirmed)
{
    ColorDialogColor dialog;
    EXPECT_EQ(dialog.Opening(), (Rgb{0, 0, 0}));
    EXPECT_EQ(dialog.Confirm({200, 10, 30}), ColorValue({200, 10, 30}));
    EXPECT_EQ(dialog.Opening(), (Rgb{200, 10, 30}));
    // Black packs to 0, yet confirming it must still replace the earlier color.
    EXPECT_EQ(dialog.Confirm({0, 0, 0}), 0U);
    EXPECT_EQ(dialog.Opening(), (Rgb{0, 0, 0}));
}

} // namespace
} // namespace curvillon
