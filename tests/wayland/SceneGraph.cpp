/*
 * Reads weston's scene graph text line by line, with regular expressions and plain searches, into
 * a list of windows and two yes-or-no answers. TopLevelViews, DesktopUp and AllPainted each split
 * the text anew through Lines and keep no state between calls, so their order does not matter. The
 * Describe overloads build on one another to word boxes and views for messages.
 */
#include "SceneGraph.h"

#include <regex>
#include <sstream>

namespace curvillon::wayland {

namespace {

std::vector<std::string> Lines(std::string_view text)
{
    std::vector<std::string> lines;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

std::string Describe(const Box& box)
{
    return "(" + std::to_string(box.x1) + ", " + std::to_string(box.y1) + ") -> (" + std::to_string(box.x2) + ", " +
           std::to_string(box.y2) + ")";
}

std::string Describe(const View& view)
{
    return view.role + " '" + view.title + "' at " + (view.box ? Describe(*view.box) : std::string("no place"));
}

std::string Describe(const std::vector<View>& views)
{
    std::string text;
    for (const View& view : views)
        text += (text.empty() ? "" : ", ") + Describe(view);
    return "[" + text + "]";
}

std::vector<View> TopLevelViews(std::string_view sceneGraph)
{
    // "View 0 (role xdg_toplevel, PID 1, surface ID 7, top-level window 'Curvillon' of curvillon, 0x...):"
    static const std::regex kViewLine(R"(^\s*View \d+ \(role ([^,]+), (?:.*?top-level window '([^']*)')?)");
    // "position: (439, 132) -> (947, 667)" or "[opaque: (442, 162) -> (944, 664)]"
    static const std::regex kBoxLine(R"(^\s*(position|\[opaque): \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\))");
    std::vector<View> views;
    bool inTopLevel = false; // the lines that follow belong to the last view found
    for (const std::string& line : Lines(sceneGraph)) {
        std::smatch match;
        if (std::regex_search(line, match, kViewLine)) {
            // A panel or background view has no top-level title, so this turns false and its
            // position line cannot overwrite the box of the window before it. An empty title ''
            // still counts as a match.
            inTopLevel = match[2].matched;
            if (inTopLevel)
                views.push_back({match[1].str(), match[2].str(), std::nullopt, std::nullopt});
            continue;
        }
        // "[not opaque]" and "[fully opaque]" carry no coordinates and do not match, so `opaque`
        // stays unset for them.
        if (inTopLevel && std::regex_search(line, match, kBoxLine)) {
            const Box box{std::stoi(match[2].str()), std::stoi(match[3].str()), std::stoi(match[4].str()),
                          std::stoi(match[5].str())};
            (match[1].str() == "position" ? views.back().box : views.back().opaque) = box;
        }
    }
    return views;
}

bool DesktopUp(std::string_view sceneGraph)
{
    const std::vector<std::string> lines = Lines(sceneGraph);
    // Written as i + 1 < size, since size() - 1 would wrap around on an empty text. The panel's
    // position must stand on the very next line.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].find("panel for output") == std::string::npos ||
            lines[i + 1].find("position: (0, 0)") == std::string::npos)
            continue;
        // The background is looked for only below the panel, as weston lists its layers from the
        // top down.
        for (std::size_t j = i + 2; j < lines.size(); ++j)
            if (lines[j].find("background for output") != std::string::npos)
                return true;
    }
    return false;
}

bool AllPainted(std::string_view sceneGraph)
{
    static const std::regex kRepaintStatus(R"(^\s*repaint status: (.*)$)");
    // One output with another status is enough for false; a text with no status line gives true.
    for (const std::string& line : Lines(sceneGraph)) {
        std::smatch match;
        if (std::regex_search(line, match, kRepaintStatus) && match[1].str() != "no repaint")
            return false;
    }
    return true;
}

} // namespace curvillon::wayland
