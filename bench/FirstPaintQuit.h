#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace curvillon::bench {

// Ends the program once every watched window has painted once, a paint event
// for the window or any widget in it counting as the window's. The start-up
// benchmark times a program from its start to its end, so both programs it
// compares stop this same way. The quit is queued: the paint under way and
// the window's flush to the screen finish first.
class FirstPaintQuit final : public QObject {
public:
    FirstPaintQuit() { QCoreApplication::instance()->installEventFilter(this); }

    void Watch(std::initializer_list<const QWidget*> windows)
    {
        watched_.assign(windows);
        QuitIfAllPainted();
    }

    bool eventFilter(QObject* target, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && target->isWidgetType()) {
            const QWidget* window = static_cast<QWidget*>(target)->window();
            if (std::find(painted_.begin(), painted_.end(), window) == painted_.end()) {
                painted_.push_back(window);
                QuitIfAllPainted();
            }
        }
        return QObject::eventFilter(target, event);
    }

private:
    void QuitIfAllPainted()
    {
        if (quitting_ || watched_.empty())
            return;
        const auto painted = [this](const QWidget* window) {
            return std::find(painted_.begin(), painted_.end(), window) != painted_.end();
        };
        if (!std::all_of(watched_.begin(), watched_.end(), painted))
            return;
        quitting_ = true;
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    }

    std::vector<const QWidget*> watched_;
    std::vector<const QWidget*> painted_;
    bool quitting_ = false;
};

} // namespace curvillon::bench
