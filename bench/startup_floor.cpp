// The bare Qt program with the program's two windows (BareWindows.h),
// ending after both windows' first paint, as the real program's benchmark
// build does.
#include "BareWindows.h"
#include "FirstPaintQuit.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    curvillon::bench::FirstPaintQuit quitAfterFirstPaint;
    curvillon::bench::BareWindows windows;
    quitAfterFirstPaint.Watch({&windows.panel, &windows.draw});
    return QApplication::exec();
}
