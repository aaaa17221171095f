// The line rule on its own, over every small text and every room: what it cuts, it joins back word for word,
// and cuts again the same; it cuts only words that no line holds; and it glues only behind full lines.
// HALVEX_RULE_BOUND sets the longest text (6 unless given); the rooms and widths go one further.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "filelists/model/line_rule.h"

namespace halvex {
namespace {

using Pieces = std::vector<std::string>;

size_t bound() {
    constexpr size_t USUAL = 6;
    const char* given = std::getenv("HALVEX_RULE_BOUND");
    return given ? std::strtoul(given, nullptr, 10) : USUAL;
}

// Every text of `length` characters over "a", "b" and a blank.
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

std::vector<std::string> wordsOf(std::string_view text) {
    std::vector<std::string> words;
    for (size_t start = 0; (start = text.find_first_not_of(' ', start)) != std::string_view::npos;) {
        const size_t end = std::min(text.find(' ', start), text.size());
        words.emplace_back(text.substr(start, end - start));
        start = end;
    }
    return words;
}

struct Shape {
    LineRooms limit;
    LineRooms widths;
};

std::string describe(std::string_view text, const Shape& shape, const Pieces& pieces) {
    std::string described = "text '" + std::string(text) + "', rooms " + std::to_string(shape.limit.line) +
                            "/" + std::to_string(shape.limit.continuation) + ", widths " +
                            std::to_string(shape.widths.line) + "/" +
                            std::to_string(shape.widths.continuation) + ", lines";
    for (const std::string& piece : pieces) described += " '" + piece + "'";
    return described;
}

std::string joined(const LineRule& rule, const Pieces& pieces, LineKind first) {
    std::string text = pieces.front();
    for (size_t at = 1; at < pieces.size(); ++at)
        rule.join(text, pieces[at - 1], at == 1 ? first : LineKind::CONTINUATION, pieces[at]);
    return text;
}

// Empty where the pieces keep to the rule.
std::string faultOf(const LineRule& rule, const Shape& shape, const Pieces& pieces, LineKind first,
                    std::string_view text, size_t frontWords = 0) {
    const auto room = [&](size_t at) {
        return static_cast<size_t>(at == 0 && first == LineKind::ENTRY ? shape.limit.line
                                                                       : shape.limit.continuation);
    };
    const auto width = [&](size_t at) {
        return static_cast<size_t>(at == 0 && first == LineKind::ENTRY ? shape.widths.line
                                                                       : shape.widths.continuation);
    };
    const auto kindOf = [&](size_t at) { return at == 0 ? first : LineKind::CONTINUATION; };
    for (size_t at = 0; at < pieces.size(); ++at) {
        const std::string& piece = pieces[at];
        if (piece.size() > room(at)) return "a line longer than its room";
        if (at == 0) continue;
        if (piece.find_first_not_of(' ') == std::string::npos) return "a line without a word";
        const bool glued = piece.front() == GLUE_MARK;
        if (glued && !rule.fills(pieces[at - 1], kindOf(at - 1)))
            return "a mark behind a line short of its room";
        if (piece.size() > 1 && piece[glued ? 1 : 0] == ' ') return "blanks in front of a line's text";
    }
    if (wordsOf(joined(rule, pieces, first)) != wordsOf(text)) return "the words differ once joined";
    // A word that a continuation line holds is never cut; a line past its width holds one word, or one that
    // no continuation line holds, or the front of one.
    const size_t continuation = static_cast<size_t>(shape.limit.continuation);
    for (size_t at = 1; at < pieces.size(); ++at) {
        if (pieces[at].front() != GLUE_MARK) continue;
        // Within a word cut over several lines, checked from its first piece.
        if (pieces[at - 1].front() == GLUE_MARK && wordsOf(pieces[at - 1]).size() == 1) continue;
        std::string word = wordsOf(pieces[at - 1]).back();
        for (size_t next = at; next < pieces.size() && pieces[next].front() == GLUE_MARK; ++next) {
            word += wordsOf(pieces[next]).front();
            if (wordsOf(pieces[next]).size() > 1) break;
        }
        if (word.size() <= continuation) return "a word cut that a line holds: " + word;
    }
    for (size_t at = 0; at < pieces.size(); ++at) {
        if (pieces[at].size() <= width(at)) continue;
        const auto words = wordsOf(pieces[at]);
        const bool cutBelow = at + 1 < pieces.size() && pieces[at + 1].front() == GLUE_MARK;
        const size_t single = at == 0 ? frontWords + 1 : 1;
        if (words.size() > single && !cutBelow && words.back().size() <= continuation)
            return "a line past its width";
    }
    return "";
}

template <class Each>
void forEveryShape(size_t longest, Each each) {
    for (int line = 2; line <= static_cast<int>(longest) + 1; ++line) {
        for (int continuation = 2; continuation <= line; ++continuation) {
            for (int lineWidth = 1; lineWidth <= line; ++lineWidth) {
                for (int width = 1; width <= continuation; ++width)
                    each(Shape{{line, continuation}, {lineWidth, width}});
            }
        }
    }
}

TEST(LineRule, CutsAndJoinsEveryEntryBackToItsWords) {
    const size_t longest = bound();
    int failures = 0;
    forEveryShape(longest, [&](const Shape& shape) {
        const LineRule rule(shape.limit, shape.widths);
        forEveryText(longest, [&](const std::string& text) {
            if (text.front() == ' ' || failures > 5) return;
            // Without a front, and with a second word kept on the entry line, as a counter is.
            const size_t second = text.find(' ', text.find_first_not_of(' ', text.find(' ')));
            for (const size_t front : {size_t{0}, std::min(second, text.size())}) {
                // A name, and a counter, always fit the entry line.
                if (std::max(front, text.find(' ')) >= static_cast<size_t>(shape.limit.line) &&
                    text.size() > static_cast<size_t>(shape.limit.line))
                    continue;
                const Pieces pieces = rule.cutEntry(text, front);
                std::string fault = faultOf(rule, shape, pieces, LineKind::ENTRY, text, front == 0 ? 1 : 2);
                if (fault.empty() && rule.cutEntry(joined(rule, pieces, LineKind::ENTRY), front) != pieces)
                    fault = "cut otherwise once joined";
                if (!fault.empty()) {
                    ADD_FAILURE() << fault << ": " << describe(text, shape, pieces) << ", front " << front;
                    ++failures;
                }
            }
        });
    });
}

TEST(LineRule, CutsAndJoinsEveryParagraphBackToItsWords) {
    const size_t longest = bound();
    int failures = 0;
    forEveryShape(longest, [&](const Shape& shape) {
        // A paragraph has no entry line: each room and width of a continuation line once is enough.
        if (shape.limit.line != shape.limit.continuation || shape.widths.line != shape.widths.continuation)
            return;
        const LineRule rule(shape.limit, shape.widths);
        forEveryText(longest, [&](const std::string& text) {
            if (text.front() == ' ' || failures > 5) return;
            for (const bool glued : {false, true}) {
                Pieces pieces = rule.cutParagraph(text, glued);
                std::string fault;
                if (glued && pieces.front().front() != GLUE_MARK) fault = "no mark on the first line";
                // The first line goes on a word above, which is as long as a line: it may be cut anew.
                Pieces checked = pieces;
                if (glued) checked.insert(checked.begin(), std::string(shape.limit.continuation, 'z'));
                const std::string whole = glued ? std::string(shape.limit.continuation, 'z') + text : text;
                if (fault.empty()) fault = faultOf(rule, shape, checked, LineKind::CONTINUATION, whole);
                if (fault.empty() && !glued &&
                    rule.cutParagraph(joined(rule, pieces, LineKind::CONTINUATION)) != pieces)
                    fault = "cut otherwise once joined";
                if (fault.empty() && glued) {
                    std::string rest = joined(rule, pieces, LineKind::CONTINUATION).substr(1);
                    if (rule.cutParagraph(rest, true) != pieces) fault = "cut otherwise once joined";
                }
                if (!fault.empty()) {
                    ADD_FAILURE() << fault << (glued ? " (glued)" : "") << ": "
                                  << describe(text, shape, pieces);
                    ++failures;
                }
            }
        });
    });
}

TEST(LineRule, KeepsThePlacesOfAPlainLinesWordsWhereItCutsIt) {
    const size_t longest = bound();
    int failures = 0;
    forEveryShape(longest, [&](const Shape& shape) {
        LineRooms limit = shape.limit;
        limit.plain = shape.limit.line;
        const LineRule rule(limit, shape.widths);
        forEveryText(longest, [&](const std::string& text) {
            if (failures > 5 || text.find_first_not_of(' ') == std::string::npos) return;
            const Pieces pieces = rule.cutPlain(text);
            std::string fault;
            if (pieces.front().size() > static_cast<size_t>(limit.plain))
                fault = "a line longer than its room";
            if (text.size() <= static_cast<size_t>(limit.plain) && pieces != Pieces{text})
                fault = "a line cut that fits";
            if (text.front() == ' ' && pieces.front().front() != ' ') fault = "the indent lost";
            if (fault.empty() && wordsOf(joined(rule, pieces, LineKind::PLAIN)) != wordsOf(text))
                fault = "the words differ once joined";
            // The first line keeps the blanks between its words as they were.
            const std::string& first = pieces.front();
            const size_t kept = first.find_first_not_of(' ');
            if (fault.empty() && text.find(first.substr(kept)) == std::string::npos &&
                first.size() <= text.size() && pieces.size() > 1 && pieces[1].front() != GLUE_MARK)
                fault = "the blanks of the first line changed";
            for (size_t at = 1; fault.empty() && at < pieces.size(); ++at) {
                if (pieces[at].size() > static_cast<size_t>(limit.continuation))
                    fault = "a line longer than its room";
            }
            if (!fault.empty()) {
                ADD_FAILURE() << fault << ": " << describe(text, shape, pieces);
                ++failures;
            }
        });
    });
}

// The readings that a sysop meets, written out.
TEST(LineRule, ReadsOnlyAFullLineWithAMarkBelowItAsCut) {
    const LineRule rule({10, 6});
    struct Case {
        std::string above;
        LineKind kind;
        std::string below;
        std::string joined;
    };
    const Case cases[] = {
        {"A.ZIP abcd", LineKind::ENTRY, "efg", "A.ZIP abcd efg"},  // full, no mark: two words
        {"A.ZIP abcd", LineKind::ENTRY, " efg", "A.ZIP abcdefg"},  // full, marked: one word
        {"A.ZIP abc", LineKind::ENTRY, " efg", "A.ZIP abc efg"},   // short: never glued
        {"abcdef", LineKind::CONTINUATION, " gh", "abcdefgh"},     // a continuation line's room
        {"abcde", LineKind::CONTINUATION, "   gh", "abcde gh"},    // a sysop's indent
        {"abcdef", LineKind::CONTINUATION, "   ", "abcdef"},       // a line of blanks adds nothing
    };
    for (const Case& one : cases) {
        std::string joined = one.above;
        rule.join(joined, one.above, one.kind, one.below);
        EXPECT_EQ(joined, one.joined) << "'" << one.above << "' and '" << one.below << "'";
    }
    EXPECT_EQ(behindIndent("             abc", 13), "abc");
    EXPECT_EQ(behindIndent("               abc", 13), " abc");
}

}  // namespace
}  // namespace halvex
