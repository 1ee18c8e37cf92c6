#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace curvillon::bench {

// Makes the widget it watches repaint all of itself on every press it gets,
// merged by Qt with whatever else asks to be repainted: the yardstick of a
// full repaint for the press benchmarks.
class FullRepaintOnPress final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            static_cast<QWidget*>(watched)->update();
        return QObject::eventFilter(watched, event);
    }
};

} // namespace curvillon::bench
