// What the surface should show after a session, for the browser suite: the
// session on standard input, a line a step, and the core's picture (the
// reference drawing, from the start-up state) as binary PPM on standard
// output. The browser suite compares the page's pixels with it, so what a
// page must show is worked out by the desktop's own core, not by the page.
//
//   press X Y      a press at surface pixel (X, Y)
//   clear          the panel's Clear
//   color R G B    a confirmed curve color, each part 0 to 255
//
// Blank lines are skipped; anything else ends the tool with exit code 2.

#include "support/ReferenceDrawing.h"

#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>

namespace {

using curvillon::ReferenceDrawing;
using curvillon::Rgb;

// Plays one line on the drawing; false if it is no step.
bool Play(const std::string& line, ReferenceDrawing& drawing)
{
    std::istringstream words(line);
    std::string step;
    if (!(words >> step))
        return true;
    if (step == "press") {
        std::int32_t x = 0;
        std::int32_t y = 0;
        if (!(words >> x >> y) || x < 0 || y < 0 || x >= drawing.Width() || y >= drawing.Height())
            return false;
        drawing.Press(x, y);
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

void WritePpm(const ReferenceDrawing& drawing, std::ostream& out)
{
    out << "P6\n" << drawing.Width() << ' ' << drawing.Height() << "\n255\n";
    for (std::int32_t y = 0; y < drawing.Height(); ++y) {
        for (std::int32_t x = 0; x < drawing.Width(); ++x) {
            const Rgb pixel = drawing.PixelAt(x, y);
            out.put(static_cast<char>(pixel.r)).put(static_cast<char>(pixel.g)).put(static_cast<char>(pixel.b));
        }
    }
}

} // namespace

int main()
{
    ReferenceDrawing drawing;
    std::string line;
    for (int number = 1; std::getline(std::cin, line); ++number) {
        if (!Play(line, drawing)) {
            std::cerr << "line " << number << " is no step: '" << line << "'\n";
            return 2;
        }
    }
    WritePpm(drawing, std::cout);
    std::cout.flush();
    return std::cout ? 0 : 1;
}
