// The bare Qt program with the program's two windows (BareWindows.h), whose
// white area repaints all of itself on every press: what a press costs Qt
// alone, beside which the program's presses are measured from outside. It
// runs until its windows are closed.
#include "BareWindows.h"

#include <QApplication>
#include <QEvent>
#include <QObject>

namespace {

class RepaintOnPress final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            static_cast<QWidget*>(watched)->update();
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    curvillon::bench::BareWindows windows;
    RepaintOnPress repaintOnPress;
    windows.area->installEventFilter(&repaintOnPress);
    return QApplication::exec();
}
