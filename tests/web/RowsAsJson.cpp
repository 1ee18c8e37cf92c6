// The hostile tables (support/HostileRows.h), the keyboard's rows
// (support/CrosshairKeys.h), the ordinary points and the program's layout,
// written as one JSON document on standard output, so that the browser suite
// plays the very rows the desktop suites play. tests/web/README.md describes
// the document.

#include "Json.h"

#include "support/CrosshairKeys.h"
#include "support/HostileRows.h"
#include "support/ProgramLayout.h"
#include "support/ScatteredPixels.h"
#include "support/TestPoints.h"

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace curvillon;
using json::Number;
using json::Object;
using json::Quoted;
using steps::Place;
using steps::Step;

// Each row of a table on a line of its own.
constexpr const char* kRowSeparator = ",\n";

// Turns each item into JSON with `write` and joins the results. json::Array neither quotes nor
// escapes, so `write` must return finished JSON; an empty table gives [].
template <typename Items, typename Write>
std::string ArrayOf(const Items& items, Write write, std::string_view separator = ",")
{
    std::vector<std::string> written;
    written.reserve(items.size());
    for (const auto& item : items)
        written.push_back(write(item));
    return json::Array(written, separator);
}

// A point is a pair, not an object, which keeps long lists short: x 3 and y 4 give [3,4].
std::string PointJson(TScreenPoint at)
{
    return '[' + Number(at.x) + ',' + Number(at.y) + ']';
}

std::string PointsJson(const steps::Points& points)
{
    return ArrayOf(points, PointJson);
}

// Unlike the pairs of PointJson, a place in a window's client area is written with its coordinates
// named, as {"x":3,"y":4}.
std::string ClientPointJson(ClientPoint at)
{
    return Object({{"x", Number(at.x)}, {"y", Number(at.y)}});
}

// Number takes a long long, so each color part is written as a decimal number, never as a
// character: pure red is [255,0,0].
std::string ColorJson(Rgb color)
{
    return '[' + Number(color.r) + ',' + Number(color.g) + ',' + Number(color.b) + ']';
}

// These names are part of the document's format: StepJson writes them for moves and for awaited
// focus, so changing one changes what the reader of the document must accept.
const char* OverName(Place::Over over)
{
    switch (over) {
    case Place::Over::Surface:
        return "surface";
    case Place::Over::DrawingWindow:
        return "drawingWindow";
    case Place::Over::Panel:
        return "panel";
    case Place::Over::Screen:
        return "screen";
    }
    // Reached only by a value that is none of the enumerators above; it then counts as a place on
    // the screen.
    return "screen";
}

// Spells a bit mask out as a list of names, so the reader needs no knowledge of the bit values.
// The names come in the order of hostile::kModifiers, and a mask of 0 gives [].
std::string ModifiersJson(unsigned modifiers)
{
    std::vector<std::string> names;
    for (const hostile::NamedModifier& modifier : hostile::kModifiers)
        if ((modifiers & modifier.bit) != 0)
            names.push_back(Quoted(modifier.name));
    return json::Array(names);
}

// Writes a step as an object whose "kind" tells which other fields are there; only those the kind
// uses are written. A move to (10, 20) over the surface gives
// {"kind":"move","over":"surface","x":10,"y":20}. A new kind needs a case here and a matching one
// in the reader.
std::string StepJson(const Step& step)
{
    switch (step.kind) {
    case Step::Kind::Move:
        return Object({{"kind", Quoted("move")},
                       {"over", Quoted(OverName(step.at.over))},
                       {"x", Number(step.at.x)},
                       {"y", Number(step.at.y)}});
    case Step::Kind::Down:
        return Object({{"kind", Quoted("down")}, {"button", Number(step.button)}});
    case Step::Kind::Up:
        return Object({{"kind", Quoted("up")}, {"button", Number(step.button)}});
    case Step::Kind::Click:
        return Object({{"kind", Quoted("click")}, {"button", Number(step.button)}});
    case Step::Kind::HoldKeys:
        return Object({{"kind", Quoted("holdKeys")}, {"modifiers", ModifiersJson(step.modifiers)}});
    case Step::Kind::ReleaseKeys:
        return Object({{"kind", Quoted("releaseKeys")}});
    case Step::Kind::Key:
        return Object({{"kind", Quoted("key")}, {"keysym", Number(step.key)}, {"repeats", Number(step.repeats)}});
    // Only the window matters for focus, so the step's x and y are left out.
    case Step::Kind::AwaitFocus:
        return Object({{"kind", Quoted("awaitFocus")}, {"over", Quoted(OverName(step.at.over))}});
    }
    // A kind not handled above becomes {}, with no "kind" for the reader to go by.
    return Object({});
}

std::string StepsJson(const steps::Steps& steps)
{
    return ArrayOf(steps, StepJson);
}

// Writes the steps to play beside the points they should leave; `pairs` travels with the row as a
// flag of its own.
std::string StepsRowJson(const hostile::StepsRow& row)
{
    return Object({{"name", Quoted(row.name)},
                   {"steps", StepsJson(row.steps)},
                   {"points", PointsJson(row.points)},
                   {"pairs", json::Boolean(row.pairs)}});
}

// Only the rows are put on separate lines; the steps and points inside a row use the plain comma,
// so one row stays on one line.
std::string StepsRowsJson(const std::vector<hostile::StepsRow>& rows)
{
    return ArrayOf(rows, StepsRowJson, kRowSeparator);
}

// Goes through StepsRowJson so that keyed rows have the same shape as the other step tables. The
// row has no `pairs` to give, so that field keeps the default it has in StepsRow.
std::string KeyedRowJson(const steps::KeyedRow& row)
{
    return StepsRowJson({row.name, row.steps, row.points});
}

// Has no "points" field, unlike the rows of StepsRowJson, so the reader can't treat the two tables
// alike.
std::string ClearRowJson(const hostile::ClearRow& row)
{
    return Object({{"name", Quoted(row.name)}, {"steps", StepsJson(row.steps)}, {"pairs", json::Boolean(row.pairs)}});
}

// Looks the button up in the table of named buttons. One missing from that table gives an empty
// string, which TapRowJson would write as "", so every button used in a tap row has to be listed
// there.
std::string PanelButtonName(hostile::PanelButton button)
{
    for (const hostile::NamedPanelButton& named : hostile::kPanelButtons)
        if (named.button == button)
            return named.name;
    return {};
}

// Steps() and Shown() are worked out by the row itself and only their results are written, so the
// reader need not repeat that reasoning. "drawn" and "shown" are separate lists and may not be
// swapped.
std::string TapRowJson(const hostile::TapRow& row)
{
    return Object({{"name", Quoted(row.name)},
                   {"steps", StepsJson(row.Steps())},
                   {"drawn", PointsJson(row.drawn)},
                   {"shown", PointsJson(row.Shown())},
                   {"tapped", ArrayOf(row.tapped, [](hostile::PanelButton b) { return Quoted(PanelButtonName(b)); })}});
}

// A burst is given as bare places to press, not as steps: the reader has to turn each point into a
// press itself.
std::string BurstRowJson(const hostile::BurstRow& row)
{
    return Object(
        {{"name", Quoted(row.name)}, {"presses", PointsJson(row.presses)}, {"pairs", json::Boolean(row.pairs)}});
}

// These rows carry no expected points or buttons, only what to play.
std::string PanelRowJson(const hostile::PanelRow& row)
{
    return Object({{"name", Quoted(row.name)}, {"steps", StepsJson(row.steps)}});
}

// The X suite presses the edges at the drawing window's place on the screen;
// here the window is put at (0, 0), so each "screen" place is in pixels from
// the client area's top-left, as `screenFrom` says.
std::string EdgesRowJson(const hostile::EdgesRow& row)
{
    // The clicks are computed from the window's origin. With the origin at (0, 0) adding it
    // changes nothing, so the reader must add the real place of its drawing window to each
    // "screen" coordinate.
    const hostile::StepsRow clicks = hostile::EdgeCrossingClicks(row, {0, 0});
    return Object({{"name", Quoted(clicks.name)},
                   {"steps", StepsJson(hostile::BorderCornerClicks() + clicks.steps)},
                   {"points", PointsJson(clicks.points)},
                   {"screenFrom", Quoted("drawingWindow")}});
}

std::string ColorRoundJson(const hostile::ColorRound& round)
{
    // A null htmlBefore marks a round with no earlier color. It decides for both "before" fields,
    // so colorBefore is not read in that case.
    const bool before = round.htmlBefore != nullptr;
    // The four spots are drawn from the round's seed here, so the reader gets fixed pixels and
    // needs no generator of its own. Both "before" fields are written in every round, as null
    // where there is none, so that the keys are the same throughout.
    return Object({{"name", Quoted(round.name)},
                   {"cancel", Quoted(round.cancel == hostile::Cancel::ByEscape ? "escape" : "closingTheDialog")},
                   {"html", Quoted(round.html)},
                   {"color", ColorJson(round.color)},
                   {"spots", PointsJson(ScatteredPixels(4, round.seed))},
                   {"htmlBefore", before ? Quoted(round.htmlBefore) : "null"},
                   {"colorBefore", before ? ColorJson(round.colorBefore) : "null"}});
}

// Passes on the sizes, places, captions and titles from the program's own constants, so a change
// of layout reaches the reader without a second copy to keep in step.
std::string LayoutJson()
{
    const ClientRect swatch = panel::kSwatch;
    return Object({{"panel", Object({{"width", Number(panel::kWidth)},
                                     {"height", Number(panel::kHeight)},
                                     {"clear", ClientPointJson(panel::kClear)},
                                     {"exit", ClientPointJson(panel::kExit)},
                                     {"curveColor", ClientPointJson(panel::kCurveColor)},
                                     {"emptySpot", ClientPointJson(panel::kEmptySpot)},
                                     {"swatch", Object({{"x", Number(swatch.x)},
                                                        {"y", Number(swatch.y)},
                                                        {"width", Number(swatch.width)},
                                                        {"height", Number(swatch.height)}})},
                                     {"swatchName", Quoted(panel::kSwatchName)},
                                     {"captions", Object({{"clear", Quoted(panel::kClearCaption)},
                                                          {"exit", Quoted(panel::kExitCaption)},
                                                          {"curveColor", Quoted(panel::kCurveColorCaption)}})},
                                     {"title", Quoted(kPanelTitle)}})},
                   {"drawing", Object({{"surfaceOffset", Number(drawing::kSurfaceOffset)},
                                       {"surfaceSide", Number(drawing::kSurfaceSide)},
                                       {"windowSide", Number(drawing::kWindowSide)},
                                       {"surfaceName", Quoted(drawing::kSurfaceName)},
                                       {"title", Quoted(kDrawingTitle)}})}});
}

std::string NamedButtonJson(const hostile::NamedButton& named)
{
    return Object({{"name", Quoted(named.name)}, {"button", Number(named.button)}});
}

// Also used for buttonsUnderModifiers, so a press with a button has one shape,
// {"at":[3,4],"button":1}, wherever it appears.
std::string PressWithJson(const hostile::PressWith& press)
{
    return Object({{"at", PointJson(press.at)}, {"button", Number(press.button)}});
}

std::string ReleaseRowJson(const hostile::ReleaseRow& row)
{
    // The row is expanded into its full steps here, so the reader plays it like any other list of
    // steps.
    return Object({{"name", Quoted(row.name)}, {"steps", StepsJson(hostile::PressedAndReleasedOff(row))}});
}

// Every button X delivers, under every combination of the four modifiers,
// each at its own scattered pixel, as the X suite presses them
// (tests/e2e/ButtonsTest.cpp): the pointer's buttons, then the wheel's.
std::string ButtonsUnderModifiersJson()
{
    // Both kinds of button go into one flat list, because the presses below pair button i with
    // spot i.
    std::vector<unsigned> buttons;
    buttons.reserve(hostile::kPointerButtons.size() + hostile::kWheelButtons.size());
    for (const hostile::NamedButton& named : hostile::kPointerButtons)
        buttons.push_back(named.button);
    buttons.insert(buttons.end(), hostile::kWheelButtons.begin(), hostile::kWheelButtons.end());
    constexpr std::uint64_t kFirstSeed = 1;
    std::vector<std::string> combinations;
    // The counter doubles as the modifier mask: ModifiersJson tests its bits directly. Every
    // combination is met only while the modifiers' bits are the lowest ones, with no gaps;
    // combination 0 is the presses with no modifier held.
    for (unsigned combo = 0; combo < hostile::kModifierCombinations; ++combo) {
        // Each combination has a seed of its own, 1 for combination 0 and 4 for combination 3, so
        // the places differ from one to the next but are the same in each run. One spot is asked
        // for per button, which keeps buttons[i] in range below.
        const steps::Points spots = ScatteredPixels(buttons.size(), kFirstSeed + combo);
        std::vector<std::string> presses;
        for (std::size_t i = 0; i < spots.size(); ++i)
            presses.push_back(PressWithJson({spots[i], buttons[i]}));
        combinations.push_back(Object({{"modifiers", ModifiersJson(combo)}, {"presses", json::Array(presses)}}));
    }
    return json::Array(combinations, kRowSeparator);
}

// The keyboard alone, as the X suite plays it (ProgramTest.cpp): the chain's
// first segment set with keys from the drawing window given the focus, then
// its last two points from where the crosshair was left.
std::string KeyboardAloneJson()
{
    using namespace steps;
    // The chain is split by index: points 0 to 3 are keyed after the focus is given, then 4 and 5.
    // The second part names kChain[3] as its start because the first part leaves the crosshair
    // there, so "lastTwo" is right only when played after "firstFour". The chain must hold at
    // least six points.
    return Object({{"firstFour", StepsJson(FocusDrawingWindow() + KeyedPointsAt(FirstOf(kChain, 4)))},
                   {"lastTwo", StepsJson(KeyedPointsAt({kChain[4], kChain[5]}, kChain[3]))}});
}

// Gathers the tables under the names the reader looks them up by. The values are not all alike:
// most are arrays of rows, some are a single list of steps, and keyboardAlone is an object with
// two lists.
std::string TablesJson()
{
    constexpr std::string_view kTableSeparator = ",\n";
    // Rows built by a function and rows kept as constants are written the same way, since ArrayOf
    // takes any container with a size and a range. A new table needs its line here to reach the
    // document.
    return Object({{"heldButton", StepsRowsJson(hostile::HeldButtonRows())},
                   {"acrossWindows", StepsRowsJson(hostile::AcrossWindowsRows())},
                   {"closeInTime", StepsRowsJson(hostile::CloseInTimeRows())},
                   {"keys", StepsRowsJson(hostile::KeyRows())},
                   {"keyedDrawing", ArrayOf(steps::KeyedDrawingRows(), KeyedRowJson, kRowSeparator)},
                   {"clear", ArrayOf(hostile::ClearRows(), ClearRowJson, kRowSeparator)},
                   {"taps", ArrayOf(hostile::TapRows(), TapRowJson, kRowSeparator)},
                   {"bursts", ArrayOf(hostile::BurstRows(), BurstRowJson, kRowSeparator)},
                   {"releasedOffTheButton", ArrayOf(hostile::kReleasedOffTheButton, ReleaseRowJson, kRowSeparator)},
                   {"offTheButtons", ArrayOf(hostile::OffTheButtonsRows(), PanelRowJson, kRowSeparator)},
                   {"edges", ArrayOf(hostile::kEdges, EdgesRowJson, kRowSeparator)},
                   {"colorRounds", ArrayOf(hostile::kColorRounds, ColorRoundJson, kRowSeparator)},
                   {"underTheDialog", ArrayOf(hostile::kUnderTheDialog, PressWithJson)},
                   {"keysUnderTheDialog", StepsJson(hostile::KeysUnderTheDialog())},
                   {"buttonsUnderModifiers", ButtonsUnderModifiersJson()},
                   {"exitDraggedOffAndBackOn", StepsJson(hostile::kExitDraggedOffAndBackOn)},
                   {"burstThenExit", StepsJson(hostile::BurstThenExit())},
                   {"keysThenExit", StepsJson(hostile::KeysThenExit())},
                   {"keyboardAlone", KeyboardAloneJson()}},
                  kTableSeparator);
}

} // namespace

// Takes no arguments and reads no input; the whole document comes from the tables compiled in.
int main()
{
    // The document is built as one string before the first byte is written. Pointer buttons are
    // objects with a name and a number, while wheel buttons are bare numbers.
    std::cout << Object({{"layout", LayoutJson()},
                         {"startupCurveColor", ColorJson(kStartupCurveColor)},
                         {"crosshairStart", PointJson(steps::kCrosshairStart)},
                         {"points", Object({{"chain", PointsJson(kChain)},
                                            {"tail", PointsJson(kTail)},
                                            {"fresh", PointsJson(kFresh)},
                                            {"afterBurst", PointsJson(hostile::kAfterBurst)}})},
                         {"pointerButtons", ArrayOf(hostile::kPointerButtons, NamedButtonJson)},
                         {"wheelButtons", ArrayOf(hostile::kWheelButtons, [](unsigned b) { return Number(b); })},
                         {"tables", TablesJson()}},
                        ",\n")
              << '\n';
    // Output may still sit in the buffer, where a failed write does not show. Flushing first lets
    // the stream's state below tell a full disk or a closed pipe, so a cut-off document does not
    // end with exit code 0.
    std::cout.flush();
    return std::cout ? 0 : 1;
}
