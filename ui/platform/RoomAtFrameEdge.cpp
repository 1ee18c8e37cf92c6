#include "ui/platform/RoomAtFrameEdge.h"

#include <QEvent>
#include <QLayout>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace curvillon {

namespace {

// Qt's Wayland plugin makes the frame only once the window is shown, and it
// is known by the window's first expose, before its first frame is painted:
// the room is made there, once.
class FrameEdgeRoom final : public QObject {
public:
    explicit FrameEdgeRoom(QWidget& window) : QObject(&window), window_(window) { window.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window_ && event->type() == QEvent::Show && native_ == nullptr) {
            native_ = window_.windowHandle();
            if (native_ != nullptr)
                native_->installEventFilter(this);
        } else if (watched == native_ && event->type() == QEvent::Expose && MadeRoom()) {
            native_->removeEventFilter(this);
            window_.removeEventFilter(this);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Whether the frame is there yet; if it is, the room is made.
    bool MadeRoom()
    {
        const QMargins frame = native_->frameMargins();
        const QSize room(std::max(frame.right(), 0), std::max(frame.bottom(), 0));
        if (room.isNull())
            return false;
        if (QLayout* layout = window_.layout())
            layout->setContentsMargins(layout->contentsMargins() + QMargins(0, 0, room.width(), room.height()));
        window_.resize(window_.size() + room);
        return true;
    }

    QWidget& window_;
    QWindow* native_ = nullptr;
};

} // namespace

void MakeRoomAtFrameEdge(QWidget& window)
{
    new FrameEdgeRoom(window); // owned by the window
}

} // namespace curvillon
