/*
 * Expands a printf-like format into a String. The Formatter copies literal text and, at each
 * percent sign, reads one Place and lets std::visit pick the put for the type that the value
 * holds; put makes the characters and pad brings them to the width. The format is eaten from the
 * front and the values are used up in order, so a "*" width, a "*" precision and the value itself
 * must be read in just that sequence.
 */
#include "toolkit/text/format.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "toolkit/text/strings.h"

namespace halvex {
namespace {

constexpr int DEFAULT_DECIMALS = 6;
constexpr size_t USUAL_LENGTH = 127;

struct Place {
    bool leftAligned = false;
    bool zeroFilled = false;
    int width = 0;
    // Below 0 means that none was given; 0 is a real precision, so "%.0f" prints no decimals.
    int precision = -1;
    char letter = 's';
};

class Formatter {
public:
    Formatter(std::string_view format, std::span<const FormatValue> values)
        : rest_(format), values_(values) {}

    String run() {
        output_.reserve(USUAL_LENGTH);
        for (size_t at = 0; (at = rest_.find('%')) != std::string_view::npos;) {
            output_ += rest_.substr(0, at);
            rest_.remove_prefix(at + 1);
            if (take('%')) {
                output_ += '%';
                continue;
            }
            const Place place = readPlace();
            std::visit([&](auto value) { put(place, value); }, nextValue().value);
        }
        return output_ += rest_;
    }

private:
    bool take(char c) {
        const bool there = rest_.starts_with(c);
        if (there) rest_.remove_prefix(1);
        return there;
    }

    // Once the values are used up, an empty text stands in for each further one.
    FormatValue nextValue() { return used_ < values_.size() ? values_[used_++] : FormatValue(""); }

    int readCount() {
        // The value for a "*" must be an integer, since std::get throws for any other type.
        if (take('*')) return static_cast<int>(std::get<int64_t>(nextValue().value));
        int count = 0;
        for (; !rest_.empty() && isDigit(rest_[0]); rest_.remove_prefix(1))
            count = count * 10 + rest_[0] - '0';
        return count;
    }

    Place readPlace() {
        Place place;
        place.leftAligned = take('-');
        place.zeroFilled = take('0');
        place.width = readCount();
        if (take('.')) place.precision = readCount();
        // An "l" changes nothing: every integer is already held as an int64_t.
        take('l');
        if (!rest_.empty()) place.letter = rest_[0];
        take(place.letter);
        return place;
    }

    void pad(const Place& place, std::string_view text) {
        const auto room = static_cast<size_t>(std::max(place.width - static_cast<int>(text.size()), 0));
        if (place.leftAligned) {
            output_.append(text).append(room, ' ');
            return;
        }
        // Zeros go between the sign and the digits: -42 with "%05d" has room for 2 and becomes
        // "-0042", not "00-42".
        const size_t sign = place.zeroFilled && text.starts_with('-') ? 1 : 0;
        output_.append(text.substr(0, sign))
            .append(room, place.zeroFilled ? '0' : ' ')
            .append(text.substr(sign));
    }

    void put(const Place& place, std::string_view text) {
        pad(place, place.precision < 0 ? text : substrStatic(text, 0, place.precision));
    }

    void put(const Place& place, char c) { pad(place, {&c, 1}); }

    void put(const Place& place, int64_t number) {
        std::array<char, 24> digits{};
        // A negative number keeps its minus in hexadecimal too: -255 with "%X" gives "-FF".
        char* end = std::to_chars(digits.begin(), digits.end(), number, place.letter == 'X' ? 16 : 10).ptr;
        std::transform(digits.begin(), end, digits.begin(), [](char c) { return upperCase(c); });
        pad(place, {digits.begin(), end});
    }

    void put(const Place& place, double real) {
        // The largest double has 309 digits before the point; with sign and point, 89 decimals
        // still fit.
        std::array<char, 400> digits{};
        const int decimals = place.precision < 0 ? DEFAULT_DECIMALS : place.precision;
        char* end = std::to_chars(digits.begin(), digits.end(), real, std::chars_format::fixed, decimals).ptr;
        pad(place, {digits.begin(), end});
    }

    std::string_view rest_;
    std::span<const FormatValue> values_;
    size_t used_ = 0;
    std::string output_;
};

}  // namespace

String formatValues(std::string_view format, std::span<const FormatValue> values) {
    return Formatter(format, values).run();
}

String formatThousands(int64_t value) {
    std::string text = std::to_string(value);
    // Works from the right: 1234567 becomes 1234,567 and then 1,234,567. The digit test stops at a
    // minus, so -123 gets no comma.
    for (size_t at = text.size(); at > 3 && isDigit(text[at - 4]);) text.insert(at -= 3, 1, ',');
    return text;
}

}  // namespace halvex
