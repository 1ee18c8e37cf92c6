#include "ui/platform/Application.h"

#include <QAccessible>

namespace curvillon {

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{}

bool Application::notify(QObject* receiver, QEvent* event)
{
    // A key comes from the window system to a window first, and from there
    // to the widget with the focus.
    if (event->spontaneous() && receiver->isWindowType() && QAccessible::isActive() &&
        screenReaderKeys_.Hold(receiver, *event))
        return true;
    return QApplication::notify(receiver, event);
}

} // namespace curvillon
