#include "ui/platform/KeepLogicalSize.h"

#include <QEvent>
#include <QMetaObject>
#include <QWidget>

namespace curvillon {

namespace {

// The window hears of its new screen before Qt resizes it to the device
// pixels it had; its size then is still the one to keep, and it gets it back
// once Qt's resize is done.
class LogicalSizeKeeper final : public QObject {
public:
    explicit LogicalSizeKeeper(QWidget& window) : QObject(&window), window_(window) { window.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window_ && event->type() == QEvent::ScreenChangeInternal) {
            const QSize size = window_.size();
            QMetaObject::invokeMethod(
                this,
                [this, size] {
                    if (window_.size() != size)
                        window_.resize(size);
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& window_;
};

} // namespace

void KeepLogicalSize(QWidget& window)
{
    new LogicalSizeKeeper(window); // owned by the window
}

} // namespace curvillon
