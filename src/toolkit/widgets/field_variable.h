// The caller's variable behind a field of a form: a number, a bit, a text or a date.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <variant>

#include "toolkit/datetime.h"
#include "toolkit/text/fixed_text.h"
#include "toolkit/text/string.h"

namespace halvex {

// One bit of a byte, counted from 0.
struct Bit {
    uint8_t* byte;
    int number;
};

class FieldVariable {
public:
    FieldVariable() = default;
    FieldVariable(Bit bit) : target_(bit) {}
    template <class T>
    FieldVariable(T* variable) : target_(variable) {}
    template <size_t N>
    FieldVariable(FixedText<N>* text) : target_(text->room()) {}

    // A number keeps the low bits that fit, and a text the characters that fit.
    int64_t number() const;
    // The least and the greatest number that the variable holds.
    std::pair<int64_t, int64_t> numberRange() const;
    void setNumber(int64_t value) const;
    std::string_view text() const;
    void setText(std::string_view text) const;
    int maxTextLength() const;

    float& real() const { return *std::get<float*>(target_); }
    DateTime& dateTime() const { return *std::get<DateTime*>(target_); }

private:
    std::variant<std::monostate, bool*, Bit, uint8_t*, int16_t*, uint16_t*, int32_t*, int64_t*, float*,
                 std::span<char>, String*, DateTime*>
        target_;
};

}  // namespace halvex
