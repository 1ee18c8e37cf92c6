#pragma once

// Input a careless or hostile user could give the program, written once for
// both suites that play it: the widget suite (tests/ui/HostileInputTest.cpp,
// through a simulated hand) and the X suite (tests/e2e, through the real X
// server). Each turns a row into its own gestures and makes the same checks,
// so the simulation is only ever asked what real X is asked. A new case goes
// into one of these tables and both suites run it.
//
// Plain data, no Qt and no X; the steps are those of support/HandSteps.h,
// the chain, tail and fresh points those of support/TestPoints.h.

#include "core/raster/RasterSurface.h"
#include "support/CrosshairKeys.h"
#include "support/HandSteps.h"
#include "support/ProgramLayout.h"
#include "support/ScatteredPixels.h"
#include "support/TestPoints.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace curvillon::hostile {

// The button numbers X gives the pointer's buttons, by name.
struct NamedButton {
    const char* name;
    unsigned button;
};

inline constexpr std::array<NamedButton, 6> kPointerButtons{{
    {"left", 1},
    {"middle", 2},
    {"right", 3},
    {"back", 8},
    {"forward", 9},
    {"task", 10},
}};

// The wheel turned up, down, left and right: buttons to X, never a point.
inline constexpr std::array<unsigned, 4> kWheelButtons{4, 5, 6, 7};

struct NamedModifier {
    const char* name;
    unsigned bit;
};

// In the order a hand presses them.
inline constexpr std::array<NamedModifier, 4> kModifiers{{
    {"shift", steps::kShift},
    {"ctrl", steps::kCtrl},
    {"alt", steps::kAlt},
    {"super", steps::kSuper},
}};

// Every combination of the four modifiers is a number below this.
inline constexpr unsigned kModifierCombinations = 16;

// "none", or the modifiers held joined by '+', as "shift+alt".
[[nodiscard]] inline std::string ModifierNames(unsigned modifiers)
{
    std::string names;
    for (const NamedModifier& modifier : kModifiers) {
        if ((modifiers & modifier.bit) == 0)
            continue;
        names += names.empty() ? "" : "+";
        names += modifier.name;
    }
    return names.empty() ? "none" : names;
}

// Steps and the points on the surface they must make, no more, no fewer.
// `pairs`: the toolkit must make a double click of some of the presses, or
// the row does not test what it says (checked where the toolkit's events can
// be watched).
struct StepsRow {
    std::string name;
    steps::Steps steps;
    steps::Points points;
    bool pairs = false;
};

// A second button pressed while the first is held: while any button is held
// X gives every press and the release to the window that took the first.
[[nodiscard]] inline std::vector<StepsRow> HeldButtonRows()
{
    using namespace steps;
    return {
        {"hold 1 on the surface, press 3 on the border",
         {OnSurface(100, 100), Down(1), OnDrawingWindow(0, 200), Click(3), Up(1)},
         {{100, 100}}},
        {"hold 1 on the surface, press 3 over the control panel",
         {OnSurface(100, 100), Down(1), OnPanel(panel::kEmptySpot), Click(3), Up(1)},
         {{100, 100}}},
        {"hold 1 on the surface, press 3 off both windows",
         {OnSurface(100, 100), Down(1), OnScreen(900, 700), Click(3), Up(1)},
         {{100, 100}}},
        // These presses go to the window that took the first one and never
        // reach the surface.
        {"hold 1 on the border, press 3 on the surface",
         {OnDrawingWindow(0, 200), Down(1), OnSurface(200, 200), Click(3), Up(1)},
         {}},
        {"hold 1 over the control panel, press 3 on the surface",
         {OnPanel(panel::kEmptySpot), Down(1), OnSurface(200, 200), Click(3), Up(1)},
         {}},
        {"three buttons held together on the surface",
         {OnSurface(100, 100), Down(1), OnSurface(300, 300), Down(3), OnSurface(150, 400), Down(2), Up(2), Up(3),
          Up(1)},
         {{100, 100}, {300, 300}, {150, 400}}},
    };
}

// Presses and drags from one window, or none, to another; two presses close
// in time and place make a double click even across windows.
[[nodiscard]] inline std::vector<StepsRow> AcrossWindowsRows()
{
    using namespace steps;
    constexpr ClientPoint kBesideSurface{panel::kEmptySpot.x - 1, panel::kEmptySpot.y - 1};
    return {
        {"double click from the border onto the surface",
         {OnDrawingWindow(0, 101), Click(), OnSurface(0, 100), Click()},
         {{0, 100}},
         true},
        {"double click from the surface onto the border",
         {OnSurface(0, 100), Click(), OnDrawingWindow(0, 101), Click()},
         {{0, 100}},
         true},
        {"double click from the control panel onto the surface",
         {OnPanel(panel::kEmptySpot), Click(), OnSurface(kBesideSurface.x, kBesideSurface.y), Click()},
         {{kBesideSurface.x, kBesideSurface.y}}},
        {"double click from the surface onto the control panel",
         {OnSurface(kBesideSurface.x, kBesideSurface.y), Click(), OnPanel(panel::kEmptySpot), Click()},
         {{kBesideSurface.x, kBesideSurface.y}}},
        {"press, drag across the surface, release",
         {OnSurface(100, 100), Down(1), OnSurface(300, 300), Up(1)},
         {{100, 100}}},
        {"press, drag off the window, release",
         {OnSurface(100, 100), Down(1), OnScreen(900, 700), Up(1)},
         {{100, 100}}},
        {"press on the border, drag onto the surface, release",
         {OnDrawingWindow(0, 200), Down(1), OnSurface(200, 200), Up(1)},
         {}},
        {"press off the window, drag onto the surface, release",
         {OnScreen(900, 700), Down(1), OnSurface(200, 200), Up(1)},
         {}},
    };
}

// Presses on one pixel close in time: each is a point, however the toolkit
// pairs them up.
[[nodiscard]] inline std::vector<StepsRow> CloseInTimeRows()
{
    using namespace steps;
    constexpr TScreenPoint kAt{50, 60};
    std::vector<StepsRow> rows;
    for (const NamedButton& named : kPointerButtons) {
        const unsigned b = named.button;
        rows.push_back({std::string("double click, ") + named.name + " button",
                        {OnSurface(kAt), Click(b), Click(b)},
                        {kAt, kAt},
                        true});
        rows.push_back({std::string("triple click, ") + named.name + " button",
                        {OnSurface(kAt), Click(b), Click(b), Click(b)},
                        {kAt, kAt, kAt},
                        true});
    }
    rows.push_back(
        {"four presses in a row", {OnSurface(kAt), Click(), Click(), Click(), Click()}, {kAt, kAt, kAt, kAt}, true});
    rows.push_back({"double click with shift and ctrl held",
                    {OnSurface(kAt), HoldKeys(kShift | kCtrl), Click(3), Click(3), ReleaseKeys()},
                    {kAt, kAt},
                    true});
    rows.push_back({"left then right button on one pixel", {OnSurface(kAt), Click(1), Click(3)}, {kAt, kAt}});
    return rows;
}

// Whatever came before, a Clear leaves a white surface and the next points
// (kFresh) start a new chain in the start-up color.
struct ClearRow {
    std::string name;
    steps::Steps steps; // ending with the Clear
    bool pairs = false;
};

[[nodiscard]] inline std::vector<ClearRow> ClearRows()
{
    using namespace steps;
    std::vector<ClearRow> rows;
    for (std::size_t points = 0; points <= 8; ++points)
        rows.push_back({"Clear after " + std::to_string(points) + " point(s)",
                        ClicksAt(ScatteredPixels(points, 7 + points)) + Steps{OnPanel(panel::kClear), Click()}});
    rows.push_back({"Clear double clicked mid-segment",
                    ClicksAt(FirstOf(kChain, 2)) + Steps{OnPanel(panel::kClear), Click(), Click()}, true});
    Steps pointAndClear;
    for (const TScreenPoint at : ScatteredPixels(50, 99))
        pointAndClear = pointAndClear + Steps{OnSurface(at), Click(), OnPanel(panel::kClear), Click()};
    rows.push_back({"50 times a point and Clear, as fast as they go", pointAndClear});
    return rows;
}

// Taps on the control panel's buttons: the pointer arrives, presses and
// releases at once and goes on at once, as with a touch screen, a pen, a
// remote desktop or an assistive tool that moves and clicks together. Every
// tap counts, whatever came just before it.
enum class PanelButton {
    Clear,
    Exit,
    CurveColor,
};

struct NamedPanelButton {
    const char* name;
    PanelButton button;
    ClientPoint at;
};

inline constexpr std::array<NamedPanelButton, 3> kPanelButtons{{
    {"Clear", PanelButton::Clear, panel::kClear},
    {"Exit", PanelButton::Exit, panel::kExit},
    {"Curve Color", PanelButton::CurveColor, panel::kCurveColor},
}};

// Where the pointer goes on to after the taps: off both windows.
inline constexpr ScreenPlace kPointerGoesOn{900, 700};

struct TapRow {
    std::string name;
    steps::Steps before; // just before the taps
    steps::Points drawn; // by `before`
    // In the order tapped; a Clear never after Curve Color (its dialog is
    // modal) and nothing after Exit.
    std::vector<PanelButton> tapped;

    [[nodiscard]] bool Taps(PanelButton button) const
    {
        return std::find(tapped.begin(), tapped.end(), button) != tapped.end();
    }
    // The steps: `before`, each tap, the pointer gone on.
    [[nodiscard]] steps::Steps Steps() const
    {
        steps::Steps all = before;
        for (const PanelButton button : tapped)
            for (const NamedPanelButton& named : kPanelButtons)
                if (named.button == button)
                    all.insert(all.end(), {steps::OnPanel(named.at), steps::Click()});
        all.push_back(steps::OnScreen(kPointerGoesOn.x, kPointerGoesOn.y));
        return all;
    }
    // What the surface shows once the taps have acted, before anything else
    // is done.
    [[nodiscard]] steps::Points Shown() const { return Taps(PanelButton::Clear) ? steps::Points{} : drawn; }
};

[[nodiscard]] inline std::vector<TapRow> TapRows()
{
    using namespace steps;
    struct Before {
        const char* name;
        Steps steps;
        Points drawn;
    };
    const Points burst = ScatteredPixels(20, 77);
    const Points segment = FirstOf(kChain, 4);
    const std::array<Before, 3> befores{{
        {"right after a burst of presses on the surface", ClicksAt(burst), burst},
        // The fourth point draws the segment's polygon and curve: the
        // largest repaint of all.
        {"while the surface's last repaint is on its way", ClicksAt(segment), segment},
        {"with the drawing window active", FocusDrawingWindow(), {}},
    }};
    std::vector<TapRow> rows;
    for (const NamedPanelButton& button : kPanelButtons)
        for (const Before& before : befores)
            rows.push_back(
                {std::string(button.name) + " tapped " + before.name, before.steps, before.drawn, {button.button}});
    const Points two = FirstOf(kChain, 2);
    rows.push_back({"Clear and Curve Color tapped one after the other at once",
                    ClicksAt(two),
                    two,
                    {PanelButton::Clear, PanelButton::CurveColor}});
    rows.push_back({"Clear and Exit tapped one after the other at once",
                    ClicksAt(two),
                    two,
                    {PanelButton::Clear, PanelButton::Exit}});
    return rows;
}

// 500 presses as fast as they come; after them, a Clear and these points
// must show the program still takes input.
inline constexpr std::size_t kBurstPresses = 500;
inline const steps::Points kScatteredBurst = ScatteredPixels(kBurstPresses, 2024);

struct BurstRow {
    const char* name;
    steps::Points presses;
    bool pairs = false;
};

[[nodiscard]] inline std::vector<BurstRow> BurstRows()
{
    steps::Points walk;
    for (int i = 0; i < static_cast<int>(kBurstPresses); ++i)
        walk.push_back({20 + 3 * (i % 150), 40 + 120 * (i / 150) + 2 * (i % 7)});
    return {
        {"500 scattered presses", kScatteredBurst, false},
        {"500 presses, each 3 pixels from the one before", walk, true},
    };
}

inline const steps::Points kAfterBurst = steps::Joined(kTail, {{60, 300}});

// The scattered burst, pressed with the right button, and Exit in the same
// breath: Exit acts, and every press before it is drawn.
[[nodiscard]] inline steps::Steps BurstThenExit()
{
    return steps::ClicksAt(kScatteredBurst, 3) + steps::Steps{steps::OnPanel(panel::kExit), steps::Click()};
}

// A control panel button acts only when released over itself.
struct ReleaseRow {
    const char* name;
    ClientPoint pressed;
    steps::Step releasedOver; // a move
};

inline const std::array<ReleaseRow, 3> kReleasedOffTheButton{{
    {"Exit, released on the panel beside it", panel::kExit, steps::OnPanel(panel::kEmptySpot)},
    {"Clear, released on the surface", panel::kClear, steps::OnSurface(300, 300)},
    {"Curve Color, released off both windows", panel::kCurveColor, steps::OnScreen(900, 700)},
}};

// The button pressed, the pointer moved where the row says, the button released.
[[nodiscard]] inline steps::Steps PressedAndReleasedOff(const ReleaseRow& row)
{
    return {steps::OnPanel(row.pressed), steps::Down(1), row.releasedOver, steps::Up(1)};
}

// Presses on the control panel away from its buttons, made while a chain is
// under way on the surface: none may be a point, change the curve color,
// open a dialog or end the program.
struct PanelRow {
    std::string name;
    steps::Steps steps;
};

[[nodiscard]] inline std::vector<PanelRow> OffTheButtonsRows()
{
    using namespace steps;
    Steps edges;
    for (int x = 0; x < panel::kWidth; ++x)
        edges.insert(edges.end(), {OnPanel({x, 0}), Click(), OnPanel({x, panel::kHeight - 1}), Click()});
    for (int y = 1; y < panel::kHeight - 1; ++y)
        edges.insert(edges.end(), {OnPanel({0, y}), Click(), OnPanel({panel::kWidth - 1, y}), Click()});
    std::vector<PanelRow> rows{{"every pixel of the panel's edges", edges}};

    struct EmptySpot {
        const char* name;
        ClientPoint at;
    };
    constexpr std::array<EmptySpot, 7> kEmptySpots{{
        {"between Clear and Exit", {88, 20}},
        {"right of Exit", {190, 20}},
        {"on the text", {60, 55}},
        {"between Curve Color and the swatch", {92, 82}},
        {"on the swatch", {136, 84}},
        {"right of the swatch", {200, 84}},
        {"below Curve Color", {48, 110}},
    }};
    for (const EmptySpot& spot : kEmptySpots) {
        rows.push_back({std::string(spot.name) + ", left button", {OnPanel(spot.at), Click(1)}});
        rows.push_back({std::string(spot.name) + ", right button", {OnPanel(spot.at), Click(3)}});
    }
    return rows;
}

// Exit pressed, dragged off itself and back on, released: it acts.
inline const steps::Steps kExitDraggedOffAndBackOn{
    steps::OnPanel(panel::kExit), steps::Down(1), steps::OnPanel(panel::kEmptySpot),
    steps::OnPanel({panel::kExit.x + 1, panel::kExit.y + 1}), steps::Up(1)};

// Every pixel of two opposite edges of the surface is a point; the window's
// border pixel beside it and the screen pixel just outside the window are
// not. They are pressed in that order, outside first, close enough in time
// and place to make a double click across them; the presses alternate
// between the opposite edges so that each point's lines cross the surface.
struct EdgesRow {
    const char* name;
    bool topAndBottom; // else left and right
};

inline constexpr std::array<EdgesRow, 2> kEdges{{{"top and bottom", true}, {"left and right", false}}};

// The drawing window's client corners, pressed before the edges: the border.
inline constexpr std::array<ClientPoint, 4> kBorderCorners{{{0, 0},
                                                            {drawing::kWindowSide - 1, 0},
                                                            {0, drawing::kWindowSide - 1},
                                                            {drawing::kWindowSide - 1, drawing::kWindowSide - 1}}};

// The border's corners clicked, before the edges: none is a point.
[[nodiscard]] inline steps::Steps BorderCornerClicks()
{
    steps::Steps clicks;
    for (const ClientPoint corner : kBorderCorners)
        clicks.insert(clicks.end(), {steps::OnDrawingWindow(corner.x, corner.y), steps::Click()});
    return clicks;
}

// Across one edge at `i`: outside the window and on its border (both in the
// drawing window's client pixels, outside ones negative or past its side),
// and the surface pixel.
struct EdgeCrossing {
    ClientPoint outside;
    ClientPoint border;
    TScreenPoint surface;
};

[[nodiscard]] constexpr std::array<EdgeCrossing, 2> CrossingsAt(const EdgesRow& row, int i)
{
    constexpr int kLast = drawing::kSurfaceSide - 1;
    constexpr int kFar = drawing::kWindowSide - 1; // the border's far side
    const int along = i + drawing::kSurfaceOffset;
    if (row.topAndBottom)
        return {{{{along, -1}, {along, 0}, {i, 0}}, {{along, kFar + 1}, {along, kFar}, {i, kLast}}}};
    return {{{{-1, along}, {0, along}, {0, i}}, {{kFar + 1, along}, {kFar, along}, {kLast, i}}}};
}

// Across every pixel of the row's two edges, in turn, a click on the screen
// outside the window, on the border and on the surface pixel; the points are
// the surface pixels. `window` is where the drawing window's client area
// lies on the screen.
[[nodiscard]] inline StepsRow EdgeCrossingClicks(const EdgesRow& row, ClientPoint window)
{
    StepsRow clicks{row.name, {}, {}};
    for (int i = 0; i < drawing::kSurfaceSide; ++i) {
        for (const EdgeCrossing& crossing : CrossingsAt(row, i)) {
            clicks.steps.insert(clicks.steps.end(),
                                {steps::OnScreen(window.x + crossing.outside.x, window.y + crossing.outside.y),
                                 steps::Click(), steps::OnDrawingWindow(crossing.border.x, crossing.border.y),
                                 steps::Click(), steps::OnSurface(crossing.surface), steps::Click()});
            clicks.points.push_back(crossing.surface);
        }
    }
    return clicks;
}

// The color dialog under fire. Each round opens the dialog and, while it is
// up, presses on the surface where the dialog leaves it uncovered and asks
// both windows to close: the dialog is modal, so none of it may count. Then
// a color is typed into its HTML field and the dialog cancelled, by Escape
// or by closing it: nothing changes, two points (the first two of the
// round's scattered four) are drawn. Then it is opened again under the same
// fire, the color typed and confirmed: the swatch shows it and the last two
// points draw their curve in it, while crosses and polygons keep theirs.
enum class Cancel {
    ByEscape,
    ByClosingTheDialog,
};

struct ColorRound {
    const char* name;
    Cancel cancel;
    const char* html;
    Rgb color;
    std::uint64_t seed; // of the four points
    // Confirmed (without fire) before the round, where the round's color is
    // the start-up one, so that a confirm that changed nothing would show.
    const char* htmlBefore = nullptr;
    Rgb colorBefore{};
};

// The surface's white, the crosses' and the control polygon's colors (the
// crosses' blue is the start-up curve color), and colors one step from
// black and from white.
inline constexpr std::array<ColorRound, 10> kColorRounds{{
    {"black", Cancel::ByEscape, "#000000", {0, 0, 0}, 100},
    {"white", Cancel::ByClosingTheDialog, "#ffffff", {255, 255, 255}, 101},
    {"polygon red", Cancel::ByEscape, "#c80000", {200, 0, 0}, 102},
    {"cross blue", Cancel::ByClosingTheDialog, "#0000c8", {0, 0, 200}, 103, "#10a050", {16, 160, 80}},
    {"near black", Cancel::ByEscape, "#010203", {1, 2, 3}, 104},
    {"near white", Cancel::ByClosingTheDialog, "#fefdfc", {254, 253, 252}, 105},
    {"green", Cancel::ByEscape, "#00ff00", {0, 255, 0}, 106},
    {"grey", Cancel::ByClosingTheDialog, "#808080", {128, 128, 128}, 107},
    {"mixed", Cancel::ByEscape, "#123456", {18, 52, 86}, 108},
    {"magenta", Cancel::ByClosingTheDialog, "#ff00ff", {255, 0, 255}, 109},
}};

// Pressed while the dialog is up, each with its button: right of and below
// where the dialog shows, on the part of the surface it leaves uncovered.
struct PressWith {
    TScreenPoint at;
    unsigned button;
};

inline constexpr std::array<PressWith, 4> kUnderTheDialog{{
    {{450, 100}, 1},
    {{480, 480}, 2},
    {{100, 450}, 3},
    {{350, 350}, 1},
}};

// The keys that draw, typed while the dialog is up: they reach the dialog
// only, never the crosshair. (Space and Return are left out: they would
// press the dialog's own buttons.)
[[nodiscard]] inline steps::Steps KeysUnderTheDialog()
{
    using namespace steps;
    return {Key(keys::kLeft), Key(keys::kDown), Key(keys::kRight),    Key(keys::kUp),
            Key(keys::kHome), Key(keys::kEnd),  Key(keys::kPageDown), Key(keys::kPageUp)};
}

// Every key of a keyboard that is not one of the drawing keys, as X
// keysyms: letters, digits, punctuation, editing and function keys and the
// keypad's operators. The locks are left out: they would stay on.
[[nodiscard]] inline std::vector<unsigned> OtherKeys()
{
    std::vector<unsigned> others;
    for (unsigned letter = 'a'; letter <= 'z'; ++letter)
        others.push_back(letter);
    for (unsigned digit = '0'; digit <= '9'; ++digit)
        others.push_back(digit);
    for (const char mark : std::string_view("-=[];'`\\,./"))
        others.push_back(static_cast<unsigned char>(mark));
    constexpr unsigned kF1 = 0xffbe;
    for (unsigned f = 0; f < 12; ++f)
        others.push_back(kF1 + f);
    // BackSpace, Tab, Pause, Escape, Print, Insert, Menu, the keypad's *, +,
    // - and /, Delete.
    for (const unsigned key :
         {0xff08U, 0xff09U, 0xff13U, 0xff1bU, 0xff61U, 0xff63U, 0xff67U, 0xffaaU, 0xffabU, 0xffadU, 0xffafU, 0xffffU})
        others.push_back(key);
    return others;
}

// The keys that draw, each pressed and released.
[[nodiscard]] inline steps::Steps DrawingKeys()
{
    using namespace steps;
    Steps steps;
    for (const unsigned key : {keys::kLeft, keys::kRight, keys::kUp, keys::kDown, keys::kHome, keys::kEnd,
                               keys::kPageUp, keys::kPageDown, keys::kSpace, keys::kReturn, keys::kKeypadEnter})
        steps.push_back(Key(key));
    return steps;
}

// Keys held down, keys that are not the program's, the drawing keys with
// Ctrl, Alt or Super held, and keys in the same breath as presses. Each row
// starts with the drawing window given the focus, the crosshair in the
// middle.
[[nodiscard]] inline std::vector<StepsRow> KeyRows()
{
    using namespace steps;
    const TScreenPoint middle = kCrosshairStart;
    Steps otherKeys = FocusDrawingWindow();
    for (const unsigned key : OtherKeys())
        otherKeys.push_back(Key(key));
    otherKeys.push_back(Key(keys::kSpace));
    Steps withModifiers = FocusDrawingWindow();
    for (unsigned combo = 0; combo < kModifierCombinations; ++combo) {
        if ((combo & (kCtrl | kAlt | kSuper)) == 0)
            continue;
        withModifiers = withModifiers + Steps{HoldKeys(combo)} + DrawingKeys() + Steps{ReleaseKeys()};
    }
    withModifiers.push_back(Key(keys::kSpace));
    constexpr TScreenPoint kPressed{100, 120};
    return {
        {"Space held down sets one point", FocusDrawingWindow() + Steps{HeldKey(keys::kSpace, 30)}, {middle}},
        {"Return held down sets one point", FocusDrawingWindow() + Steps{HeldKey(keys::kReturn, 30)}, {middle}},
        // 10 pixels for each of 25 repeats and more reach the edge.
        {"Shift and an arrow held down run to the edge",
         FocusDrawingWindow() + Steps{HoldKeys(kShift), HeldKey(keys::kRight, 30), ReleaseKeys(), Key(keys::kSpace)},
         {{drawing::kSurfaceSide - 1, middle.y}}},
        {"every other key of the keyboard does nothing", otherKeys, {middle}},
        {"the drawing keys with Ctrl, Alt or Super held do nothing", withModifiers, {middle}},
        {"Space while a button is held on the surface",
         FocusDrawingWindow() + Steps{OnSurface(kPressed), Down(1), Key(keys::kSpace), Up(1)},
         {kPressed, middle}},
        {"a click in the same breath as Space",
         FocusDrawingWindow() + Steps{Key(keys::kSpace), OnSurface(kPressed), Click(), Key(keys::kSpace)},
         {middle, kPressed, middle}},
    };
}

// Points from the keyboard and Exit in the same breath: Exit acts.
[[nodiscard]] inline steps::Steps KeysThenExit()
{
    using namespace steps;
    return FocusDrawingWindow() + KeyedPointsAt(kChain) + Steps{OnPanel(panel::kExit), Click()};
}

} // namespace curvillon::hostile
