#include "app/ShowWindows.h"

#include "app/ShowAfterFirstFrame.h"

#include <QWidget>

namespace curvillon {

void ShowWindows(QWidget& panel, QWidget& drawing, ShowOrder order)
{
    switch (order) {
    case ShowOrder::PanelFirst:
        panel.show();
        drawing.show();
        return;
    case ShowOrder::DrawingFirst:
        drawing.show();
        ShowAfterFirstFrame(panel, drawing);
        return;
    }
}

} // namespace curvillon
