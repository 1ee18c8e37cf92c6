#pragma once

// A program's accessible objects as a screen reader reads them over AT-SPI
// (libatspi), taken as a snapshot, so that the checks and the printout see
// the same tree.

#include <optional>
#include <string>
#include <vector>

namespace curvillon::a11y {

struct AccessibleNode {
    std::string role; // as a screen reader speaks it: "push button", "frame"
    std::string name;
    std::string description;
    std::vector<AccessibleNode> children;
    // What could not be read, or does not lead back from a child to this
    // object as its parent at the index it was found at: a screen reader
    // walks up as well as down.
    std::vector<std::string> faults;

    // The tree, one object a line, indented by depth: role, name in
    // quotes, description in brackets.
    [[nodiscard]] std::vector<std::string> Lines() const;
    // This object and everything below it, depth first.
    [[nodiscard]] std::vector<const AccessibleNode*> Walk() const;
    // The faults of the whole tree.
    [[nodiscard]] std::vector<std::string> AllFaults() const;
};

// Whether a name on the D-Bus session bus has an owner (the accessibility
// bus's launcher owns org.a11y.Bus once the bus is up); false if the
// session bus cannot be reached.
[[nodiscard]] bool SessionBusNameHasOwner(const std::string& name);

// The tree of the application of that name on the accessibility bus, read
// afresh; nothing if no such application is there.
[[nodiscard]] std::optional<AccessibleNode> ReadApplication(const std::string& name);

} // namespace curvillon::a11y
