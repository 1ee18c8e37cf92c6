#include "ui/NextPointDescription.h"

namespace curvillon {

QString NextPointDescription(QPoint crosshair, std::int32_t clickIndex)
{
    // Click index -1 (nothing set) stores the segment's first point, 2 its
    // fourth, which draws it.
    const std::int32_t nextPoint = clickIndex + 2;
    return QStringLiteral("x %1, y %2, next point %3 of 4").arg(crosshair.x()).arg(crosshair.y()).arg(nextPoint);
}

QString DrawingHelp()
{
    return QStringLiteral("Click a pixel, or press Space or Enter at the crosshair, to set a control point; "
                          "the arrow keys move the crosshair, with Shift by 10 pixels, "
                          "and Home, End, Page Up and Page Down to the edges");
}

} // namespace curvillon
