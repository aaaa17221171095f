#include "toolkit/widgets/field_variable.h"

#include <limits>
#include <type_traits>

#include "toolkit/text/strings.h"

namespace halvex {
namespace {

template <class T>
concept NumberPointer = std::is_pointer_v<T> && std::is_integral_v<std::remove_pointer_t<T>>;

}  // namespace

int64_t FieldVariable::number() const {
    if (const Bit* bit = std::get_if<Bit>(&target_)) return *bit->byte >> bit->number & 1;
    return std::visit(
        []<class T>(T target) -> int64_t {
            if constexpr (NumberPointer<T>) return *target;
            return 0;
        },
        target_);
}

std::pair<int64_t, int64_t> FieldVariable::numberRange() const {
    if (std::holds_alternative<Bit>(target_)) return {0, 1};
    return std::visit(
        []<class T>(T) -> std::pair<int64_t, int64_t> {
            if constexpr (NumberPointer<T>) {
                using Number = std::remove_pointer_t<T>;
                return {std::numeric_limits<Number>::min(), std::numeric_limits<Number>::max()};
            }
            return {0, 0};
        },
        target_);
}

void FieldVariable::setNumber(int64_t value) const {
    if (const Bit* bit = std::get_if<Bit>(&target_)) {
        const int mask = 1 << bit->number;
        *bit->byte = static_cast<uint8_t>(value != 0 ? *bit->byte | mask : *bit->byte & ~mask);
    }
    std::visit(
        [value]<class T>(T target) {
            if constexpr (NumberPointer<T>) *target = static_cast<std::remove_pointer_t<T>>(value);
        },
        target_);
}

std::string_view FieldVariable::text() const {
    if (const auto* room = std::get_if<std::span<char>>(&target_)) return room->data();
    if (const auto* string = std::get_if<String*>(&target_)) return **string;
    return "";
}

void FieldVariable::setText(std::string_view text) const {
    if (const auto* room = std::get_if<std::span<char>>(&target_)) storeText(*room, text);
    if (const auto* string = std::get_if<String*>(&target_)) **string = text;
}

int FieldVariable::maxTextLength() const {
    const auto* room = std::get_if<std::span<char>>(&target_);
    return room ? static_cast<int>(room->size()) - 1 : TO_THE_END;
}

}  // namespace halvex
