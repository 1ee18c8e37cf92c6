// Releases that the X server played back at the pointer's next place go
// back to where the pointer was; every other event passes as it came.

#include "ui/platform/ReleaseWherePointerWas.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <cstdint>
#include <vector>

namespace curvillon {
namespace {

constexpr std::uint8_t kInputOpcode = 131;
constexpr std::uint16_t kMaster = 2;
constexpr std::uint16_t kOtherMaster = 12;
constexpr std::uint16_t kMouse = 4;
const QByteArray kXcbEvent = QByteArrayLiteral("xcb_generic_event_t");

struct Event {
    std::uint16_t type; // XCB_INPUT_MOTION, _BUTTON_PRESS or _BUTTON_RELEASE
    int x;              // on the root window
    int y;
    std::uint16_t device = kMaster;
    std::uint16_t source = kMouse;
    std::uint8_t extension = kInputOpcode;
};

constexpr std::int32_t Fixed(int pixels)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(pixels) << 16);
}

// An XInput event as the X server sends it, over a window whose origin is at
// (100, 50) on the root.
xcb_input_button_press_event_t Made(const Event& event)
{
    xcb_input_button_press_event_t made{};
    made.response_type = XCB_GE_GENERIC;
    made.extension = event.extension;
    made.event_type = event.type;
    made.deviceid = event.device;
    made.sourceid = event.source;
    made.detail = event.type == XCB_INPUT_MOTION ? 0 : 1;
    made.root_x = Fixed(event.x);
    made.root_y = Fixed(event.y);
    made.event_x = Fixed(event.x - 100);
    made.event_y = Fixed(event.y - 50);
    return made;
}

struct Where {
    int x;
    int y;
    friend bool operator==(const Where&, const Where&) = default;
};

void PrintTo(const Where& where, std::ostream* out)
{
    *out << "(" << where.x << ", " << where.y << ")";
}

// Where each event is once the filter has seen it, in root coordinates; the
// window coordinates must have moved with them.
std::vector<Where> Filtered(const std::vector<Event>& events)
{
    ReleaseWherePointerWas filter(kInputOpcode);
    std::vector<Where> seen;
    for (const Event& event : events) {
        xcb_input_button_press_event_t made = Made(event);
        EXPECT_FALSE(filter.nativeEventFilter(kXcbEvent, &made, nullptr)) << "an event taken away";
        EXPECT_EQ(made.event_x - made.root_x, Fixed(-100));
        EXPECT_EQ(made.event_y - made.root_y, Fixed(-50));
        seen.push_back({made.root_x >> 16, made.root_y >> 16});
    }
    return seen;
}

struct Row {
    const char* name;
    std::vector<Event> events;
    std::vector<Where> seen;
};

TEST(ReleaseWherePointerWas, MovesOnlyReleasesAtAPlaceNothingReportedBefore)
{
    constexpr auto kMotion = XCB_INPUT_MOTION;
    constexpr auto kPress = XCB_INPUT_BUTTON_PRESS;
    constexpr auto kRelease = XCB_INPUT_BUTTON_RELEASE;
    const std::vector<Row> rows{
        {"a tap played back at the next place, then the motion there",
         {{kPress, 150, 70}, {kRelease, 400, 300}, {kMotion, 400, 300}},
         {{150, 70}, {150, 70}, {400, 300}}},
        {"after a motion, a release played back past it",
         {{kPress, 150, 70}, {kMotion, 160, 72}, {kRelease, 400, 300}},
         {{150, 70}, {160, 72}, {160, 72}}},
        {"dragged off and released there",
         {{kPress, 150, 70}, {kMotion, 400, 300}, {kRelease, 400, 300}},
         {{150, 70}, {400, 300}, {400, 300}}},
        {"a release where it was pressed", {{kPress, 150, 70}, {kRelease, 150, 70}}, {{150, 70}, {150, 70}}},
        {"a release before anything was reported", {{kRelease, 400, 300}}, {{400, 300}}},
        // Presses carry their place, played back or not; so do motions.
        {"a press and a motion nothing reported before",
         {{kMotion, 10, 10}, {kPress, 150, 70}, {kMotion, 400, 300}},
         {{10, 10}, {150, 70}, {400, 300}}},
        {"the physical device's own events are the truth, and left alone",
         {{kPress, 150, 70, kMouse, kMouse}, {kRelease, 400, 300, kMouse, kMouse}},
         {{150, 70}, {400, 300}}},
        {"nor do they count as the master's places",
         {{kPress, 150, 70}, {kMotion, 400, 300, kMouse, kMouse}, {kRelease, 400, 300}},
         {{150, 70}, {400, 300}, {150, 70}}},
        {"each master pointer on its own",
         {{kPress, 150, 70},
          {kMotion, 400, 300, kOtherMaster},
          {kRelease, 150, 70},
          {kRelease, 400, 300, kOtherMaster}},
         {{150, 70}, {400, 300}, {150, 70}, {400, 300}}},
        {"another extension's events are not read",
         {{kPress, 150, 70, kMaster, kMouse, 140}, {kRelease, 400, 300}, {kRelease, 400, 300, kMaster, kMouse, 140}},
         {{150, 70}, {400, 300}, {400, 300}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Filtered(row.events), row.seen);
    }
}

TEST(ReleaseWherePointerWas, LeavesOtherKindsOfEventsAlone)
{
    ReleaseWherePointerWas filter(kInputOpcode);
    xcb_input_button_press_event_t press = Made({XCB_INPUT_BUTTON_PRESS, 150, 70});
    ASSERT_FALSE(filter.nativeEventFilter(kXcbEvent, &press, nullptr));
    // A core release at another place, and an XInput release handed on under
    // another name: neither is one Qt reads as an XInput release.
    xcb_button_release_event_t core{};
    core.response_type = XCB_BUTTON_RELEASE;
    core.root_x = 400;
    EXPECT_FALSE(filter.nativeEventFilter(kXcbEvent, &core, nullptr));
    EXPECT_EQ(core.root_x, 400);
    xcb_input_button_press_event_t release = Made({XCB_INPUT_BUTTON_RELEASE, 400, 300});
    EXPECT_FALSE(filter.nativeEventFilter(QByteArrayLiteral("windows_generic_MSG"), &release, nullptr));
    EXPECT_EQ(release.root_x, Fixed(400));
}

} // namespace
} // namespace curvillon
