/*
 * Manages the buffer of String: the constructors size it, assign reuses it when it fits well
 * enough, and += fills its spare room or moves to a new one. Growth goes through operator+, which
 * reserves the whole sum first, so the appends inside it never grow again.
 */
#include "toolkit/text/string.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace halvex {
namespace {

constexpr int MAX_SPARE_BYTES = 32;

constexpr int capacityFor(int length) {
    // Leaves room for the zero byte: lengths 0 to 13 give 14, and length 14 gives 30.
    return ((length + 18) & ~15) - 2;
}

int lengthOf(std::string_view text) {
    return static_cast<int>(text.size());
}

}  // namespace

String::String(int room)
    : capacity_(capacityFor(std::max(room, 0))),
      text_(std::make_unique_for_overwrite<char[]>(static_cast<size_t>(capacity_))) {
    text_[0] = '\0';
}

String::String(std::string_view text) : String(lengthOf(text)) {
    *this += text;
}

String::String(char c, int count) : String(count) {
    length_ = std::max(count, 0);
    *std::fill_n(text_.get(), length_, c) = '\0';
}

String& String::operator=(const String& other) {
    if (this == &other) return *this;
    if (!other.text_) return *this = String();
    assign(other);
    return *this;
}

String& String::operator=(String&& other) noexcept {
    // Leaves the other String empty without a buffer, and keeps the text when a String is moved to
    // itself.
    String taken(std::move(other));
    swap(taken);
    return *this;
}

String& String::operator=(const char* text) {
    if (!text) return *this = String();
    assign(text);
    return *this;
}

String& String::operator+=(std::string_view more) {
    // The sum is complete before the old buffer goes, so `more` may be a part of this text.
    if (length_ + lengthOf(more) >= capacity_) return *this = *this + more;
    // Whole, not a byte at a time: every line of a list passes through here when it is read from the heap.
    if (!more.empty()) std::memcpy(text_.get() + length_, more.data(), more.size());
    length_ += lengthOf(more);
    text_[length_] = '\0';
    return *this;
}

void String::swap(String& other) noexcept {
    std::swap(capacity_, other.capacity_);
    std::swap(length_, other.length_);
    std::swap(text_, other.text_);
}

void String::assign(std::string_view text) {
    const int length = lengthOf(text);
    // For 10 characters, buffers of 14 and 30 are kept, but one of 46 is given up for a smaller
    // one.
    if (capacity_ <= length || capacity_ > length + MAX_SPARE_BYTES) {
        *this = String(text);
        return;
    }
    std::memmove(text_.get(), text.data(), text.size());  // the text may be a part of our own
    length_ = length;
    text_[text.size()] = '\0';
}

String operator+(const String& a, std::string_view b) {
    String sum(a.length() + lengthOf(b));
    sum += a;
    sum += b;
    return sum;
}

}  // namespace halvex
