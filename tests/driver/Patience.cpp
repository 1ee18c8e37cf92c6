#include "Patience.h"

namespace curvillon::e2e {

namespace {

std::chrono::seconds& PatienceStore()
{
    static std::chrono::seconds patience = kNativePatience;
    return patience;
}

} // namespace

std::chrono::seconds Patience()
{
    return PatienceStore();
}

void AllowForEmulation()
{
    PatienceStore() = kNativePatience * kEmulatedSlowdown;
}

} // namespace curvillon::e2e
