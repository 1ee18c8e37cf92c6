/*
 * Turns the running Qt platform's name into a show order and leaves any wait for a first frame to
 * ShowAfterFirstFrame.
 */
#include "app/ShowWindows.h"

#include "app/ShowAfterFirstFrame.h"
#include "ui/platform/PlatformWorkarounds.h"

#include <QGuiApplication>
#include <QWidget>

namespace curvillon {

void StartWindows(const PlatformWorkarounds& workarounds, QWidget& panel, QWidget& drawing)
{
    workarounds.AdaptWindow(panel);
    workarounds.AdaptWindow(drawing);
    ShowWindows(panel, drawing, ChooseShowOrder(QGuiApplication::platformName().toStdString()));
}

void ShowWindows(QWidget& panel, QWidget& drawing, ShowOrder order)
{
    switch (order) {
    case ShowOrder::PanelFirst:
        panel.show();
        drawing.show();
        return;
    case ShowOrder::DrawingFirst:
        // Must come before the next call: while the drawing window is not visible,
        // ShowAfterFirstFrame would show the panel at once.
        drawing.show();
        ShowAfterFirstFrame(panel, drawing);
        return;
    }
}

} // namespace curvillon
