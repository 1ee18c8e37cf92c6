// What a screen reader finds of the real program, read from outside over
// AT-SPI. The test program runs on an X display of its own (scripts/lib/with-xvfb)
// in a private D-Bus session (dbus-run-session); each case starts an
// accessibility bus there and the program with Qt's accessibility on.

#include <gtest/gtest.h>

#include "AccessibleTree.h"
#include "Patience.h"
#include "ScreenReaderSession.h"
#include "support/ProgramLayout.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace curvillon::a11y {
namespace {

// The program's two windows, as frames named by their titles, in the order
// they were made.
void CheckWindows(const AccessibleNode& tree, std::vector<std::string>& missing)
{
    std::vector<std::pair<std::string, std::string>> windows;
    std::string found;
    for (const AccessibleNode& child : tree.children) {
        windows.emplace_back(child.role, child.name);
        found += (found.empty() ? "" : ", ") + child.role + " \"" + child.name + "\"";
    }
    const std::vector<std::pair<std::string, std::string>> wanted{{"frame", kPanelTitle}, {"frame", kDrawingTitle}};
    if (windows != wanted)
        missing.push_back("the windows are [" + found + "], not the frames \"" + kPanelTitle + "\" and \"" +
                          kDrawingTitle + "\"");
}

void CheckPanel(const AccessibleNode& panel, std::vector<std::string>& missing)
{
    std::set<std::string> buttons;
    for (const AccessibleNode* node : panel.Walk())
        if (node->role == "push button")
            buttons.insert(node->name);
    for (const char* caption : {panel::kClearCaption, panel::kExitCaption, panel::kCurveColorCaption})
        if (!buttons.contains(caption))
            missing.push_back(std::string("no push button \"") + caption + "\" in the control panel");
}

void CheckDrawing(const AccessibleNode& drawing, std::vector<std::string>& missing)
{
    // The border panel may be there only with a name: an unnamed object is
    // read out as nothing but its role.
    std::vector<const AccessibleNode*> surfaces;
    for (const AccessibleNode* node : drawing.Walk()) {
        if (node->name.empty())
            missing.push_back("an unnamed " + node->role + " in the drawing window");
        if (node->name == drawing::kSurfaceName)
            surfaces.push_back(node);
    }
    if (surfaces.size() != 1)
        missing.push_back(std::to_string(surfaces.size()) + " objects named \"" + drawing::kSurfaceName +
                          "\" in the drawing window, not one");
    else if (surfaces.front()->description.empty())
        missing.push_back("the drawing surface has no description");
}

// What a screen reader user needs to find; what is missing.
std::vector<std::string> Missing(const AccessibleNode& tree)
{
    std::vector<std::string> missing = tree.AllFaults();
    CheckWindows(tree, missing);
    for (const AccessibleNode& child : tree.children) {
        if (child.name == kPanelTitle)
            CheckPanel(child, missing);
        else if (child.name == kDrawingTitle)
            CheckDrawing(child, missing);
    }
    return missing;
}

class ScreenReader : public ScreenReaderSession {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ScreenReaderSession::SetUp());
        ASSERT_NO_FATAL_FAILURE(StartProgram({}));
    }
};

// The two windows, the panel's buttons and the drawing surface, each named
// and described as a screen reader user needs, every object reachable both
// ways.
TEST_F(ScreenReader, Tree)
{
    const std::string name = ProgramName();
    // The tree grows while the program starts: it is read until it holds all
    // that is checked, or until the deadline, and the last reading judged.
    std::optional<AccessibleNode> last;
    const e2e::Waited<AccessibleNode> complete = e2e::WaitFor(
        "the whole tree of \"" + name + "\" on the accessibility bus", e2e::Patience(e2e::kScreenReaderStartFactor),
        [&]() -> std::optional<AccessibleNode> {
            last = ReadApplication(name);
            return last && Missing(*last).empty() ? last : std::nullopt;
        },
        [this] { return Ended(*program_, "the program"); });
    ASSERT_EQ(Ended(*program_, "the program"), "");
    ASSERT_TRUE(last) << complete.why;

    std::cout << "What a screen reader finds:\n";
    for (const std::string& line : last->Lines())
        std::cout << "  " << line << '\n';
    for (const std::string& missing : Missing(*last))
        ADD_FAILURE() << missing;
}

} // namespace
} // namespace curvillon::a11y
