// Which pointer events a page takes as presses: as the desktop's window
// system gives them, a chord going where its first button went.
#include "web/program/PagePresses.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace curvillon {
namespace {

using Event = PagePresses::Event;

struct Step {
    Event event;
    std::int32_t pointer;
    std::uint32_t buttons;
    bool overSurface;
    bool press;
};

struct Row {
    const char* name;
    std::vector<Step> steps;
};

constexpr std::uint32_t kLeft = 1;
constexpr std::uint32_t kRight = 2;
constexpr std::uint32_t kMiddle = 4;

const Row kRows[] = {
    {"PressOnTheSurface", {{Event::Down, 1, kLeft, true, true}, {Event::Up, 1, 0, true, false}}},
    {"PressBesideTheSurface", {{Event::Down, 1, kLeft, false, false}, {Event::Up, 1, 0, false, false}}},
    {"MovesWithAButtonHeldAreNoPresses",
     {{Event::Down, 1, kLeft, true, true}, {Event::Move, 1, kLeft, true, false}, {Event::Up, 1, 0, true, false}}},
    {"ThreeButtonsHeldTogetherOnTheSurface",
     {{Event::Down, 1, kLeft, true, true},
      {Event::Move, 1, kLeft | kRight, true, true},
      {Event::Move, 1, kLeft | kRight | kMiddle, true, true},
      {Event::Move, 1, kLeft | kRight, true, false},
      {Event::Up, 1, 0, true, false}}},
    {"ChordFromTheSurfaceOntoTheBorder",
     {{Event::Down, 1, kLeft, true, true}, {Event::Move, 1, kLeft | kRight, false, false}}},
    {"ChordFromTheBorderOntoTheSurface",
     {{Event::Down, 1, kLeft, false, false}, {Event::Move, 1, kLeft | kRight, true, false}}},
    // Held over the panel, the pointer's first button never reached the
    // drawing window's listener as a press of its own.
    {"ChordFromElsewhereOntoTheSurface", {{Event::Move, 1, kLeft | kRight, true, false}}},
    {"ReleasedAndPressedAgainOnTheSurface",
     {{Event::Down, 1, kLeft, true, true},
      {Event::Move, 1, kLeft | kRight, true, true},
      {Event::Move, 1, kRight, true, false},
      {Event::Move, 1, kRight | kLeft, true, true}}},
    // A release the page never saw (outside the window) is over at the next
    // first press.
    {"FirstPressAfterAMissedRelease", {{Event::Down, 1, kLeft, false, false}, {Event::Down, 1, kLeft, true, true}}},
    {"TwoFingersEachPress",
     {{Event::Down, 1, kLeft, true, true},
      {Event::Down, 2, kLeft, true, true},
      {Event::Move, 2, kLeft, true, false},
      {Event::Up, 1, 0, true, false},
      {Event::Up, 2, 0, true, false}}},
    {"AFingerBesideAndAFingerOn", {{Event::Down, 1, kLeft, false, false}, {Event::Down, 2, kLeft, true, true}}},
};

class PagePressesRows : public testing::TestWithParam<Row> {};

TEST_P(PagePressesRows, PressOnlyWhereTheWindowSystemWould)
{
    PagePresses presses;
    int k = 0;
    for (const Step& step : GetParam().steps) {
        EXPECT_EQ(presses.IsPress(step.event, step.pointer, step.buttons, step.overSurface), step.press)
            << "step " << k;
        ++k;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PagePressesRows, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& row) { return std::string(row.param.name); });

} // namespace
} // namespace curvillon
