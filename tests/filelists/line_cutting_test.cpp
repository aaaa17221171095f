// The line rule on its own, over every small text and every width: checked by a reading of its own, which
// takes each line as it stands and joins two lines one blank apart, and never asks the rule.
// HALVEX_RULE_BOUND sets the longest text (5 unless given); the rooms and widths go one further.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "filelists/model/line_rule.h"

namespace halvex {
namespace {

using Lines = std::vector<std::string>;

size_t bound() {
    constexpr size_t USUAL = 5;
    const char* given = std::getenv("HALVEX_RULE_BOUND");
    return given ? std::strtoul(given, nullptr, 10) : USUAL;
}

// Every text of up to `longest` characters over "a", "b" and a blank.
template <class Check>
void forEveryText(size_t longest, Check check) {
    constexpr std::string_view ALPHABET = "ab ";
    for (size_t length = 1; length <= longest; ++length) {
        std::vector<size_t> digits(length, 0);
        for (bool more = true; more;) {
            std::string text;
            for (const size_t digit : digits) text += ALPHABET[digit];
            check(text);
            more = false;
            for (size_t& digit : digits) {
                if (++digit < ALPHABET.size()) {
                    more = true;
                    break;
                }
                digit = 0;
            }
        }
    }
}

Lines wordsOf(std::string_view text) {
    Lines words;
    std::string word;
    for (const char c : std::string(text) + ' ') {
        if (c != ' ') {
            word += c;
        } else if (!word.empty()) {
            words.push_back(std::exchange(word, {}));
        }
    }
    return words;
}

// What a caller reads: each line as it stands, one blank apart.
std::string readBack(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : " ") + line;
    return text;
}

struct Case {
    std::string text;
    size_t front;
    LineWidths widths;
};

std::string describe(const Case& one, const Lines& lines) {
    char shape[120];
    std::snprintf(shape, sizeof shape, "front %zu, first %zu/%zu, next %zu/%zu, %s", one.front,
                  one.widths.first.room, one.widths.first.wrapped, one.widths.next.room,
                  one.widths.next.wrapped, one.widths.wrapped ? "wrapped" : "at the rooms");
    std::string described = "text '" + one.text + "', " + shape + ", lines";
    for (const std::string& line : lines) described += " '" + line + "'";
    return described;
}

// Empty where the lines keep to the rule, as a sysop would check them by eye.
std::string faultOf(const Case& one, const Lines& lines) {
    const std::string& text = one.text;
    const size_t front = std::min(one.front, text.size());
    if (lines.empty()) return "no line";
    if (wordsOf(readBack(lines)) != wordsOf(text)) return "the words differ once read";
    const auto allowed = [&](size_t at, bool behindFrontAlone) {
        const LineRoom& room = at == 0 ? one.widths.first : one.widths.next;
        return behindFrontAlone ? room.room : one.widths.wrapped ? room.wrapped : room.room;
    };
    // Read back, each line as it stands and two lines one blank apart, the lines are the text, every blank
    // kept: a line breaks at one blank of a run, and the rest of the run ends the line above. Behind the
    // front alone, a run may be one blank where the first word would not fit behind it whole.
    const size_t textEnd = text.find_last_not_of(' ') + 1;
    std::string read = readBack(lines);
    read.erase(read.find_last_not_of(' ') + 1);
    if (read != text.substr(0, textEnd)) {
        const size_t word = std::min(text.find_first_not_of(' ', front), text.size());
        const size_t wordEnd = std::min(text.find(' ', word), text.size());
        const bool collapsed = word > front + 1 && front > 0 &&
                               read == text.substr(0, front) + ' ' + text.substr(word, textEnd - word) &&
                               wordEnd > allowed(0, true);
        if (!collapsed) return "a line that is not the text as it stands";
    }
    if (textEnd <= allowed(0, false) && lines != Lines{text.substr(0, textEnd)})
        return "a text that fits changed";
    for (size_t at = 0; at < lines.size(); ++at) {
        const std::string& line = lines[at];
        if (at > 0 && (line.empty() || line.front() == ' ')) return "a line that begins with a blank";
        // Blanks at a line's end are not seen, and may pass its width.
        const size_t seen = line.find_last_not_of(' ') + 1;
        const size_t words = wordsOf(line.substr(at == 0 ? std::min(front, line.size()) : 0)).size();
        // Past its width a line holds one word; the first line, behind the front, one that fits its room.
        if (seen > allowed(at, false) && words > 1) return "two words on a line past its width";
        if (at == 0 && front > 0 && seen > one.widths.first.room && words > 0)
            return "a word behind the front past the room";
        // A line is broken only where the next word does not fit it, behind the blank it breaks at.
        if (at + 1 < lines.size() && !line.empty()) {
            // Behind the front alone, the front's own blanks may be one.
            const bool frontAlone = at == 0 && words == 0;
            const size_t grown = (frontAlone ? std::min(line.size(), front + 1) : line.size()) + 1 +
                                 wordsOf(lines[at + 1]).front().size();
            if (grown <= allowed(at, frontAlone)) return "broken before it was full";
        }
    }
    return "";
}

template <class Each>
void forEveryWidth(size_t longest, Each each) {
    for (size_t room = 1; room <= longest + 1; ++room) {
        for (size_t wrapped = 1; wrapped <= room; ++wrapped) each(LineRoom{room, wrapped});
    }
}

// The fronts that a text is laid out with: none for a paragraph, whose text the caller trims; for an entry
// its first word (a name), with the blanks behind it, or its first two (a name and a counter).
std::vector<size_t> frontsOf(const std::string& text, bool entry) {
    if (!entry) return {0};
    const size_t name = std::min(text.find(' '), text.size());
    const size_t second = std::min(text.find_first_not_of(' ', name), text.size());
    // Also with the blanks behind the name, as a name column is kept.
    return {name, second, std::min(text.find(' ', second), text.size())};
}

void checkEveryCase(bool entry) {
    const size_t longest = bound();
    int failures = 0;
    forEveryWidth(longest, [&](LineRoom first) {
        forEveryWidth(longest, [&](LineRoom next) {
            forEveryText(longest, [&](const std::string& text) {
                // A paragraph's lines are all continuation lines.
                if (failures > 5 || text.front() == ' ' ||
                    (!entry && (first.room != next.room || first.wrapped != next.wrapped)))
                    return;
                for (const bool wrapped : {false, true}) {
                    // Laid out at the rooms, the widths play no part.
                    if (!wrapped && (first.wrapped != first.room || next.wrapped != next.room)) continue;
                    for (const size_t front : frontsOf(text, entry)) {
                        const Case one{text, front, {first, next, wrapped}};
                        const Lines lines = layOut(one.text, one.front, one.widths);
                        std::string fault = faultOf(one, lines);
                        // What was read back is laid out in the same lines again; the front is read
                        // as it was, as a name column is.
                        std::string read = readBack(lines);
                        if (lines.front().size() < front && read.size() > front)
                            read = one.text.substr(0, front) +
                                   read.substr(std::min(read.find_first_not_of(' ', front), read.size()));
                        if (fault.empty() && layOut(read, front, one.widths) != lines)
                            fault = "laid out otherwise once read";
                        if (!fault.empty()) {
                            ADD_FAILURE() << fault << ": " << describe(one, lines);
                            ++failures;
                        }
                    }
                }
            });
        });
    });
}

TEST(LineRule, LaysOutEveryEntryInItsWordsAsTheyStand) {
    checkEveryCase(true);
}

TEST(LineRule, LaysOutEveryParagraphInItsWordsAsTheyStand) {
    checkEveryCase(false);
}

// A line of the file, as each writer puts it, from the text that memory holds.
std::string writtenLine(const LineSettings& settings, LineKind kind, std::string_view text, long size) {
    if (kind == LineKind::CONTINUATION) {
        switch (settings.form) {
            case ListForm::FILES_BBS: return std::string(32, ' ') + std::string(text);
            case ListForm::PROBOARD: return "+" + std::string(text);
            default:
                return std::string(31, ' ') + "| " + std::string(settings.counterColumns, ' ') +
                       std::string(text);
        }
    }
    if (settings.form != ListForm::DIR_FILE) return std::string(text);
    char line[200];
    std::snprintf(line, sizeof line, "%-12s %8ld  %8s  %s", std::string(text.substr(0, 12)).c_str(), size,
                  "01-02-95", std::string(text.substr(13)).c_str());
    return line;
}

TEST(LineRule, MeasuresEachLineAsItStandsInTheFile) {
    int failures = 0;
    for (const ListForm form : {ListForm::FILES_BBS, ListForm::PROBOARD, ListForm::DIR_FILE}) {
        for (const int counter : {0, 5}) {
            for (int longest = 40; longest <= 70 && failures < 5; ++longest) {
                const LineSettings settings{form, longest, 45, counter};
                long size = 1;
                for (int digits = 1; digits <= 10; ++digits, size = size * 10 + 9) {
                    for (const LineKind kind : {LineKind::ENTRY, LineKind::CONTINUATION}) {
                        const size_t room = roomOf(settings, kind, size).room;
                        const std::string name = kind == LineKind::ENTRY ? "NAME.ZIP     " : "";
                        // The longest text the room gives is a line of the file; one more is not.
                        for (const size_t length : {room, room + 1}) {
                            const std::string text = name + std::string(length - name.size(), 'x');
                            const bool fits =
                                writtenLine(settings, kind, text, size).size() <= size_t(longest);
                            if (fits != (length == room)) {
                                ADD_FAILURE() << "form " << int(form) << ", counter " << counter << ", limit "
                                              << longest << ", size " << size << ", kind " << int(kind)
                                              << ": room " << room;
                                ++failures;
                            }
                        }
                    }
                }
            }
        }
    }
    // The wrapped shape: Description Length behind the name, and behind the counter's columns below it.
    const LineSettings wide{ListForm::FILES_BBS, 999, 45, 5};
    EXPECT_EQ(roomOf(wide, LineKind::ENTRY).wrapped, 58U);
    EXPECT_EQ(roomOf(wide, LineKind::CONTINUATION).wrapped, 40U);
    EXPECT_GE(roomOf(LineSettings{}, LineKind::ENTRY).room, 1'000'000U);
}

TEST(LineRule, ReadsTwoLinesOneBlankApart) {
    const std::pair<std::string, std::string> cases[][2] = {
        {{"A.ZIP abcd", "efg"}, {"A.ZIP abcd efg", ""}},
        {{"A.ZIP abcd", "   efg  "}, {"A.ZIP abcd efg  ", ""}},
        {{"A.ZIP abcd  ", "efg"}, {"A.ZIP abcd   efg", ""}},
        {{"A.ZIP abcd", "    "}, {"A.ZIP abcd", ""}},
        {{"", "efg"}, {"efg", ""}},
    };
    for (const auto& one : cases) {
        std::string text = one[0].first;
        joinLine(text, one[0].second);
        EXPECT_EQ(text, one[1].first) << "'" << one[0].first << "' and '" << one[0].second << "'";
    }
}

}  // namespace
}  // namespace halvex
