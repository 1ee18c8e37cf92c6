/*
 * Keeps the one frame the process shares and works out Wine's from a display scale.
 */
#include "WindowFrame.h"

#include <cmath>

namespace curvillon::e2e {
namespace {

WindowFrame& Store()
{
    static WindowFrame frame;
    return frame;
}

int Scaled(int pixels, double scale)
{
    return static_cast<int>(std::floor(pixels * scale + 0.5));
}

} // namespace

void SetWindowFrame(WindowFrame frame)
{
    Store() = frame;
}

WindowFrame TheWindowFrame()
{
    return Store();
}

WindowFrame WineFrame(double scale)
{
    // At scale 1.5 the side is 3 + 2 = 5 and the top 5 + 27 + 1 = 33.
    const int side = 3 + Scaled(1, scale);
    return {side, side + Scaled(18, scale) + 1};
}

} // namespace curvillon::e2e
