/*
 * Checks one description line by itself, then whole lists loaded from a board made for the test.
 * Single lines are built from a bare text and asked for their name, counter or stored text; the
 * list tests load area 1, change it in memory and compare the texts line by line. The settings are
 * global, so a test builds its Board first and sets what it needs before the call that reads it.
 * The empty text that ends an expected list is the list's tail line.
 */
#include "filelists/formats/directory_scan.h"
#include "support/lists.h"

namespace halvex::test {
namespace {

using namespace testing;
using namespace std::string_literals;

TEST(DescLine, FindsItsName) {
    const Board board(BBS_RA_111, {});
    const std::pair<const char*, const char*> cases[] = {
        {"readme   text", "README."},
        {"VERYLONGNAME123 x", "VERYLONGNAME."},
        {"\x8Fsa.zip", "\x8FSA.ZIP"},
        {" indented", ""},
        {"-dash.zip", ""},
        {"*", ""},
    };
    // A name without an extension ends in a dot, and one too long is cut to twelve characters
    // before the dot. A line that begins with a blank, a dash or an asterisk has no name.
    for (const auto& [text, name] : cases) EXPECT_EQ(DescLine(nullptr, text).name.view(), name);
}

TEST(DescLine, KeepsTextsOfAnyLengthWithoutGrowingTheHeap) {
    const Board board(BBS_RA_111, {});
    DescLine line(nullptr);
    for (const int length : {0, 256, 257, 600, 5000, 1}) {
        const String text = substr(words(1000), 1, length);
        EXPECT_TRUE(line.setText(text));
        EXPECT_EQ(line.text(), text);
    }
    // The last text set is one character long, so the room that the 5000 characters took must be
    // free again once the heap is compacted.
    xmsHeap.compactAll();
    EXPECT_EQ(xmsHeap.blocks()[0].used, 264);
}

TEST(Counter, IsAddedToWithoutEatingADescriptionThatLooksLikeOne) {
    const Board board(BBS_RA_111, {});
    programConfig.counterFormat = "[00]";
    const std::pair<const char*, const char*> cases[] = {
        {"foo.zip [05] text", "FOO.ZIP      [06] text"},
        {"FOO.ZIP      text", "FOO.ZIP      [01] text"},
        {"FOO.ZIP      [ 99]text", "FOO.ZIP      [100] text"},
        {"FOO.ZIP      [7 unclosed", "FOO.ZIP      [08] unclosed"},
        {"FOO.ZIP      [3D] shooter", "FOO.ZIP      [01] [3D] shooter"},
        {"FOO.ZIP      [1994 edition] x", "FOO.ZIP      [01] [1994 edition] x"},
        {"long-file-name.zip text", "long-file-name.zip text"},
        {"              [12] continued", "              [12] continued"},
        {"FOO.ZIP", "FOO.ZIP      [01]"},
        {"FOO.ZIP      [05] ", "FOO.ZIP      [06]"},
        // Behind a size and date, with the blanks in front of it as they stand.
        {"FOO.ZIP      4608 06-08-93 text", "FOO.ZIP      4608 06-08-93 [01] text"},
        {"FOO.ZIP      4608 06-08-93 [01] text", "FOO.ZIP      4608 06-08-93 [02] text"},
        {"FOO.ZIP      4608 06-08-93   [01] text", "FOO.ZIP      4608 06-08-93   [02] text"},
        {"FOO.ZIP      4608 06-08-93", "FOO.ZIP      4608 06-08-93  [01]"},
    };
    for (const auto& [before, after] : cases) {
        DescLine line(nullptr, before);
        // The argument is added to the count: [05] becomes [06], and a missing counter starts from
        // nothing and becomes [01]. A missing bracket still makes a counter of "[7", but [3D] is
        // text, so a new counter goes in front of it.
        line.setCounter(1);
        EXPECT_EQ(line.text(), after);
    }
}

TEST(SizeAndDate, ComesAndGoesInEveryDateStyle) {
    const Board board(BBS_RA_111, {{"ONE.ZIP      10 1-2-3 sheets"}});
    Loaded list(1);
    DescLine& line = *list.lines.head();
    // The setting itself is the loop variable, so the column is added and removed under styles 0
    // to 5 in turn.
    for (programConfig.dateFormat = 0; programConfig.dateFormat < 6; ++programConfig.dateFormat) {
        EXPECT_FALSE(line.hasSizeDate());
        line.addSizeDate();
        EXPECT_TRUE(line.hasSizeDate());
        if (programConfig.dateFormat == 1) {
            EXPECT_EQ(line.text(), "ONE.ZIP             7 95-01-02  10 1-2-3 sheets");
        }
        line.removeSizeDate();
        EXPECT_EQ(line.text(), "ONE.ZIP      10 1-2-3 sheets");
    }
}

TEST(DefaultDescription, FillsItsCodes) {
    const Board board(BBS_RA_111, {{"1PIC23.GIF"}});
    // The bytes behind the signature are little-endian: 0x0280 is 640, 0x01E0 is 480, and the low
    // three bits of 0xF7 are 7, which gives 2 to the power of 8, or 256 colours.
    board.addFile(1, "1PIC23.GIF", "GIF89a\x80\2\xE0\1\xF7"s);
    const Loaded list(1);
    EXPECT_EQ(expandDefaultDescription(*list.lines.head(), "%G v%V %2,3c %d %T %C%x %9"),
              "(640*480*256) v23 PIC 950102 03:04 (Bad!) (Bad!)");
}

TEST(Wrapping, BreaksAtBlanksAndComesBack) {
    const std::string entry = "ONE.ZIP      " + words(15) + ' ' + std::string(45, 'x');
    const Board board(BBS_RA_111, {{entry}});
    programConfig.counterFormat = "[00]";
    Loaded list(1);
    list.wrapAll();
    // 13 columns for the name and 5 for the counter with its blank.
    const std::string indent(18, ' ');
    // A word wider than a wrapped line stands whole on a line of its own.
    EXPECT_THAT(textsOf(list), ElementsAre("ONE.ZIP      word0 word1 word2 word3 word4 word5 word6",
                                           indent + "word7 word8 word9 word10 word11 word12",
                                           indent + "word13 word14", indent + std::string(45, 'x'), ""));
    list.unwrapAll();
    EXPECT_THAT(textsOf(list), ElementsAre(entry, ""));
}

TEST(Wrapping, MovesAWordThatFitsAContinuationLineThereWhole) {
    // "ab", a blank and the 44 characters make 47, too wide for the first line, yet the 44 fit the
    // next one. With " cd" they would make 47 again, so that word gets a third line.
    const Board board(BBS_RA_111, {{"ONE.ZIP      ab " + std::string(44, 'x') + " cd"}});
    Loaded list(1);
    list.wrapAll();
    EXPECT_THAT(textsOf(list), ElementsAre("ONE.ZIP      ab", MORE + std::string(44, 'x'), MORE + "cd", ""));
}

TEST(Sorting, MovesBlocksAroundWhatStaysAndKeepsEqualsInOrder) {
    const Board board(BBS_RA_111, {{"C.ZIP        .b", MORE, MORE + "of C", "GONE.ZIP     stays",
                                    MORE + "too", "BBB.ZIP      .B", "", "AA.ZIP"}});
    board.addFile(1, "C.ZIP", "c", "2028-01-01 00:00");
    // C.ZIP alone gets a date of its own: it comes last under key 2 and first under 12, while B
    // stays in front of A both times, as in the list.
    const std::pair<int, const char*> cases[] = {{1, "ABC"}, {11, "CBA"}, {2, "BAC"}, {12, "CBA"},
                                                 {3, "CAB"}, {13, "BAC"}, {4, "ACB"}, {14, "ACB"}};
    for (const auto& [key, order] : cases) {
        programConfig.defaultSort = static_cast<int16_t>(key);
        Loaded list(1);
        list.sortRange(1, 0);
        std::string shape;
        // One character stands for a line: its first, or "_" if it is empty. The three lines of
        // C.ZIP thus read "C" and two blanks.
        for (const String text : textsOf(list)) shape += text.empty() ? '_' : text[0];
        const auto block = [](char name) { return name == 'C' ? "C  "s : std::string(1, name); };
        EXPECT_EQ(shape, block(order[0]) + "G " + block(order[1]) + '_' + block(order[2]) + '_') << key;
    }
}

TEST(Header, ShowsTheFiguresOfAnAreaOfAnySize) {
    const Board board(BBS_RA_111, {{"ONE.ZIP", "TWO.ZIP", "OLD.ZIP", "GONE.ZIP"}});
    board.write("HALVEX/INFBBS.HVX",
                dosText({"\xC9%A____|%N_|%s_|%F_|%G_|%B___________|%C___________|%D____|%T___|%Z_"}));
    // Two files of 2,000,000,000 bytes and the 7 of OLD.ZIP make 4,000,000,007, more than a signed
    // 32-bit number holds.
    board.shell("FILES/A1", "truncate -s 2000000000 ONE.ZIP TWO.ZIP");
    board.setTime("FILES/A1/ONE.ZIP", "1996-02-14 12:31");
    board.setTime("FILES/A1/TWO.ZIP", "1996-02-14 12:30");
    Loaded list(1);
    const Lines before = textsOf(list);
    list.updateHeader(Board::area(1));
    EXPECT_EQ(textsOf(list)[0], "\xC9"
                                "Area 1|  1| 20|  3|  1|4,000,000,007|2,000,000,000|960315|12:30|Inv");
    EXPECT_TRUE(list.hasHeader(Board::area(1)));
    list.removeHeader(Board::area(1));
    EXPECT_EQ(textsOf(list), before);
}

}  // namespace
}  // namespace halvex::test
