// Cutting, searching, trimming and padding texts.
#pragma once

#include <climits>
#include <string_view>

#include "platform/files/text_file.h"
#include "toolkit/text/string.h"

namespace halvex {

constexpr int TO_THE_END = INT_MAX;
constexpr int MAX_LINE_READ = 999;

// The start counts from 1. Whatever of the range lies outside the text is left out.
String substr(std::string_view text, int start, int count = TO_THE_END);

// The same without a copy, and with the start counted from 0.
std::string_view substrStatic(std::string_view text, int start, int count = TO_THE_END);

// The text with `count` characters from the 1-based start on replaced; a text too short is padded first.
String spliced(std::string_view text, int start, int count, std::string_view replacement);
std::string_view firstWordOf(std::string_view text);
// Takes at most `room` characters off the front of the text, and the blanks behind them. The piece ends in
// front of the last blank that lets it fit, so that a word is cut only where it alone is longer than the
// room; and a word that is longer than `nextRoom`, the room of the following piece, would be cut there
// anyway, so it is cut here to fill this piece. Blanks up to the first word that begins at `from` or behind
// it never end a piece: they are the columns or the indent that the word belongs behind. The piece keeps all
// but one of the blanks where it ends. Pieces that are joined again with one blank between them are
// therefore cut up the same way once more.
std::string_view takePiece(std::string_view& text, size_t room, size_t from = 0, size_t nextRoom = 0);
String withCharsReplaced(std::string_view text, std::string_view anyOf, char replacement);
// Every character below a blank made a blank: a name read from a file of the board is shown in windows and
// written into listings and text files, where a line end, an escape or a bell would act rather than show.
String controlsAsBlanks(std::string_view text);

String replacedAll(std::string_view text, std::string_view what, std::string_view replacement);

// The position, counted from 1, or 0. Here and below, only the letters A to Z have two cases.
int findNoCase(std::string_view text, std::string_view pattern, int start = 1);
int compareNoCase(std::string_view a, std::string_view b);
bool equalsNoCase(std::string_view a, std::string_view b);
String upperCase(std::string_view text);

constexpr char upperCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
constexpr bool isAlphanumeric(char c) {
    return isDigit(c) || (upperCase(c) >= 'A' && upperCase(c) <= 'Z');
}
constexpr bool isWhiteSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
// The one blank of a text that was read: plainText has made every other into this one.
constexpr bool isBlank(char c) {
    return c == ' ';
}

// For what is typed, these know the Swedish letters as well.
bool isLetter(char c);
char toUpperLetter(char c);
char toLowerLetter(char c);

String repeatChar(char c, int count);
String& padRight(String& text, int length, char fill = ' ');

String trimLeft(std::string_view text);
// The same without a copy.
std::string_view withoutLeading(std::string_view text);
String trimRight(std::string_view text);
String trim(std::string_view text);
char* trimLeftC(char* text);
char* trimRightC(char* text);

String expandTabs(std::string_view text, int tabWidth);

// A line of a text file as the program keeps it: TABs expanded to stops of 8, and zeros, vertical tabs,
// form feeds and Ctrl-Zs made blanks, so that cutting, wrapping and comparing see but one kind of blank. The
// other control characters are glyphs of the code page and stay.
String plainText(std::string_view line);

// One line of at most MAX_LINE_READ characters, as plainText makes it; the rest of a longer one comes with
// the next call.
platform::TextReader& readLineInto(platform::TextReader& reader, String& line);

}  // namespace halvex
