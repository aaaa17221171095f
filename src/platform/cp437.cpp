/*
 * Turns bytes into Unicode characters and back by position in two tables, and changes the case of
 * names byte by byte. toUtf8 looks up each high byte with glyphOf and encodes the result; fromUtf8
 * decodes a sequence, finds its byte with highCharacterOf and checks itself against toUtf8.
 * Changing case needs neither table, only a pair of parallel byte strings.
 */
#include "platform/cp437.h"

namespace halvex::platform {
namespace {

constexpr unsigned char FIRST_HIGH = 0x80;
constexpr unsigned char HOUSE = 0x7F;

constexpr std::u32string_view CONTROL_GLYPHS = U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
constexpr std::u32string_view HIGH_GLYPHS = U"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
                                            U"áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
                                            U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
                                            U"αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";
static_assert(CONTROL_GLYPHS.size() == 32 && HIGH_GLYPHS.size() == 128);

struct Alphabet {
    char first;
    std::string_view accented;
};
// Letters are paired by position, so both strings must keep the same length and order: \x81,
// second here, becomes \x9A, second in UPPER.
constexpr Alphabet LOWER{'a', "\x87\x81\x82\x84\x86\x91\x94\xA4"};
constexpr Alphabet UPPER{'A', "\x80\x9A\x90\x8E\x8F\x92\x99\xA5"};

bool isAscii(char c) {
    // Where char is signed, bytes from 0x80 up are negative and would pass for ASCII without the
    // cast.
    return static_cast<unsigned char>(c) < FIRST_HIGH;
}

std::string changeCase(std::string_view name, const Alphabet& from, const Alphabet& to) {
    std::string changed(name);
    for (char& c : changed) {
        if (isAscii(c)) {
            if (c >= from.first && c - from.first <= 'z' - 'a')
                c = static_cast<char>(c - from.first + to.first);
        } else if (const size_t at = from.accented.find(c); at != std::string_view::npos) {
            c = to.accented[at];
        }
    }
    return changed;
}

}  // namespace

char32_t glyphOf(unsigned char character) {
    if (character < CONTROL_GLYPHS.size()) return CONTROL_GLYPHS[character];
    if (character == HOUSE) return U'⌂';
    return character < FIRST_HIGH ? character : HIGH_GLYPHS[character - FIRST_HIGH];
}

std::optional<char> highCharacterOf(char32_t glyph) {
    const size_t at = HIGH_GLYPHS.find(glyph);
    if (at == std::u32string_view::npos) return std::nullopt;
    return static_cast<char>(FIRST_HIGH + at);
}

std::string toUtf8(std::string_view text) {
    std::string utf8;
    for (const char c : text) {
        if (isAscii(c)) {
            utf8 += c;
            continue;
        }
        const char32_t glyph = glyphOf(static_cast<unsigned char>(c));
        // Two bytes hold up to 11 bits, three up to 16, which is enough for every glyph in the
        // table. Byte 0x82 is é, U+00E9, and becomes 0xC3 0xA9.
        if (glyph < 0x800) {
            utf8 += static_cast<char>(0xC0 | glyph >> 6);
        } else {
            utf8 += static_cast<char>(0xE0 | glyph >> 12);
            utf8 += static_cast<char>(0x80 | (glyph >> 6 & 0x3F));
        }
        utf8 += static_cast<char>(0x80 | (glyph & 0x3F));
    }
    return utf8;
}

std::optional<std::string> fromUtf8(std::string_view text) {
    std::string bytes;
    for (size_t at = 0; at < text.size();) {
        if (isAscii(text[at])) {
            bytes += text[at++];
            continue;
        }
        const auto lead = static_cast<unsigned char>(text[at]);
        // At the end of the text substr returns fewer bytes than asked for, and such a cut-off
        // sequence is then refused below. One sequence without a byte here fails the whole text;
        // an empty text gives an empty string.
        const std::string_view sequence = text.substr(at, lead < 0xE0 ? 2 : 3);
        char32_t glyph = lead & 0x1F;
        for (const char c : sequence.substr(1)) glyph = glyph << 6 | (static_cast<unsigned char>(c) & 0x3F);
        const auto character = highCharacterOf(glyph);
        // Encoding it again weeds out malformed sequences.
        if (!character || toUtf8({&*character, 1}) != sequence) return std::nullopt;
        bytes += *character;
        at += sequence.size();
    }
    return bytes;
}

std::string upperCaseName(std::string_view name) {
    return changeCase(name, LOWER, UPPER);
}

std::string lowerCaseName(std::string_view name) {
    return changeCase(name, UPPER, LOWER);
}

}  // namespace halvex::platform
