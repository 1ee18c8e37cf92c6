// The page's way into the program: plain C functions over one PageProgram,
// called from web/site/program.js. Numbers in, numbers and text out.
#include "interaction/ScreenReaderTexts.h"
#include "web/program/PageProgram.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using curvillon::KeyboardCrosshair;
using curvillon::PagePresses;
using curvillon::PageProgram;
using curvillon::Rgb;
using curvillon::TPixelRect;

namespace {

PageProgram& Program()
{
    static PageProgram program;
    return program;
}

// Text handed to the page stays valid until the next text is.
const char* Text(std::string text)
{
    static std::string kept;
    kept = std::move(text);
    return kept.c_str();
}

std::uint32_t Packed(Rgb color)
{
    return static_cast<std::uint32_t>(color.r) << 16 | static_cast<std::uint32_t>(color.g) << 8 | color.b;
}

// The painted rectangles taken last, as left, top, width, height each.
std::vector<std::int32_t>& Painted()
{
    static std::vector<std::int32_t> painted;
    return painted;
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void curvillon_layout(double ratio, double originX, double originY)
{
    Program().Layout(ratio, originX, originY);
}

EMSCRIPTEN_KEEPALIVE void curvillon_layout_in_whole_pixels(double ratio, double placeLeft, double placeTop,
                                                           double placeWidth)
{
    Program().LayoutInWholePixels(ratio, placeLeft, placeTop, placeWidth);
}

EMSCRIPTEN_KEEPALIVE std::int32_t curvillon_device_left()
{
    return Program().DeviceLeft();
}

EMSCRIPTEN_KEEPALIVE std::int32_t curvillon_device_top()
{
    return Program().DeviceTop();
}

EMSCRIPTEN_KEEPALIVE std::int32_t curvillon_device_width()
{
    return Program().DeviceWidth();
}

EMSCRIPTEN_KEEPALIVE std::int32_t curvillon_device_height()
{
    return Program().DeviceHeight();
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* curvillon_device_picture()
{
    return Program().DevicePicture();
}

// How many rectangles were painted since the last call; they are then at
// curvillon_painted(), four numbers each.
EMSCRIPTEN_KEEPALIVE std::int32_t curvillon_take_painted()
{
    std::vector<std::int32_t>& painted = Painted();
    painted.clear();
    for (const TPixelRect& rect : Program().TakePainted())
        painted.insert(painted.end(), {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top});
    return static_cast<std::int32_t>(painted.size() / 4);
}

EMSCRIPTEN_KEEPALIVE const std::int32_t* curvillon_painted()
{
    return Painted().data();
}

// `event`: 0 pointerdown, 1 pointermove, 2 pointerup or pointercancel.
EMSCRIPTEN_KEEPALIVE std::int32_t curvillon_pointer(std::int32_t event, std::int32_t pointer, std::uint32_t buttons,
                                                    double clientX, double clientY)
{
    const auto kind =
        event == 0 ? PagePresses::Event::Down : (event == 1 ? PagePresses::Event::Move : PagePresses::Event::Up);
    return Program().Pointer(kind, pointer, buttons, clientX, clientY) ? 1 : 0;
}

// `modifiers`: 1 Shift, 2 Ctrl, 4 Alt, 8 Meta. Gives 0 for a key left to
// the browser, 1 for a crosshair move, 2 for a point set, 3 for a held key,
// 4 for a move whose place is told when the key is released.
EMSCRIPTEN_KEEPALIVE std::int32_t curvillon_key(const char* key, std::int32_t modifiers, std::int32_t repeat)
{
    const curvillon::KeyModifiers held{(modifiers & 1) != 0, (modifiers & 2) != 0, (modifiers & 4) != 0,
                                       (modifiers & 8) != 0};
    switch (Program().Key(key, held, repeat != 0)) {
    case KeyboardCrosshair::Action::NotMine:
        return 0;
    case KeyboardCrosshair::Action::Moved:
        return Program().TellsPlace() ? 1 : 4;
    case KeyboardCrosshair::Action::Place:
        return 2;
    case KeyboardCrosshair::Action::Held:
        return 3;
    }
    return 0;
}

// A key let go on the surface: 1 if the place a held key moved the
// crosshair to is now to be told.
EMSCRIPTEN_KEEPALIVE std::int32_t curvillon_key_released()
{
    return Program().KeyReleased() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void curvillon_clear()
{
    Program().Clear();
}

// Colors as 0xRRGGBB, as a page writes them.
EMSCRIPTEN_KEEPALIVE std::uint32_t curvillon_dialog_color()
{
    return Packed(Program().DialogColor());
}

EMSCRIPTEN_KEEPALIVE void curvillon_confirm_color(std::uint32_t rgb)
{
    Program().ConfirmColor(
        {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb)});
}

EMSCRIPTEN_KEEPALIVE std::uint32_t curvillon_curve_color()
{
    return Packed(Program().CurveColor());
}

EMSCRIPTEN_KEEPALIVE const char* curvillon_next_point()
{
    return Text(Program().NextPoint());
}

EMSCRIPTEN_KEEPALIVE const char* curvillon_drawing_help()
{
    return Text(curvillon::DrawingHelp());
}

EMSCRIPTEN_KEEPALIVE const char* curvillon_color_description()
{
    return Text(curvillon::ColorDescription(Program().CurveColor()));
}

} // extern "C"
