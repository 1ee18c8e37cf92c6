#pragma once

#include "ui/platform/ScreenReaderKeys.h"

#include <QApplication>

namespace curvillon {

// Qt's application, with every key from the window system shown to a
// screen reader, when one is there, by ScreenReaderKeys instead of Qt's
// bridge: before any event filter, Qt's own included, sees it.
class Application final : public QApplication {
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    ScreenReaderKeys screenReaderKeys_;
};

} // namespace curvillon
