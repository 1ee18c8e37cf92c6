// What the surface should show after a session, for the browser suite: the
// session on standard input, a line a step, and the core's picture (the
// reference drawing, from the start-up state) as binary PPM on standard
// output. The browser suite compares the page's pixels with it, so what a
// page must show is worked out by the desktop's own core, not by the page.
//
//   press X Y      a press at surface pixel (X, Y)
//   clear          the panel's Clear
//   color R G B    a confirmed curve color, each part 0 to 255
//   crosshair X Y  the picture shown with the keyboard's crosshair over it
//                  at (X, Y) (support/CrosshairShape.h); the last one counts
//
// Blank lines are skipped; anything else ends the tool with exit code 2.

#include "support/CrosshairShape.h"
#include "support/ReferenceDrawing.h"

#include <cstdint>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

namespace {

using curvillon::ReferenceDrawing;
using curvillon::Rgb;
using curvillon::TScreenPoint;

struct Shown {
    ReferenceDrawing drawing;
    std::optional<TScreenPoint> crosshair;
};

bool ReadPixel(std::istringstream& words, const ReferenceDrawing& drawing, TScreenPoint& at)
{
    return static_cast<bool>(words >> at.x >> at.y) && at.x >= 0 && at.y >= 0 && at.x < drawing.Width() &&
           at.y < drawing.Height();
}

// Plays one line; false if it is no step.
bool Play(const std::string& line, Shown& shown)
{
    ReferenceDrawing& drawing = shown.drawing;
    std::istringstream words(line);
    std::string step;
    if (!(words >> step))
        return true;
    TScreenPoint at;
    if (step == "press") {
        if (!ReadPixel(words, drawing, at))
            return false;
        drawing.Press(at.x, at.y);
    } else if (step == "crosshair") {
        if (!ReadPixel(words, drawing, at))
            return false;
        shown.crosshair = at;
    } else if (step == "clear") {
        drawing.Clear();
    } else if (step == "color") {
        int r = -1;
        int g = -1;
        int b = -1;
        if (!(words >> r >> g >> b))
            return false;
        for (const int part : {r, g, b})
            if (part < 0 || part > 255)
                return false;
        drawing.SetCurveColor(
            {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)});
    } else {
        return false;
    }
    std::string rest;
    return !(words >> rest);
}

void WritePpm(const Shown& shown, std::ostream& out)
{
    const ReferenceDrawing& drawing = shown.drawing;
    out << "P6\n" << drawing.Width() << ' ' << drawing.Height() << "\n255\n";
    for (std::int32_t y = 0; y < drawing.Height(); ++y) {
        for (std::int32_t x = 0; x < drawing.Width(); ++x) {
            const std::optional<Rgb> over =
                shown.crosshair ? curvillon::CrosshairPixel(*shown.crosshair, x, y) : std::nullopt;
            const Rgb pixel = over.value_or(drawing.PixelAt(x, y));
            out.put(static_cast<char>(pixel.r)).put(static_cast<char>(pixel.g)).put(static_cast<char>(pixel.b));
        }
    }
}

} // namespace

int main()
{
    Shown shown;
    std::string line;
    for (int number = 1; std::getline(std::cin, line); ++number) {
        if (!Play(line, shown)) {
            std::cerr << "line " << number << " is no step: '" << line << "'\n";
            return 2;
        }
    }
    WritePpm(shown, std::cout);
    std::cout.flush();
    return std::cout ? 0 : 1;
}
