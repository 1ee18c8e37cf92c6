/*
 * Reads an application's accessible objects through libatspi into plain nodes that hold no library
 * object, so they can be walked and printed after the connection is done with. ReadApplication
 * drains pending events, finds the application among the desktop's children and hands it to
 * Snapshot, which recurses downwards and notes faults in the node whose child caused them. Lines,
 * Walk and AllFaults then work on that copy alone. A failed read does not stop the walk: it gives
 * an empty string, no children or a fault.
 */
#include "AccessibleTree.h"

#include <atspi/atspi.h>
#include <gio/gio.h>

#include <memory>

namespace curvillon::a11y {

namespace {

// Owners of what GLib hands over.
struct ObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T>
using Owned = std::unique_ptr<T, ObjectUnref>;

struct ErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};

// A string libatspi returns, owned by the caller; empty on an error.
std::string Taken(gchar* text, GError* error)
{
    // Both are owned before the test, so the text and the error are freed on either path; a null
    // pointer is held without calling its deleter.
    const std::unique_ptr<GError, ErrorFree> ownedError(error);
    const std::unique_ptr<gchar, decltype(&g_free)> owned(text, &g_free);
    return text != nullptr && error == nullptr ? std::string(text) : std::string();
}

std::string RoleName(AtspiAccessible* accessible)
{
    GError* error = nullptr;
    gchar* text = atspi_accessible_get_role_name(accessible, &error);
    return Taken(text, error);
}

std::string Name(AtspiAccessible* accessible)
{
    GError* error = nullptr;
    gchar* text = atspi_accessible_get_name(accessible, &error);
    return Taken(text, error);
}

std::string Description(AtspiAccessible* accessible)
{
    GError* error = nullptr;
    gchar* text = atspi_accessible_get_description(accessible, &error);
    return Taken(text, error);
}

int ChildCount(AtspiAccessible* accessible)
{
    GError* error = nullptr;
    const gint count = atspi_accessible_get_child_count(accessible, &error);
    const std::unique_ptr<GError, ErrorFree> ownedError(error);
    // An object whose count cannot be read looks like a leaf: Snapshot adds no fault for it.
    return error == nullptr ? count : 0;
}

Owned<AtspiAccessible> ChildAt(AtspiAccessible* accessible, int index)
{
    GError* error = nullptr;
    Owned<AtspiAccessible> child(atspi_accessible_get_child_at_index(accessible, index, &error));
    const std::unique_ptr<GError, ErrorFree> ownedError(error);
    // The move is needed because a unique_ptr cannot be copied into the result. On an error the
    // child, if there is one, is released here.
    return error == nullptr ? std::move(child) : nullptr;
}

// The child names `parent` as its parent, at `index`.
bool LeadsBack(AtspiAccessible* child, AtspiAccessible* parent, int index)
{
    GError* error = nullptr;
    const Owned<AtspiAccessible> named(atspi_accessible_get_parent(child, &error));
    const std::unique_ptr<GError, ErrorFree> parentError(error);
    // Parents are compared as pointers, not by role or name, so a different object that merely
    // looks alike does not pass. An error on either question counts as not leading back.
    if (error != nullptr || named.get() != parent)
        return false;
    GError* indexError = nullptr;
    const gint found = atspi_accessible_get_index_in_parent(child, &indexError);
    const std::unique_ptr<GError, ErrorFree> ownedIndexError(indexError);
    return indexError == nullptr && found == index;
}

AccessibleNode Snapshot(AtspiAccessible* accessible)
{
    // The two empty braces are the children and the faults, in the order the struct declares them;
    // both are filled below.
    AccessibleNode node{RoleName(accessible), Name(accessible), Description(accessible), {}, {}};
    const int count = ChildCount(accessible);
    for (int index = 0; index < count; ++index) {
        const Owned<AtspiAccessible> child = ChildAt(accessible, index);
        if (!child) {
            node.faults.push_back("child " + std::to_string(index) + " of " + node.role + " \"" + node.name +
                                  "\" cannot be read");
            // The unreadable child leaves no placeholder, so later positions in node.children can
            // be lower than the index on the bus: if child 1 of 3 fails, child 2 is stored at
            // position 1.
            continue;
        }
        if (!LeadsBack(child.get(), accessible, index))
            node.faults.push_back(RoleName(child.get()) + " \"" + Name(child.get()) +
                                  "\" does not lead back to its parent " + node.role + " \"" + node.name +
                                  "\" at index " + std::to_string(index));
        // A child that does not lead back is still read with all below it, so one fault does not
        // hide others deeper down.
        node.children.push_back(Snapshot(child.get()));
    }
    return node;
}

void AddLines(const AccessibleNode& node, int depth, std::vector<std::string>& lines)
{
    // Two spaces for each level: a button "OK" described as "Closes" at depth 2 gives four spaces,
    // then push button "OK" (Closes).
    std::string line = std::string(static_cast<std::size_t>(2 * depth), ' ') + node.role + " \"" + node.name + "\"";
    if (!node.description.empty())
        line += " (" + node.description + ")";
    lines.push_back(std::move(line));
    for (const AccessibleNode& child : node.children)
        AddLines(child, depth + 1, lines);
}

} // namespace

std::vector<std::string> AccessibleNode::Lines() const
{
    std::vector<std::string> lines;
    AddLines(*this, 0, lines);
    return lines;
}

std::vector<const AccessibleNode*> AccessibleNode::Walk() const
{
    // The pointers lead into this node and its children vectors, so they hold only while the tree
    // lives and is not changed or moved.
    std::vector<const AccessibleNode*> nodes{this};
    for (const AccessibleNode& child : children) {
        const std::vector<const AccessibleNode*> below = child.Walk();
        nodes.insert(nodes.end(), below.begin(), below.end());
    }
    return nodes;
}

std::vector<std::string> AccessibleNode::AllFaults() const
{
    std::vector<std::string> all;
    // Follows Walk's order, so a parent's faults come before those of its children.
    for (const AccessibleNode* node : Walk())
        all.insert(all.end(), node->faults.begin(), node->faults.end());
    return all;
}

bool SessionBusNameHasOwner(const std::string& name)
{
    GError* error = nullptr;
    const Owned<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error));
    const std::unique_ptr<GError, ErrorFree> busError(error);
    if (!bus)
        return false;
    GError* callError = nullptr;
    // The call takes over the floating arguments, so they are not released here. The timeout of -1
    // means the D-Bus default, and the call blocks until then at most.
    GVariant* reply = g_dbus_connection_call_sync(
        bus.get(), "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
        g_variant_new("(s)", name.c_str()), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &callError);
    const std::unique_ptr<GError, ErrorFree> ownedCallError(callError);
    // No reply means the call failed, which is reported like a name without an owner.
    if (reply == nullptr)
        return false;
    gboolean owned = FALSE;
    g_variant_get(reply, "(b)", &owned);
    g_variant_unref(reply);
    return owned != FALSE;
}

std::optional<AccessibleNode> ReadApplication(const std::string& name)
{
    // Runs once in the process and the result is kept: after a failure every later call returns
    // nothing without trying again.
    static const bool initialised = atspi_init() >= 0;
    if (!initialised)
        return std::nullopt;
    // What the bus has sent meanwhile (the tree's changes among it).
    while (g_main_context_iteration(nullptr, FALSE) != FALSE) {
    }
    const Owned<AtspiAccessible> desktop(atspi_get_desktop(0));
    if (!desktop)
        return std::nullopt;
    // libatspi keeps what it has read. Without this the child list could be the one from an
    // earlier call, lacking an application started since.
    atspi_accessible_clear_cache(desktop.get());
    const int count = ChildCount(desktop.get());
    for (int index = 0; index < count; ++index) {
        const Owned<AtspiAccessible> application = ChildAt(desktop.get(), index);
        // An unreadable entry is passed over, not treated as the end, and the first application
        // with the name wins if several share it.
        if (!application || Name(application.get()) != name)
            continue;
        // Must come before Snapshot, which would otherwise mix remembered values with fresh ones.
        atspi_accessible_clear_cache(application.get());
        return Snapshot(application.get());
    }
    return std::nullopt;
}

} // namespace curvillon::a11y
