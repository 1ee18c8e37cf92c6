#include "Patience.h"

namespace curvillon::e2e {

namespace {

// The driver is built as the program is, so it knows whether the sanitizers
// slow the program down.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

constexpr int kBuildSlowdown = kSanitized ? kSanitizedSlowdown : 1;

int& SlowdownStore()
{
    static int slowdown = kBuildSlowdown;
    return slowdown;
}

} // namespace

std::chrono::seconds Patience(int factor)
{
    return kBasePatience * factor * SlowdownStore();
}

void AllowForEmulation()
{
    SlowdownStore() = kBuildSlowdown * kEmulatedSlowdown;
}

} // namespace curvillon::e2e
