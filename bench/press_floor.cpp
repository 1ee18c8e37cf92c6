// The bare Qt program with the program's two windows (BareWindows.h), whose
// white area repaints all of itself on every press: what a press costs Qt
// alone, beside which the program's presses are measured from outside. It
// runs until its windows are closed.
#include "BareWindows.h"
#include "FullRepaintOnPress.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    curvillon::bench::BareWindows windows;
    curvillon::bench::FullRepaintOnPress repaintOnPress;
    windows.area->installEventFilter(&repaintOnPress);
    return QApplication::exec();
}
