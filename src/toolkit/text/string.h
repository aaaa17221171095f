// The program's string: code page 437 bytes in a buffer of 16k - 2 bytes that it owns.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace halvex {

// Keeps its length beside the zero-terminated buffer, so view() also covers zero bytes within the
// text, where a reader of c_str() would stop. A default String owns no buffer and has capacity 0;
// the first append makes one.
class String {
public:
    String() = default;
    String(const char* text) : String(viewOf(text)) {}
    String(std::string_view text);
    String(const std::string& text) : String(std::string_view(text)) {}
    String(char c, int count);
    // Empty, with room for that many characters.
    explicit String(int room);

    String(const String& other) : String(other.view()) {}
    // The members start out empty, so the swap leaves the other String as a default one.
    String(String&& other) noexcept { swap(other); }
    String& operator=(const String& other);
    String& operator=(String&& other) noexcept;
    String& operator=(const char* text);

    int length() const { return length_; }
    int capacity() const { return capacity_; }
    bool empty() const { return length_ == 0; }
    // Never null, even without a buffer.
    const char* c_str() const { return text_ ? text_.get() : ""; }
    std::string_view view() const { return {c_str(), static_cast<size_t>(length_)}; }
    operator std::string_view() const { return view(); }

    // Counted from 0; a zero byte for any index outside the text.
    char operator[](int index) const { return index >= 0 && index < length_ ? c_str()[index] : '\0'; }

    String& operator+=(std::string_view more);
    String& operator+=(char c) { return *this += std::string_view(&c, 1); }

    bool operator==(const String& other) const { return view() == other.view(); }

    static std::string_view viewOf(const char* text) { return text ? text : ""; }

private:
    void swap(String& other) noexcept;
    void assign(std::string_view text);

    // Counts the zero byte, so length_ stays below it whenever there is a buffer. It must be
    // declared ahead of text_, because members are initialised in this order and the constructor
    // sizes the buffer from it.
    int capacity_ = 0;
    int length_ = 0;
    std::unique_ptr<char[]> text_;
};

String operator+(const String& a, std::string_view b);
inline String operator+(const String& a, const char* b) {
    return a + String::viewOf(b);
}
inline String operator+(const String& a, char b) {
    return a + std::string_view(&b, 1);
}

}  // namespace halvex
