// Code page 437, the character set of everything above this layer, and its way to and from UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace halvex::platform {

// The picture that a PC shows for a byte; control bytes have pictures too.
char32_t glyphOf(unsigned char character);

// The byte from 0x80 up that stands for a Unicode character, if there is one.
std::optional<char> highCharacterOf(char32_t glyph);

// ASCII, control bytes included, passes through both of these unchanged.
std::string toUtf8(std::string_view text);
std::optional<std::string> fromUtf8(std::string_view text);

// Case as DOS file names have it: ASCII and the accented letters that exist in both cases.
std::string upperCaseName(std::string_view name);
std::string lowerCaseName(std::string_view name);

}  // namespace halvex::platform
