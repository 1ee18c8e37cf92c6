#pragma once

// Input a careless or hostile user could give the program, written once for
// both suites that play it: the widget suite (tests/ui/HostileInputTest.cpp,
// through a simulated hand) and the X suite (tests/e2e, through the real X
// server). Each turns a row into its own gestures and makes the same checks,
// so the simulation is only ever asked what real X is asked. A new case goes
// into one of these tables and both suites run it.
//
// Plain data, no Qt and no X; the steps are those of support/HandSteps.h.

#include "core/raster/RasterSurface.h"
#include "support/HandSteps.h"
#include "support/ProgramLayout.h"
#include "support/ScatteredPixels.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace curvillon::hostile {

// The steps' words, here and for the suites that read these rows.
using steps::Click;
using steps::ClicksAt;
using steps::Down;
using steps::FirstOf;
using steps::HoldKeys;
using steps::Joined;
using steps::kAlt;
using steps::kCtrl;
using steps::kShift;
using steps::kSuper;
using steps::OnDrawingWindow;
using steps::OnPanel;
using steps::OnScreen;
using steps::OnSurface;
using steps::OntoPanelButton;
using steps::Place;
using steps::Points;
using steps::ReleaseKeys;
using steps::Step;
using steps::Steps;
using steps::Up;
using steps::operator+;

// Six points: a segment, its continuation, and the crosses.
inline const Points kChain{{60, 300}, {110, 90}, {220, 120}, {260, 260}, {330, 420}, {450, 380}};

// Three presses far from any row's own: whatever a row did to the chain, one
// point more or less changes which of these the last segment is built from.
inline const Points kTail{{420, 40}, {470, 250}, {380, 470}};

// Four points that start a fresh chain after a Clear.
inline const Points kFresh{{400, 100}, {300, 50}, {150, 200}, {40, 450}};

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
    {"shift", kShift},
    {"ctrl", kCtrl},
    {"alt", kAlt},
    {"super", kSuper},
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
    Steps steps;
    Points points;
    bool pairs = false;
};

// A second button pressed while the first is held: while any button is held
// X gives every press and the release to the window that took the first.
[[nodiscard]] inline std::vector<StepsRow> HeldButtonRows()
{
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
    Steps steps; // ending with the Clear
    bool pairs = false;
};

[[nodiscard]] inline std::vector<ClearRow> ClearRows()
{
    std::vector<ClearRow> rows;
    for (std::size_t points = 0; points <= 8; ++points)
        rows.push_back(
            {"Clear after " + std::to_string(points) + " point(s)",
             ClicksAt(ScatteredPixels(points, 7 + points)) + Steps{OntoPanelButton(panel::kClear), Click()}});
    rows.push_back({"Clear double clicked mid-segment",
                    ClicksAt(FirstOf(kChain, 2)) + Steps{OntoPanelButton(panel::kClear), Click(), Click()}, true});
    Steps pointAndClear;
    for (const TScreenPoint at : ScatteredPixels(50, 99))
        pointAndClear = pointAndClear + Steps{OnSurface(at), Click(), OntoPanelButton(panel::kClear), Click()};
    rows.push_back({"50 times a point and Clear, as fast as they go", pointAndClear});
    return rows;
}

// 500 presses as fast as they come; after them, a Clear and these points
// must show the program still takes input.
inline constexpr std::size_t kBurstPresses = 500;
inline const Points kScatteredBurst = ScatteredPixels(kBurstPresses, 2024);

struct BurstRow {
    const char* name;
    Points presses;
    bool pairs = false;
};

[[nodiscard]] inline std::vector<BurstRow> BurstRows()
{
    Points walk;
    for (int i = 0; i < static_cast<int>(kBurstPresses); ++i)
        walk.push_back({20 + 3 * (i % 150), 40 + 120 * (i / 150) + 2 * (i % 7)});
    return {
        {"500 scattered presses", kScatteredBurst, false},
        {"500 presses, each 3 pixels from the one before", walk, true},
    };
}

inline const Points kAfterBurst = Joined(kTail, {{60, 300}});

// Exit in the same breath as the scattered burst, pressed with this button.
inline constexpr unsigned kBurstBeforeExitButton = 3;

// A control panel button acts only when released over itself.
struct ReleaseRow {
    const char* name;
    ClientPoint pressed;
    Step releasedOver; // a move
};

inline const std::array<ReleaseRow, 3> kReleasedOffTheButton{{
    {"Exit, released on the panel beside it", panel::kExit, OnPanel(panel::kEmptySpot)},
    {"Clear, released on the surface", panel::kClear, OnSurface(300, 300)},
    {"Curve Color, released off both windows", panel::kCurveColor, OnScreen(900, 700)},
}};

// Exit pressed, dragged off itself and back on, released: it acts.
inline const Steps kExitDraggedOffAndBackOn{OnPanel(panel::kExit), Down(1), OnPanel(panel::kEmptySpot),
                                            OnPanel({panel::kExit.x + 1, panel::kExit.y + 1}), Up(1)};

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

} // namespace curvillon::hostile
