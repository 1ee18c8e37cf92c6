/*
 * Searches the X window tree by live queries, so a window can vanish between two steps of a
 * search. Property and tree queries therefore clear lastXError first and test it afterwards, and a
 * failed one reads as no result. Both title searches share one recursive walk from the root, and
 * the waiting search repeats the viewable one through WaitFor. Client geometry depends on the
 * shared WindowFrame, which has to be set before places are read.
 */
#include "WindowSearch.h"

#include "WindowFrame.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include "Patience.h"

#include <cstddef>
#include <utility>

namespace curvillon::e2e {

namespace {

// A text property of the window, whatever its encoding (the titles sought are
// ASCII, the same bytes in all of them); nothing if it is missing.
std::optional<std::string> TextProperty(const XConnection& x, Window window, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long bytesAfter = 0;
    unsigned char* data = nullptr;
    lastXError = 0;
    // The length is in 32-bit units, so at most 4096 bytes of the property are read.
    const int status = XGetWindowProperty(x.Get(), window, property, 0, 1024, False, AnyPropertyType, &type, &format,
                                          &items, &bytesAfter, &data);
    std::optional<std::string> text;
    // A missing property comes back with type None. Format 8 means that items counts bytes, so the
    // text is built by length and not by a terminator.
    if (status == Success && lastXError == 0 && type != None && format == 8 && data != nullptr)
        text.emplace(reinterpret_cast<const char*>(data), items);
    // Xlib can hand over a buffer even when the property is not accepted as text, so freeing it
    // does not depend on the test above.
    if (data != nullptr)
        XFree(data);
    return text;
}

std::vector<Window> ChildrenOf(const XConnection& x, Window window)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    lastXError = 0;
    std::vector<Window> result;
    // A window without children yields a null list, which leaves the result empty just as a failed
    // query does.
    if (XQueryTree(x.Get(), window, &root, &parent, &children, &count) != 0 && lastXError == 0 && children != nullptr)
        result.assign(children, children + count);
    if (children != nullptr)
        XFree(children);
    return result;
}

enum class Mapped {
    Viewable,
    Any
};

void CollectTitled(const XConnection& x, Window window, std::string_view title, Mapped mapped,
                   std::vector<Window>& found)
{
    for (const Window child : ChildrenOf(x, window)) {
        const std::optional<XWindowAttributes> attributes = x.Attributes(child);
        // Skipping a child skips its whole subtree. That loses nothing in a viewable search, since
        // no window below an unmapped one is viewable; with Mapped::Any only a window that is gone
        // is passed over.
        if (!attributes || (mapped == Mapped::Viewable && attributes->map_state != IsViewable))
            continue;
        if (TitleOf(x, child) == title)
            found.push_back(child);
        // The walk goes on below a match too, so a titled window inside another of the same title
        // counts as a second one.
        CollectTitled(x, child, title, mapped, found);
    }
}

} // namespace

std::string TitleOf(const XConnection& x, Window window)
{
    Display* display = x.Get();
    // An empty _NET_WM_NAME still counts as present, and WM_NAME is then not consulted.
    if (std::optional<std::string> name = TextProperty(x, window, XInternAtom(display, "_NET_WM_NAME", False)))
        return *name;
    return TextProperty(x, window, XA_WM_NAME).value_or(std::string());
}

std::vector<Window> ViewableWindowsTitled(const XConnection& x, std::string_view title)
{
    std::vector<Window> found;
    CollectTitled(x, DefaultRootWindow(x.Get()), title, Mapped::Viewable, found);
    return found;
}

std::vector<Window> WindowsTitled(const XConnection& x, std::string_view title)
{
    std::vector<Window> found;
    CollectTitled(x, DefaultRootWindow(x.Get()), title, Mapped::Any, found);
    return found;
}

std::optional<Window> WaitForWindowTitled(const XConnection& x, std::string_view title,
                                          std::chrono::milliseconds patience, const std::function<bool()>& keepWaiting,
                                          std::string& why)
{
    // Written by each poll in one and read by trouble, which so reports on the latest count.
    std::size_t seen = 0;
    const auto one = [&]() -> std::optional<Window> {
        const std::vector<Window> found = ViewableWindowsTitled(x, title);
        seen = found.size();
        return seen == 1 ? std::optional(found.front()) : std::nullopt;
    };
    const auto trouble = [&]() -> std::string {
        // Several matches are reported before keepWaiting is asked; with none or one, the text
        // stays empty as long as keepWaiting returns true.
        if (seen > 1)
            return std::to_string(seen) + " viewable windows titled '" + std::string(title) + "'";
        return keepWaiting() ? std::string() : "told to stop";
    };
    Waited<Window> waited = WaitFor("one viewable window titled '" + std::string(title) + "'", patience, one, trouble);
    why = std::move(waited.why);
    return waited.value;
}

Window FocusedTopLevel(const XConnection& x)
{
    Window focus = None;
    int revertTo = 0;
    XGetInputFocus(x.Get(), &focus, &revertTo);
    const Window rootWindow = DefaultRootWindow(x.Get());
    // None and PointerRoot are special values and not windows, and the root has no top-level
    // window above it to climb to.
    if (focus == None || focus == PointerRoot || focus == rootWindow)
        return None;
    // Focus may sit on a nested window, so this climbs until the parent is the root. With root > A
    // > B and focus on B, the first pass moves to A and the second returns A.
    for (;;) {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        lastXError = 0;
        if (XQueryTree(x.Get(), focus, &root, &parent, &children, &count) == 0 || lastXError != 0)
            return None;
        if (children != nullptr)
            XFree(children);
        if (parent == rootWindow)
            return focus;
        focus = parent;
    }
}

std::optional<ScreenRect> GeometryOf(const XConnection& x, Window window)
{
    const std::optional<XWindowAttributes> attributes = x.Attributes(window);
    if (!attributes)
        return std::nullopt;
    int screenX = 0;
    int screenY = 0;
    Window child = 0;
    const WindowFrame frame = TheWindowFrame();
    // Translating the point just inside the frame, not the window's corner, gives the client
    // area's origin on the screen.
    XTranslateCoordinates(x.Get(), window, DefaultRootWindow(x.Get()), frame.side, frame.top, &screenX, &screenY,
                          &child);
    // The side border counts twice across but once down, at the bottom. With side 5 and top 33, a
    // 410x338 window has a 400x300 client area.
    return ScreenRect{screenX, screenY, attributes->width - 2 * frame.side,
                      attributes->height - frame.top - frame.side};
}

std::optional<ScreenPlace> RequestedPosition(const XConnection& x, Window window)
{
    XSizeHints hints{};
    long supplied = 0;
    lastXError = 0;
    // Either position flag is enough. Hints that carry only sizes also succeed, so without this
    // test their x and y would pass for a request.
    if (XGetWMNormalHints(x.Get(), window, &hints, &supplied) == 0 || lastXError != 0 ||
        (hints.flags & (USPosition | PPosition)) == 0)
        return std::nullopt;
    return ScreenPlace{hints.x, hints.y};
}

std::string Describe(const ScreenPlace& place)
{
    // Built up in steps: GCC 12 at -O3 takes "(" + a temporary for an
    // overlapping copy (-Wrestrict), which it is not.
    std::string text = "(";
    text += std::to_string(place.x) + ", " + std::to_string(place.y) + ")";
    return text;
}

std::string Describe(const ScreenRect& rect)
{
    // A negative place keeps its sign after the plus, as in 800x600+-5+20.
    return std::to_string(rect.width) + "x" + std::to_string(rect.height) + "+" + std::to_string(rect.x) + "+" +
           std::to_string(rect.y);
}

} // namespace curvillon::e2e
