// Formatting in the manner of printf, but safe: a value is printed by its own type, there is no buffer to
// overrun, and the compiler sees to it that a format is a constant with one place for each value.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>
#include <variant>

#include "toolkit/text/string.h"

namespace halvex {

struct FormatValue {
    FormatValue(char c) : value(c) {}
    FormatValue(double real) : value(real) {}
    FormatValue(std::integral auto number) : value(static_cast<int64_t>(number)) {}
    template <std::convertible_to<std::string_view> Text>
    FormatValue(const Text& text) : value(std::string_view(text)) {}

    std::variant<int64_t, double, char, std::string_view> value;
};

// Knows the flags "-" and "0", a width and a precision (each may be "*"), and the letters d, u, X, f, c, s.
String formatValues(std::string_view format, std::span<const FormatValue> values);

template <size_t VALUE_COUNT>
struct Format {
    consteval Format(const char* format) : text(format) {
        size_t places = 0;
        for (size_t at = 0; (at = text.find('%', at)) != std::string_view::npos; ++at) {
            for (++at; std::string_view("-.*l0123456789").find(text[at]) != std::string_view::npos; ++at) {
                places += text[at] == '*';
            }
            places += text[at] != '%';
        }
        if (places != VALUE_COUNT) throw "the format does not fit its values";
    }

    std::string_view text;
};

template <class... Values>
String formatString(Format<sizeof...(Values)> format, const Values&... values) {
    return formatValues(format.text, std::array<FormatValue, sizeof...(Values)>{FormatValue(values)...});
}

// 1234567 becomes "1,234,567".
String formatThousands(int64_t value);

}  // namespace halvex
