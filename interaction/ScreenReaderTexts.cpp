/*
 * Builds the spoken texts from the values passed in alone, keeping no state.
 */
#include "interaction/ScreenReaderTexts.h"

namespace curvillon {

std::string NextPointDescription(TScreenPoint crosshair, std::int32_t clickIndex)
{
    // Click index -1 (nothing set) stores the segment's first point, 2 its
    // fourth, which draws it.
    const std::int32_t nextPoint = clickIndex + 2;
    // OrcaPageTest.cpp finds the place and point number by matching this wording, so the two have
    // to change together.
    return "x " + std::to_string(crosshair.x) + ", y " + std::to_string(crosshair.y) + ", next point " +
           std::to_string(nextPoint) + " of 4";
}

std::string DrawingHelp()
{
    return "Click a pixel, or press Space or Enter at the crosshair, to set a control point; "
           "the arrow keys move the crosshair, with Shift by 10 pixels, "
           "and Home, End, Page Up and Page Down to the edges";
}

std::string ColorDescription(Rgb color)
{
    // std::to_string writes each channel in decimal digits, so black reads "red 0, green 0, blue
    // 0".
    return "red " + std::to_string(color.r) + ", green " + std::to_string(color.g) + ", blue " +
           std::to_string(color.b);
}

} // namespace curvillon
