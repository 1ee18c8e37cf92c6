#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace curvillon {

// A row's name as GoogleTest takes it: each run of characters other than
// letters, digits and '_' becomes one '_', none at the end, so rows can be
// named in words ("press, drag off the window, release") and still keep
// the name the other suites know them by.
[[nodiscard]] inline std::string RowIdentifier(std::string_view name)
{
    std::string identifier;
    bool gap = false;
    for (const char c : name) {
        if (std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_') {
            if (gap && !identifier.empty())
                identifier += '_';
            identifier += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    return identifier;
}

// Names each row of a parameterised table after its `name` field.
struct RowName {
    template <typename ParamInfo>
    std::string operator()(const ParamInfo& row) const
    {
        return RowIdentifier(row.param.name);
    }
};

} // namespace curvillon
