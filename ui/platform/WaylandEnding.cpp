#include "ui/platform/WaylandEnding.h"

#if defined(CURVILLON_WAYLAND)

#include <QGuiApplication>
#include <qpa/qplatformnativeinterface.h>

#include <dlfcn.h>

struct wl_display;

namespace curvillon {

namespace {

using Roundtrip = int (*)(wl_display*);

// The Wayland client library that Qt's Wayland plugin has loaded; the
// program itself does not link it, so that it starts without it on X11.
class LoadedWaylandClient {
public:
    LoadedWaylandClient() : library_(dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD)) {}
    ~LoadedWaylandClient()
    {
        if (library_ != nullptr)
            dlclose(library_);
    }
    LoadedWaylandClient(const LoadedWaylandClient&) = delete;
    LoadedWaylandClient& operator=(const LoadedWaylandClient&) = delete;

    [[nodiscard]] Roundtrip RoundtripFunction() const
    {
        // POSIX guarantees that a function's address survives the trip
        // through void*.
        return library_ == nullptr ? nullptr : reinterpret_cast<Roundtrip>(dlsym(library_, "wl_display_roundtrip"));
    }

private:
    void* library_;
};

} // namespace

void SettleWaylandConnection()
{
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* display =
        native == nullptr ? nullptr : static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
    const LoadedWaylandClient client;
    const Roundtrip roundtrip = client.RoundtripFunction();
    if (display != nullptr && roundtrip != nullptr)
        roundtrip(display);
}

} // namespace curvillon

#else

namespace curvillon {

void SettleWaylandConnection()
{}

} // namespace curvillon

#endif
