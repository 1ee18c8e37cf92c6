// A browser's key names as the crosshair knows them.
#include "web/program/DomKeys.h"

#include <gtest/gtest.h>

#include <string_view>
#include <utility>

namespace curvillon {
namespace {

// Checks both sides of the mapping: the names that must give a key, and near misses that must fall
// to Other.
TEST(DomKeys, TheCrosshairsKeysByTheirBrowserNamesAndNoOthers)
{
    // Space and Enter both place a point. The match is exact, so "arrowleft" in lower case,
    // "Spacebar" and the empty name all give Other.
    const std::pair<std::string_view, CrosshairKey> keys[] = {
        {"ArrowLeft", CrosshairKey::Left},  {"ArrowRight", CrosshairKey::Right},
        {"ArrowUp", CrosshairKey::Up},      {"ArrowDown", CrosshairKey::Down},
        {"Home", CrosshairKey::Home},       {"End", CrosshairKey::End},
        {"PageUp", CrosshairKey::PageUp},   {"PageDown", CrosshairKey::PageDown},
        {" ", CrosshairKey::Place},         {"Enter", CrosshairKey::Place},
        {"Tab", CrosshairKey::Other},       {"Spacebar", CrosshairKey::Other},
        {"a", CrosshairKey::Other},         {"", CrosshairKey::Other},
        {"arrowleft", CrosshairKey::Other}, {"Unidentified", CrosshairKey::Other},
    };
    // The quotes in the message keep a failing " " or "" row readable.
    for (const auto& [name, key] : keys)
        EXPECT_EQ(CrosshairKeyOfDomKey(name), key) << "'" << name << "'";
}

} // namespace
} // namespace curvillon
