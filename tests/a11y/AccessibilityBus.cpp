/*
 * Launches the accessibility bus at once and returns its process only when the name org.a11y.Bus
 * has an owner on the session bus.
 */
#include "AccessibilityBus.h"

#include "AccessibleTree.h"
#include "Patience.h"

#include <optional>

namespace curvillon::a11y {

std::unique_ptr<e2e::ProgramProcess> StartAccessibilityBus(const std::filesystem::path& scratch,
                                                           std::chrono::milliseconds patience, std::string& why)
{
    e2e::ProgramProcess::Options options;
    options.arguments = {"--launch-immediately", "--a11y=1"};
    options.log = "bus-launcher.log";
    auto launcher = std::make_unique<e2e::ProgramProcess>(CURVILLON_ATSPI_BUS_LAUNCHER, options, scratch);
    // While the launcher runs the last callback gives an empty string; once it has ended, a text
    // with its output, so a failed start can be told from a slow one.
    const e2e::Waited<bool> bus = e2e::WaitFor(
        "the accessibility bus (org.a11y.Bus)", patience,
        [] { return SessionBusNameHasOwner("org.a11y.Bus") ? std::optional(true) : std::nullopt; },
        [&launcher] { return launcher->Running() ? "" : "the launcher ended:\n" + launcher->Output(); });
    if (!bus.value) {
        why = bus.why;
        return nullptr;
    }
    return launcher;
}

} // namespace curvillon::a11y
