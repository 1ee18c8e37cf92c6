#include "app/PlatformChoice.h"
#include "app/ShowWindows.h"
#include "ui/AccessibleWindows.h"
#include "ui/ControlPanel.h"
#include "ui/Graph2D_Bezi.h"
#include "ui/ToolkitTranslation.h"
#include "ui/platform/Application.h"
#include "ui/platform/PlatformWorkarounds.h"

#include <string>
#include <vector>

int main(int argc, char* argv[])
{
    // The program takes no arguments, and Qt's own (-stylesheet, -geometry,
    // -reverse, -platform, ...) must not change its windows either: Qt gets
    // the program's name and nothing else but the platform chosen here.
    std::string programName = argc > 0 && argv[0] != nullptr ? argv[0] : "curvillon";
    std::string platformOption = "-platform";
    std::string platform = curvillon::ChooseQtPlatform(curvillon::ReadDisplayEnvironment());
    std::vector<char*> qtArguments{programName.data()};
    if (!platform.empty()) {
        qtArguments.push_back(platformOption.data());
        qtArguments.push_back(platform.data());
    }
    int qtArgumentCount = static_cast<int>(qtArguments.size());
    qtArguments.push_back(nullptr);
    curvillon::Application application(qtArgumentCount, qtArguments.data());
    curvillon::InstallAccessibleWindows();
    curvillon::InstallToolkitTranslation();

    int exitCode = 0;
    {
        // Made before the windows and gone after them, before `application`
        // and its display connection go.
        const curvillon::PlatformWorkarounds platformWorkarounds;
        // The control panel is made first: it is the main window, and the
        // drawing window's start-up paints its swatch. Both are shown once
        // both exist.
        curvillon::TControl_Panel Control_Panel;
        curvillon::TDraw2D Draw2D(Control_Panel);
        curvillon::StartWindows(platformWorkarounds, Control_Panel, Draw2D);
        exitCode = QApplication::exec();
    }
    return exitCode;
}
