// Editing the lines of an entry: what is typed, split, joined and deleted comes back after F10 as it stood.
#include <sstream>

#include "support/lists.h"

namespace halvex::test {
namespace {

using namespace testing;

void useLines(Board& board, int maxLineLength, bool wrapMode, const char* counter = "",
              int descriptionLength = 45) {
    programConfig.useAutoWrap = true;
    programConfig.wrapByDefault = wrapMode;
    lineLengthLimit = programConfig.maxLineLength = static_cast<int16_t>(maxLineLength);
    programConfig.descriptionLength = static_cast<int16_t>(descriptionLength);
    programConfig.counterFormat = counter;
    board.useXms(programConfig.xmsKb);
}

Lines wordsIn(std::string_view text) {
    std::istringstream stream{std::string(text)};
    Lines words;
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

std::string wordsOf(int count, const std::string& word) {
    std::string text;
    for (int i = 0; i < count; ++i) text += ' ' + word + std::to_string(i);
    return text;
}

const std::string TYPED = " one two three four five six seven eight nine ten";

TEST(EditorLines, TypingGoesOnIntoTheNextLineWhateverTheLimit) {
    struct Case {
        BbsType type;
        int maxLineLength;
        int descriptionLength;
        Lines list;
        const char* keys;
    };
    const std::string full(26, 'f');  // behind the name's columns, a line of 39 in memory
    for (const Case& c : {
             Case{BBS_RA_111, 60, 45, {"AAA.ZIP      First entry", "BBB.ZIP      x"}, "<End>"},
             Case{BBS_PROBOARD, 40, 40, {"AAA.ZIP      " + full, "BBB.ZIP      x"}, "<End>"},
             Case{BBS_PROBOARD, 40, 40, {"AAA.ZIP      a", MORE + full, "BBB.ZIP      x"}, "<Down><End>"},
         }) {
        Board board(c.type, {c.list});
        useLines(board, c.maxLineLength, true, "", c.descriptionLength);
        edit(board, 1, c.keys + TYPED + "<F10><Alt-X>");
        std::string before;
        for (const std::string& line : c.list) before += line + ' ';
        const Lines words = wordsIn(before.substr(0, before.find("BBB")) + TYPED);
        const Lines entries = entriesReadBack();
        ASSERT_THAT(entries, SizeIs(2)) << c.type;
        EXPECT_EQ(wordsIn(entries[0]), words) << c.type;
        EXPECT_EQ(entries[1], "BBB.ZIP      x");
        EXPECT_THAT(board.messages, IsEmpty());
    }
}

TEST(EditorLines, AFullLineSaysWhyItTakesNoMore) {
    const std::string full = "AAA.ZIP      " + std::string(46, 'f');  // 59 characters
    Board board(BBS_RA_111, {{full}});
    useLines(board, 60, false);
    // The reason stands on the status line until the next key, which is taken at once: no box waits.
    board.messagesTakeKeys = true;
    edit(board, 1, "<End>x<Look><Tab><Ins>y<Look><Alt-X>");
    EXPECT_THAT(board.messages, IsEmpty());
    EXPECT_EQ(board.looks.at(0).row(25), " This line is full: Max line length is 60");
    EXPECT_THAT(board.looks.at(1).row(25), Not(HasSubstr("full")));
    EXPECT_THAT(board.list(1), ElementsAre("AAA.ZIP      y" + std::string(45, 'f')));

    // ProBoard writes a continuation line behind a "+" alone, so it holds more than its indent suggests.
    Board proBoard(BBS_PROBOARD, {{"AAA.ZIP      a", MORE + std::string(26, 'f')}});
    useLines(proBoard, 40, false);
    edit(proBoard, 1, "<Down><End>gh<Alt-X>");
    EXPECT_THAT(proBoard.messages, IsEmpty());
    EXPECT_THAT(proBoard.lines(proBoard.listPath(1)),
                ElementsAre("AAA.ZIP      a", "+" + std::string(26, 'f') + "gh"));
}

TEST(EditorLines, CtrlYTakesAnEntryWithItsContinuationLines) {
    const Lines list = {"AAA.ZIP      First entry", "BBB.ZIP     " + wordsOf(10, "second"),
                        "CCC.ZIP      Third"};
    Board board(BBS_RA_111, {list});
    useLines(board, 1000, true);
    edit(board, 1, "<Down><Ctrl-Y><F10><Alt-X>");
    EXPECT_THAT(board.list(1), ElementsAre(list[0], list[2]));

    // A continuation line alone goes alone.
    Board other(BBS_RA_111, {{"AAA.ZIP      one", MORE + "two", MORE + "three", "CCC.ZIP      Third"}});
    edit(other, 1, "<Down><Ctrl-Y><Alt-X>");
    EXPECT_THAT(other.list(1), ElementsAre("AAA.ZIP      one", MORE + "three", "CCC.ZIP      Third"));
}

TEST(EditorLines, EnterInADescriptionLeavesTheRestToTheEntry) {
    const Lines tinyEd = {"TINYED21.ZIP [41] TinyEd 2.1, a text editor that fits on",
                          MORE + "any boot disk. Two windows, macros and", MORE + "a column mode."};
    for (const bool wrapMode : {false, true}) {
        Board board(BBS_RA_111, {tinyEd});
        useLines(board, 1000, wrapMode, "[00]");
        edit(board, 1, "<Alt-F>disk.<Enter>" + times(5, "<Left>") + "<Enter><Look><F10><Alt-X>");
        edit(board, 1, "<Alt-M><Alt-X>");
        EXPECT_EQ(wordsIn(entriesReadBack().at(0)), wordsIn(tinyEd[0] + tinyEd[1] + tinyEd[2])) << wrapMode;
    }
}

TEST(EditorLines, DeleteAndBackspaceTakeOutTheBreakAtAWrappedLinesEnd) {
    const std::string entry = "ONE.ZIP      " + words(20);
    // Longer than a continuation line at Max line length 60: whole on a line of its own.
    const std::string longWord = "ONE.ZIP      See also " + std::string(60, 'a') + " end";
    struct Story {
        const std::string* before;
        int maxLineLength;
        const char* counter;
        const char* keys;
        const char* from;
        const char* to;
    };
    for (const Story& story : {
             // The first line ends in word6, the second begins with word7.
             Story{&entry, 1000, "", "<End><Del>", "word6 word7", "word6word7"},
             Story{&entry, 1000, "", "<Down><Backspace>", "word6 word7", "word6word7"},
             Story{&entry, 1000, "[00]", "<Down><Tab><Backspace>", "word6 word7", "word6word7"},
             Story{&entry, 1000, "[00]", "<Down><Right><Right><Backspace>", "word6 word7", "word6word7"},
             // Beyond the end the blanks stay between the two.
             Story{&entry, 1000, "", "<End><Right><Del>", "word6 word7", "word6 word7"},
             // And so in front of a word that no line holds.
             Story{&longWord, 60, "", "<End><Del>", "also a", "alsoa"},
             Story{&longWord, 60, "", "<Down><Backspace>", "also a", "alsoa"},
         }) {
        Board board(BBS_RA_111, {{*story.before, "TWO.ZIP      x"}});
        useLines(board, story.maxLineLength, true, story.counter);
        edit(board, 1, story.keys + std::string("<F10><Alt-X>"));
        EXPECT_THAT(entriesReadBack(),
                    ElementsAre(replacedAll(*story.before, story.from, story.to).view(), "TWO.ZIP      x"))
            << story.keys << story.counter;
    }
}

// What the text of the entries lost or gained by an edit, without their blanks: "+X", "-abc" or "" for
// nothing, and "?" for more than one change.
std::string changeBetween(const Lines& before, const Lines& after) {
    std::string from, to;
    for (const std::string& line : before) from += replacedAll(line, " ", "").view();
    for (const std::string& line : after) to += replacedAll(line, " ", "").view();
    const size_t front = std::ranges::mismatch(from, to).in1 - from.begin();
    size_t back = 0;
    while (back < std::min(from.size(), to.size()) - front &&
           from[from.size() - 1 - back] == to[to.size() - 1 - back])
        ++back;
    const std::string removed = from.substr(front, from.size() - front - back);
    const std::string added = to.substr(front, to.size() - front - back);
    if (!removed.empty() && !added.empty()) return "?";
    return removed.empty() ? (added.empty() ? "" : "+" + added) : "-" + removed;
}

size_t wordCount(const Lines& entries) {
    size_t count = 0;
    for (const std::string& entry : entries) count += wordsIn(entry).size();
    return count;
}

const std::string AAA =
    "AAA.ZIP      See http://example.com/"
    "aaaaaaaaaabbbbbbbbbbccccccccccddddddddddeeeeeeeeeeffffffffffgggggggggg/x.html for more";

struct LongWordEdit {
    const char* keys;
    std::vector<std::string> changes;  // any one of them
};

// In wrap mode, with a counter; the entry below makes sure that nothing runs into the next.
void expectLongWordKept(BbsType type, int maxLineLength) {
    for (const LongWordEdit& story : {
             LongWordEdit{"<Down><Tab><Right><Right><Right><Right><Right>X", {"+X"}},
             LongWordEdit{"<End>X", {"+X"}},
             LongWordEdit{"<End><Del>", {"", "-a", "-b", "-c", "-d", "-e", "-f", "-g", "-h"}},
             LongWordEdit{"<End><Shift-Left><Shift-Left><Shift-Left><Shift-Left><Shift-Del>", {}},
         }) {
        Board board(type, {{AAA, "BBB.ZIP      x"}});
        useLines(board, maxLineLength, false, "[00]");
        const Lines before = entriesReadBack();
        edit(board, 1, "<Alt-W>" + std::string(story.keys) + "<F10><Alt-X>");
        const Lines after = entriesReadBack();
        EXPECT_LE(wordCount(after), wordCount(before)) << story.keys << "\n" << PrintToString(after);
        const std::string change = changeBetween(before, after);
        if (story.changes.empty()) {
            EXPECT_THAT(change, AllOf(StartsWith("-"), SizeIs(Le(5)))) << story.keys;
        } else {
            EXPECT_THAT(story.changes, Contains(change)) << story.keys;
        }
    }
}

// A long word, whole on a line of its own past the limit of 80 or within 1000: an edit inside it keeps it
// one word.
// The same under each format.
TEST(EditorLines, EditingInsideALongWordKeepsItWhole) {
    for (const BbsType type : {BBS_RA_111, BBS_RA_200, BBS_PROBOARD, BBS_PCB_150}) {
        for (const int maxLineLength : {80, 1000}) {
            SCOPED_TRACE(testing::Message() << nameOfPackage({type, 0}) << " at " << maxLineLength);
            expectLongWordKept(type, maxLineLength);
        }
    }
}

}  // namespace
}  // namespace halvex::test
