#include "ui/ControlPanel.h"
#include "ui/Graph2D_Bezi.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);

    // The control panel comes first: it is the main window, and the drawing
    // window's start-up paints its swatch.
    curvillon::TControl_Panel Control_Panel;
    Control_Panel.show();
    curvillon::TDraw2D Draw2D(Control_Panel);

    return QApplication::exec();
}
