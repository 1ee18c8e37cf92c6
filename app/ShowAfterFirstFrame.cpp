#include "app/ShowAfterFirstFrame.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace curvillon {

namespace {

// Watches the first window's native window for its first expose, then goes.
// Being exposed does not mean it has painted: Qt may paint it a while later,
// and on a loaded machine the later window's first frame can overtake it. So
// the first window is painted there and then (repaint() paints and hands the
// frame over before it returns), and only then is the later one shown: a
// compositor gets the first window's frame before it hears of the later
// window at all.
class FirstExposeWatch final : public QObject {
public:
    FirstExposeWatch(QWidget& later, QWidget& first, QWindow& window) : QObject(&window), later_(&later), first_(&first)
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            // Queued: the widget takes the expose in after this filter.
            QMetaObject::invokeMethod(this, &FirstExposeWatch::ShowLater, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void ShowLater()
    {
        if (first_ != nullptr)
            first_->repaint();
        if (later_ != nullptr)
            later_->show();
        deleteLater();
    }

    QPointer<QWidget> later_;
    QPointer<QWidget> first_;
};

} // namespace

void ShowAfterFirstFrame(QWidget& later, QWidget& first)
{
    QWindow* window = first.windowHandle();
    if (window == nullptr || !first.isVisible()) {
        later.show();
        return;
    }
    if (window->isExposed()) {
        first.repaint();
        later.show();
        return;
    }
    new FirstExposeWatch(later, first, *window); // owned by the window it watches
}

} // namespace curvillon
