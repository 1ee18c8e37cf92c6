#pragma once

// JSON text built from values already written as JSON: enough for a tool
// that hands plain tables to another language, no more.

#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace curvillon::json {

[[nodiscard]] inline std::string Quoted(std::string_view text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    return quoted + '"';
}

[[nodiscard]] inline std::string Number(long long value)
{
    return std::to_string(value);
}

[[nodiscard]] inline std::string Boolean(bool value)
{
    return value ? "true" : "false";
}

// `separator` goes between the items: ",\n" puts each on a line of its own.
[[nodiscard]] inline std::string Array(const std::vector<std::string>& items, std::string_view separator = ",")
{
    std::string array = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            array += separator;
        array += items[i];
    }
    return array + ']';
}

using Field = std::pair<std::string_view, std::string>;

[[nodiscard]] inline std::string Object(std::initializer_list<Field> fields, std::string_view separator = ",")
{
    std::string object = "{";
    bool first = true;
    for (const Field& field : fields) {
        if (!first)
            object += separator;
        object += Quoted(field.first) + ':' + field.second;
        first = false;
    }
    return object + '}';
}

} // namespace curvillon::json
