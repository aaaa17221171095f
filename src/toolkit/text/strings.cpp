/*
 * Cuts, searches, converts and cleans texts in single-byte characters. Most functions read a view
 * and return a new String, while those that return a view point into the text they were given,
 * which must outlive the result. The 1-based functions rest on the 0-based substrStatic, the
 * case-blind searches on compareNoCase, and lines read from files pass through plainText, which
 * blanks some control characters and then expands tabs.
 */
#include "toolkit/text/strings.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>

namespace halvex {
namespace {

constexpr size_t NOWHERE = std::string_view::npos;
// Paired by position with the capitals below: a letter and its other case must stand at the same
// index in both.
constexpr std::string_view SWEDISH_LOWER = "\x86\x84\x94";
constexpr std::string_view SWEDISH_UPPER = "\x8F\x8E\x99";

std::string_view withoutTrailing(std::string_view text) {
    while (!text.empty() && isWhiteSpace(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::string_view withoutLeading(std::string_view text) {
    while (!text.empty() && isWhiteSpace(text.front())) text.remove_prefix(1);
    return text;
}

std::string_view substrStatic(std::string_view text, int start, int count) {
    // Checked here because string_view::substr throws for a start behind the end. A start below
    // the first character gives an empty text, not a shortened one.
    if (start < 0 || count <= 0 || static_cast<size_t>(start) > text.size()) return "";
    return text.substr(static_cast<size_t>(start), static_cast<size_t>(count));
}

String substr(std::string_view text, int start, int count) {
    return substrStatic(text, start - 1, count);
}

String spliced(std::string_view text, int start, int count, std::string_view replacement) {
    String result = substr(text, 1, start - 1);
    // The count need not match the replacement: "abcdef" from 3, 2 characters, with "X" gives
    // "abXef". A short text is filled up first: "abc" from 6 with "XY" gives "abc  XY".
    return padRight(result, start - 1) + replacement + substrStatic(text, start - 1 + count);
}

std::string_view firstWordOf(std::string_view text) {
    return text.substr(0, text.find(' '));
}

// With room 6, "aaa bbbb cc" gives "aaa" and leaves "bbbb cc". "aaa bbbbbbbbb" gives "aaa bb"
// instead, since a word of 9 would not fit the next piece either.
std::string_view takePiece(std::string_view& text, size_t room, size_t from, size_t nextRoom) {
    // At least one character goes with each call, so a loop that runs until the text is empty
    // comes to an end.
    room = std::max<size_t>(room, 1);
    nextRoom = nextRoom == 0 ? room : nextRoom;
    size_t end = text.size();
    if (text.size() > room) {
        const size_t firstWord = text.find_first_not_of(' ', from);
        // The search includes the position just behind the room, so a word that fills the room
        // exactly is kept whole.
        const size_t blank = text.rfind(' ', room);
        const size_t nextWord = blank == NOWHERE ? NOWHERE : text.find_first_not_of(' ', blank);
        const std::string_view next = nextWord == NOWHERE ? "" : text.substr(nextWord);
        const size_t nextWordLength = std::min(next.find(' '), next.size());
        // A blank within the indent must not end the piece, so it has to lie behind the first
        // word.
        const bool fits = blank != NOWHERE && firstWord != NOWHERE && blank > firstWord;
        end = fits && nextWordLength <= nextRoom ? blank : room;
    }
    const std::string_view piece = text.substr(0, end);
    text.remove_prefix(std::min(text.find_first_not_of(' ', piece.size()), text.size()));
    return piece;
}

String withCharsReplaced(std::string_view text, std::string_view anyOf, char replacement) {
    // Looked up in a table, rather than the set searched for each character.
    std::array<bool, UCHAR_MAX + 1> replaced{};
    // The cast keeps bytes from 0x80 on from becoming negative indexes where char is signed.
    for (const char c : anyOf) replaced[static_cast<unsigned char>(c)] = true;
    std::string result(text);
    std::ranges::replace_if(
        result, [&replaced](char c) { return replaced[static_cast<unsigned char>(c)]; }, replacement);
    return result;
}

String controlsAsBlanks(std::string_view text) {
    std::string result(text);
    std::ranges::replace_if(
        result, [](char c) { return static_cast<unsigned char>(c) < ' '; }, ' ');
    return result;
}

String replacedAll(std::string_view text, std::string_view what, std::string_view replacement) {
    std::string result;
    // Goes on behind each find, so a replacement that contains `what` is not replaced again.
    // `what` must not be empty, or the text would never get shorter.
    for (size_t at = 0; (at = text.find(what)) != NOWHERE; text.remove_prefix(at + what.size())) {
        result.append(text.substr(0, at)).append(replacement);
    }
    return result.append(text);
}

int findNoCase(std::string_view text, std::string_view pattern, int start) {
    if (start < 1 || text.size() < static_cast<size_t>(start)) return 0;
    // Adding on the left avoids an unsigned subtraction that would wrap when the pattern is longer
    // than the text.
    for (auto at = static_cast<size_t>(start - 1); at + pattern.size() <= text.size(); ++at) {
        if (equalsNoCase(text.substr(at, pattern.size()), pattern)) return static_cast<int>(at) + 1;
    }
    return 0;
}

int compareNoCase(std::string_view a, std::string_view b) {
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        // Compared as unsigned, so bytes from 0x80 on sort behind the ASCII letters.
        const int order =
            static_cast<unsigned char>(upperCase(a[i])) - static_cast<unsigned char>(upperCase(b[i]));
        if (order != 0) return order;
    }
    // When one text begins with the other, the shorter comes first.
    return static_cast<int>(a.size()) - static_cast<int>(b.size());
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && compareNoCase(a, b) == 0;
}

String upperCase(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = upperCase(c);
    return upper;
}

bool isLetter(char c) {
    // Whatever has two cases is a letter; digits and signs come back unchanged from both
    // conversions.
    return toUpperLetter(c) != toLowerLetter(c);
}

char toUpperLetter(char c) {
    const size_t at = SWEDISH_LOWER.find(c);
    return at == NOWHERE ? upperCase(c) : SWEDISH_UPPER[at];
}

char toLowerLetter(char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
    const size_t at = SWEDISH_UPPER.find(c);
    return at == NOWHERE ? c : SWEDISH_LOWER[at];
}

String repeatChar(char c, int count) {
    return {c, count};
}

String& padRight(String& text, int length, char fill) {
    // Changes the caller's text and returns that same one; a text already long enough is not cut.
    return text.length() < length ? text += repeatChar(fill, length - text.length()) : text;
}

String trimLeft(std::string_view text) {
    return withoutLeading(text);
}

String trimRight(std::string_view text) {
    return withoutTrailing(text);
}

String trim(std::string_view text) {
    return withoutLeading(withoutTrailing(text));
}

char* trimLeftC(char* text) {
    const std::string_view rest = withoutLeading(String::viewOf(text));
    // The ranges overlap, hence memmove; the extra byte is the closing zero.
    if (text) std::memmove(text, rest.data(), rest.size() + 1);
    return text;
}

char* trimRightC(char* text) {
    if (text) std::fill(text + withoutTrailing(text).size(), text + std::strlen(text), '\0');
    return text;
}

String expandTabs(std::string_view text, int tabWidth) {
    if (text.find('\t') == NOWHERE) return text;
    const auto width = static_cast<size_t>(tabWidth);
    std::string expanded;
    for (const char c : text) {
        if (c == '\t') {
            // Fills up to the next stop: with a width of 8, a tab after 3 characters becomes 5
            // blanks, and one right at a stop becomes 8. The width must not be 0.
            expanded.append(width - expanded.size() % width, ' ');
        } else {
            expanded += c;
        }
    }
    return expanded;
}

String plainText(std::string_view line) {
    constexpr int TAB_WIDTH = 8;
    // The length is given because the first character is a zero byte, which would otherwise end
    // the text at once.
    constexpr std::string_view MADE_BLANKS("\0\v\f\x1A", 4);
    // A search for each of the few, rather than find_first_of, which looks each character up in the set.
    const bool plain = std::ranges::none_of(MADE_BLANKS, [line](char c) { return line.find(c) != NOWHERE; });
    if (plain) return expandTabs(line, TAB_WIDTH);
    return expandTabs(withCharsReplaced(line, MADE_BLANKS, ' '), TAB_WIDTH);
}

platform::TextReader& readLineInto(platform::TextReader& reader, String& line) {
    line = plainText(reader.readLine(MAX_LINE_READ));
    return reader;
}

}  // namespace halvex
