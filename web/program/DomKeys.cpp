/*
 * Turns a browser's key name into a crosshair key by walking a small fixed table, with no state
 * kept between calls.
 */
#include "web/program/DomKeys.h"

#include <array>
#include <utility>

namespace curvillon {

CrosshairKey CrosshairKeyOfDomKey(std::string_view key)
{
    // The keypad's keys come with these same names (their `code` differs).
    static constexpr std::array<std::pair<std::string_view, CrosshairKey>, 10> kKeys{{
        {"ArrowLeft", CrosshairKey::Left},
        {"ArrowRight", CrosshairKey::Right},
        {"ArrowUp", CrosshairKey::Up},
        {"ArrowDown", CrosshairKey::Down},
        {"Home", CrosshairKey::Home},
        {"End", CrosshairKey::End},
        {"PageUp", CrosshairKey::PageUp},
        {"PageDown", CrosshairKey::PageDown},
        {" ", CrosshairKey::Place},
        {"Enter", CrosshairKey::Place},
    }};
    // The match is exact, case included: "Enter" gives Place, "enter" does not.
    for (const auto& [name, crosshairKey] : kKeys)
        if (name == key)
            return crosshairKey;
    // Names outside the table, such as "Tab" or "a", end here, so the caller gets a value for
    // whatever the browser sends.
    return CrosshairKey::Other;
}

} // namespace curvillon
