/*
 * Checks the line judge itself against hand-made pixel lists, right and wrong. Each table row runs
 * as its own test, its pixels and ends going through LineShapeFault() and the complaint coming
 * back for comparison. Whether a line is drawn at all is checked apart, by direct calls.
 */
#include "support/LineShape.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <vector>

namespace curvillon {
namespace {

struct ShapeRow {
    const char* name;
    TScreenPoint a, b;
    std::vector<TScreenPoint> pixels;
    const char* fault; // a part of the complaint, or empty if the pixels are right
};

// The judge counts first, so rows aimed at later checks need span + 1 pixels. From (0, 0) to (4,
// 2), pixel (1, 0) gives cross -2, a tie and allowed; (2, 0) gives -4, and 8 > 4 fails.
const ShapeRow kShapes[] = {
    {"Dot", {2, 2}, {2, 2}, {{2, 2}}, ""},
    {"Shallow", {0, 0}, {4, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}, ""},
    {"ShallowOtherTieChoice", {0, 0}, {4, 2}, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}, ""},
    {"SteepUp", {0, 4}, {2, 0}, {{0, 4}, {0, 3}, {1, 2}, {1, 1}, {2, 0}}, ""},
    {"Diagonal", {3, 0}, {0, 3}, {{3, 0}, {2, 1}, {1, 2}, {0, 3}}, ""},
    {"MissingPixel", {0, 0}, {3, 0}, {{0, 0}, {1, 0}, {3, 0}}, "3 pixels plotted, not 4"},
    {"ExtraPixel", {0, 0}, {2, 0}, {{0, 0}, {1, 0}, {2, 0}, {1, 1}}, "4 pixels plotted, not 3"},
    {"TwoAtOneStep", {0, 0}, {2, 0}, {{0, 0}, {1, 0}, {1, 1}}, "second one at its step"},
    {"BeyondAnEnd", {0, 0}, {2, 0}, {{0, 0}, {1, 0}, {3, 0}}, "beyond the ends"},
    {"OffTheLine", {0, 0}, {4, 2}, {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 2}}, "more than half a pixel off"},
    {"DotElsewhere", {2, 2}, {2, 2}, {{2, 3}}, "end (2, 2) is not plotted"},
};

class LineShapes : public testing::TestWithParam<ShapeRow> {};

TEST_P(LineShapes, AreJudgedFromTheDefinition)
{
    const ShapeRow& shape = GetParam();
    const std::string fault = LineShapeFault(shape.pixels, shape.a, shape.b);
    // An empty string is found in every string, so right shapes need an exact comparison.
    if (std::string(shape.fault).empty())
        EXPECT_EQ(fault, "");
    else
        EXPECT_NE(fault.find(shape.fault), std::string::npos) << "complaint: '" << fault << "'";
}

INSTANTIATE_TEST_SUITE_P(LineShapeFault, LineShapes, testing::ValuesIn(kShapes), RowName{});

TEST(LineIsDrawn, OnlyWithBothEndsOnTheSurface)
{
    EXPECT_TRUE(LineIsDrawn({0, 0}, {9, 4}, 10, 5));
    EXPECT_FALSE(LineIsDrawn({0, 0}, {10, 4}, 10, 5));
    EXPECT_FALSE(LineIsDrawn({0, 0}, {9, 5}, 10, 5));
    EXPECT_FALSE(LineIsDrawn({-1, 0}, {9, 4}, 10, 5));
    EXPECT_FALSE(LineIsDrawn({0, -1}, {9, 4}, 10, 5));
    // With no columns or rows, even (0, 0) is off the surface.
    EXPECT_FALSE(LineIsDrawn({0, 0}, {0, 0}, 0, 0));
}

} // namespace
} // namespace curvillon
