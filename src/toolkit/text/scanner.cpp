/*
 * Reads a text from front to back through one position, which moves only past what was taken. A
 * number that fails leaves the position behind the white space it skipped.
 */
#include "toolkit/text/scanner.h"

#include <algorithm>

namespace halvex {
namespace {

// Low enough that one more digit cannot overflow the multiplication by 10; a longer number stays
// at this limit.
constexpr int64_t LARGEST_NUMBER = INT64_MAX / 100;

}  // namespace

void Scanner::skipWhiteSpace() {
    while (!rest().empty() && isWhiteSpace(rest().front())) ++position_;
}

bool Scanner::take(char expected) {
    if (!rest().starts_with(expected)) return false;
    ++position_;
    return true;
}

std::optional<char> Scanner::character() {
    if (rest().empty()) return std::nullopt;
    return text_[static_cast<size_t>(position_++)];
}

std::string_view Scanner::word() {
    skipWhiteSpace();
    const std::string_view text = rest();
    const std::string_view word(text.begin(), std::ranges::find_if(text, isWhiteSpace));
    position_ += static_cast<int>(word.size());
    return word;
}

std::optional<int64_t> Scanner::number(int maxWidth) {
    skipWhiteSpace();
    const std::string_view text = substrStatic(text_, position_, maxWidth);
    const size_t firstDigit = text.starts_with('-') || text.starts_with('+') ? 1 : 0;
    size_t end = firstDigit;
    int64_t value = 0;
    for (; end < text.size() && isDigit(text[end]); ++end)
        value = std::min(value * 10 + text[end] - '0', LARGEST_NUMBER);
    // A sign without a digit is no number and is not taken. With a width of 3, "-1234" gives -12
    // and leaves "34".
    if (end == firstDigit) return std::nullopt;
    position_ += static_cast<int>(end);
    return text.starts_with('-') ? -value : value;
}

int64_t leadingNumber(std::string_view text) {
    return Scanner(text).number().value_or(0);
}

}  // namespace halvex
