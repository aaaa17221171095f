// Takes words and numbers off the front of a text, one after the other.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "toolkit/text/strings.h"

namespace halvex {

class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    // The number of characters taken so far.
    int position() const { return position_; }
    std::string_view rest() const { return substrStatic(text_, position_); }

    void skipWhiteSpace();
    bool take(char expected);
    std::optional<char> character();

    // These two skip white space first. A number may have a sign, which counts towards its width.
    std::string_view word();
    std::optional<int64_t> number(int maxWidth = TO_THE_END);

private:
    std::string_view text_;
    int position_ = 0;
};

// The number with which a text begins, or 0.
int64_t leadingNumber(std::string_view text);

}  // namespace halvex
