// What Orca, a real screen reader, says as a user goes through the program
// with the keyboard (OrcaSession.h says where it runs and how its words are
// read).

#include <gtest/gtest.h>

#include "AccessibleTree.h"
#include "OrcaSession.h"
#include "Patience.h"
#include "WindowSearch.h"
#include "support/ProgramLayout.h"

#include <X11/keysym.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace curvillon::a11y {
namespace {

// In order, from the drawing window active: each window as it becomes
// active, and every control as the keyboard reaches it. The swatch takes no
// focus; Orca's flat review (keypad 8: the current line) reads it beside the
// button it belongs to. Orca takes a window made active right after a key it
// kept for itself (as keypad 8) for a side effect of that key and says
// nothing, so a key the program gets (Tab) comes between. The drawing
// surface has the focus when its window is active, with the keyboard's
// crosshair in the middle (250, 250); the crosshair's steps follow.
const std::vector<Step>& Steps()
{
    static const std::vector<Step> steps = WithCrosshairSteps({
        {"the control panel becomes active",
         Activate{kPanelTitle},
         {Titled(kPanelTitle), Button(panel::kClearCaption)}},
        {"Tab from Clear", Press{XK_Tab}, {Button(panel::kExitCaption)}},
        {"Tab from Exit", Press{XK_Tab}, {Button(panel::kCurveColorCaption)}},
        {"flat review of the current line (keypad 8)", Press{XK_KP_Up}, {Words(panel::kSwatchName)}},
        {"Tab from Curve Color, round to the first button", Press{XK_Tab}, {Button(panel::kClearCaption)}},
        {"the drawing window becomes active",
         Activate{kDrawingTitle},
         {Titled(kDrawingTitle), {drawing::kSurfaceName, {"canvas"}}, Words("x 250, y 250, next point 1 of 4")}},
    });
    return steps;
}

class OrcaSpeech : public OrcaSession {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OrcaSession::SetUp());
        ASSERT_NO_FATAL_FAILURE(StartProgram(Private()));
        for (const char* title : {kPanelTitle, kDrawingTitle}) {
            std::string why;
            const std::optional<Window> found = e2e::WaitForWindowTitled(
                x_, title, e2e::Patience(e2e::kScreenReaderStartFactor), [this] { return Trouble().empty(); }, why);
            ASSERT_TRUE(found) << why << Trouble();
            windows_[title] = *found;
        }
        ASSERT_NO_FATAL_FAILURE(Settle());
    }

    [[nodiscard]] std::string Trouble() override
    {
        std::string trouble = OrcaSession::Trouble();
        if (trouble.empty() && program_)
            trouble = Ended(*program_, "the program");
        return trouble;
    }

    [[nodiscard]] std::string Printed() const override { return program_->Output(); }

    // From the program's start to a known state: the drawing window active,
    // and Orca's last word about a window about it. The program is first
    // waited for on the accessibility bus, then both windows are made active
    // in turn, so that Orca hears of both whatever it heard while the
    // program started.
    void Settle()
    {
        const std::string name = ProgramName();
        const e2e::Waited<bool> onBus = e2e::WaitFor(
            "both windows of \"" + name + "\" on the accessibility bus", e2e::Patience(e2e::kScreenReaderStartFactor),
            [&] {
                const std::optional<AccessibleNode> tree = ReadApplication(name);
                const auto has = [&](const char* title) {
                    return std::ranges::any_of(tree->children,
                                               [title](const AccessibleNode& child) { return child.name == title; });
                };
                return tree && has(kPanelTitle) && has(kDrawingTitle) ? std::optional(true) : std::nullopt;
            },
            [this] { return Trouble(); });
        ASSERT_TRUE(onBus.value) << onBus.why;

        std::string why;
        MakeActive(kPanelTitle, why);
        ASSERT_EQ(why, "");
        MakeActive(kDrawingTitle, why);
        ASSERT_EQ(why, "");
        const auto lastWindowSaid = [this]() -> std::optional<bool> {
            const std::vector<std::string> utterances = ReadUtterances(speechLog_);
            for (auto said = utterances.rbegin(); said != utterances.rend(); ++said) {
                if (Says(*said, Titled(kDrawingTitle)))
                    return true;
                if (Says(*said, Titled(kPanelTitle)))
                    return std::nullopt;
            }
            return std::nullopt;
        };
        const e2e::Waited<bool> settled =
            e2e::WaitFor("Orca to name the drawing window last", e2e::Patience(e2e::kScreenReaderStartFactor),
                         lastWindowSaid, [this] { return Trouble(); });
        ASSERT_TRUE(settled.value) << settled.why << "\nOrca said:\n" << Listed(ReadUtterances(speechLog_), 0);
    }
};

TEST_F(OrcaSpeech, KeyboardTour)
{
    Tour(Steps());
}

} // namespace
} // namespace curvillon::a11y
