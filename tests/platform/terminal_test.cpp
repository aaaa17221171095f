/*
 * Checks how terminal input becomes BIOS keys, how code page 437 bytes become Unicode, and how
 * screen attributes become terminal styles. The key tests push bytes through a KeyDecoder with
 * feed(), call pause() for the moment when no more arrive, and compare the text that describe()
 * makes of the keys. The other tests call stateless functions.
 */
#include "platform/cp437.h"
#include "platform/screen/key_decoder.h"
#include "platform/screen/terminal_style.h"

namespace halvex::test {
namespace {

using namespace platform;
using namespace testing;

// Each key as its character, or its scan code in hexadecimal, with "S" or "C" in front for Shift or Ctrl.
std::string describe(const std::vector<BiosKey>& keys) {
    std::string text;
    for (const BiosKey key : keys) {
        // A key with a character prints 00 and the character, any other its scan code and 00: "a"
        // gives 0061, the up arrow 4800.
        std::array<char, 8> code{};
        snprintf(code.data(), code.size(), "%02X%02X ", key.character ? 0 : key.scan, key.character);
        text += std::string(key.shift ? "S" : "") + (key.ctrl ? "C" : "") + code.data();
    }
    return text;
}

// The terminal's name only labels a failure; the decoder is not told it and must go by the bytes.
struct Keys {
    const char* terminal;
    const char* bytes;
    const char* keys;
};

// The euro sign has no code page 437 byte and yields no key. ESC O also begins F1 (ESC O P), so it
// is Alt+O, 1800, only when nothing follows.
constexpr Keys CASES[] = {
    {"any", "a\r\t\x7F\x08\x05\x19", "0061 000D 0009 0008 0008 0005 0019 "},
    {"any", "åÖ€x", "0086 0099 0078 "},
    {"any", "\033x\033Q\033", "2D00 1000 001B "},
    {"any", "\033\033", "001B 001B "},
    {"any", "\033O", "1800 "},
    {"any", "\033P", "1900 "},
    {"any", "\033\033[B", "001B 5000 "},
    {"any", "\033[?62;4c\033[200~\033[<0;3;4M\033]11;rgb:0/0/0\033\\\033[12;40Ry", "0079 "},
    {"xterm", "\033[A\033OB\033[C\033OD\033[H\033OF", "4800 5000 4D00 4B00 4700 4F00 "},
    {"xterm", "\033OP\033OS\033[15~\033[21~\033[Z", "3B00 3E00 3F00 4400 S0F00 "},
    {"xterm", "\033[1;2A\033[1;2H\033[2;2~\033[3;2~\033[18;2~", "S4800 S4700 S5200 S5300 5A00 "},
    {"xterm", "\033[1;5D\033[1;5C\033[1;5H\033[1;5F\033[5;5~\033[6;5~\033[2;5~",
     "C7300 C7400 C7700 C7500 C8400 C7600 C0030 "},
    {"xterm", "\033[1;3P\033[1;3Q\033[18;3~\033[1;5P\033[1;5R\033[21;5~", "6800 6900 6E00 5E00 6000 6700 "},
    {"tmux and screen", "\033[1~\033[4~\033[2~\033[3~\033[5~\033[6~\033O5P",
     "4700 4F00 5200 5300 4900 5100 5E00 "},
    {"linux", "\033[[A\033[[E\033[17~\033[33~\033\t", "3B00 3F00 4000 5A00 S0F00 "},
    {"rxvt", "\033[7~\033[8~\033[11~\033[11^\033[3$\033\033[12~", "4700 4F00 3B00 5E00 S5300 6900 "},
};

TEST(KeyDecoder, KnowsEachTerminalsKeysHoweverTheBytesAreSplit) {
    for (const Keys& expected : CASES) {
        // One byte a call, then the whole case at once, as no case reaches 100 bytes.
        for (const size_t piece : {size_t{1}, size_t{100}}) {
            KeyDecoder decoder;
            std::string keys;
            const std::string_view bytes = expected.bytes;
            for (size_t at = 0; at < bytes.size(); at += piece)
                keys += describe(decoder.feed(bytes.substr(at, piece)));
            EXPECT_EQ(keys + describe(decoder.pause()), expected.keys) << expected.terminal;
        }
    }
}

TEST(KeyDecoder, ASequenceHeldUpByASlowLineIsNotTyped) {
    KeyDecoder decoder;
    EXPECT_THAT(decoder.feed("\033[1;"), IsEmpty());
    // A lone ESC is given out at a pause, but an unfinished ESC [ sequence must stay held, or the
    // "5D" below would arrive as two typed characters.
    EXPECT_THAT(decoder.pause(), IsEmpty());
    EXPECT_EQ(describe(decoder.feed("5D")), "C7300 ");
}

TEST(Glyphs, NoByteIsShownAsAControlCharacter) {
    for (int byte = 0; byte < 256; ++byte) {
        const char32_t glyph = glyphOf(static_cast<unsigned char>(byte));
        // Leaves out 00 to 1F, 7F and 80 to 9F, which a terminal may obey instead of drawing.
        EXPECT_TRUE(glyph >= 0x20 && (glyph < 0x7F || glyph >= 0xA0)) << byte;
    }
    EXPECT_EQ(toUtf8("\xC9\xCD\x86\xFE"), "╔═å■");
}

TEST(TerminalStyle, DifferentColoursStayApartWithOnlyEight) {
    for (int attr = 0; attr < 256; ++attr) {
        const TerminalStyle style = terminalStyle(static_cast<Attribute>(attr), 8);
        // 0x11 must stay invisible, while 0x19 must not, though 1 and 9 differ only in the
        // brightness bit that eight colours lack.
        EXPECT_EQ(style.foreground == style.background, attr >> 4 == (attr & 15)) << attr;
    }
}

TEST(TerminalStyle, ADisabledItemLooksSoWithFewColours) {
    for (const int colours : {0, 8}) EXPECT_NE(terminalStyle(0x78, colours), terminalStyle(0x70, colours));
}

TEST(TerminalStyle, SelectionsStandOutInMonochrome) {
    // The first pair fixes the element type for the bare braces after it.
    for (const auto& [normal, selected] : {std::pair{0x70, 0x4F}, {0x3F, 0x4F}, {0x17, 0x70}, {0x07, 0x4F}}) {
        EXPECT_NE(terminalStyle(normal, 0), terminalStyle(selected, 0));
    }
}

}  // namespace
}  // namespace halvex::test
