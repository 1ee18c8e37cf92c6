#pragma once

#include <QAbstractNativeEventFilter>

#include <memory>
#include <string>

class QWidget;

namespace curvillon {

// The program's answers to faults of Qt and of the window systems under it,
// each installed only on the platform whose fault it mends. README.md beside
// this file lists them all, with the test that fails without each. Keys for
// a screen reader are the one exception: they come through the application
// object itself (Application.h).
//
// Made once the application exists and before the windows are; gone once
// the windows are, and before the application is.
class PlatformWorkarounds {
public:
    PlatformWorkarounds();
    ~PlatformWorkarounds();
    PlatformWorkarounds(const PlatformWorkarounds&) = delete;
    PlatformWorkarounds& operator=(const PlatformWorkarounds&) = delete;
    PlatformWorkarounds(PlatformWorkarounds&&) = delete;
    PlatformWorkarounds& operator=(PlatformWorkarounds&&) = delete;

    // Each top-level window, once made and before it is shown.
    void AdaptWindow(QWidget& window) const;

private:
    std::string platform_; // QGuiApplication::platformName()
    std::unique_ptr<QAbstractNativeEventFilter> releaseWherePointerWas_;
};

} // namespace curvillon
