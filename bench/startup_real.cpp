// The program as app/main.cpp builds it, ending after both windows' first
// paint so that its start-up can be timed from outside.
#include "FirstPaintQuit.h"

#include "app/ShowWindows.h"
#include "ui/AccessibleWindows.h"
#include "ui/ControlPanel.h"
#include "ui/Graph2D_Bezi.h"
#include "ui/ToolkitTranslation.h"
#include "ui/platform/Application.h"
#include "ui/platform/PlatformWorkarounds.h"

int main(int argc, char* argv[])
{
    curvillon::Application application(argc, argv);
    // The same start-up steps as the program's, in the same order: they count.
    curvillon::InstallAccessibleWindows();
    curvillon::InstallToolkitTranslation();
    curvillon::bench::FirstPaintQuit quitAfterFirstPaint;

    const curvillon::PlatformWorkarounds platformWorkarounds;
    curvillon::TControl_Panel Control_Panel;
    curvillon::TDraw2D Draw2D(Control_Panel);
    curvillon::StartWindows(platformWorkarounds, Control_Panel, Draw2D);

    quitAfterFirstPaint.Watch({&Control_Panel, &Draw2D});
    return QApplication::exec();
}
