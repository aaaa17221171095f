// A zero-terminated text in N bytes, as the records of files hold them. A longer text is cut to fit.
#pragma once

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

namespace halvex {

inline void storeText(std::span<char> room, std::string_view text) {
    const size_t length = text.copy(room.data(), room.size() - 1);
    std::ranges::fill(room.subspan(length), '\0');
}

template <size_t N>
class FixedText {
public:
    static constexpr int MAX_LENGTH = N - 1;

    FixedText() = default;
    FixedText(const char* text) { storeText(bytes_, text); }

    FixedText& operator=(std::string_view text) {
        FixedText copy;  // the text may be a part of our own
        storeText(copy.bytes_, text);
        bytes_ = copy.bytes_;
        return *this;
    }
    FixedText& operator=(const char* text) {
        *this = std::string_view(text);
        return *this;
    }

    std::string_view view() const { return bytes_.data(); }
    operator std::string_view() const { return view(); }
    int length() const { return static_cast<int>(view().size()); }
    bool empty() const { return bytes_[0] == '\0'; }

    char* data() { return bytes_.data(); }
    std::span<char> room() { return bytes_; }

private:
    std::array<char, N> bytes_{};
};

}  // namespace halvex
