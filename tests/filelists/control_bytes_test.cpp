// What the readers make of the bytes that real lists hold beside their text: Ctrl-Z, CR alone, zeros,
// tabs, form feeds and vertical tabs. Nothing is lost, and what changes changes at the first save only.
#include "support/lists.h"

namespace halvex::test {
namespace {

using namespace testing;
using namespace std::literals;

using ControlBytes = EachFormat;
INSTANTIATE_TEST_SUITE_P(, ControlBytes, ValuesIn(ONE_PACKAGE_PER_FORMAT), nameOfPackage);

void loadAndSave(int area) {
    Loaded list(area);
    EXPECT_TRUE(saveDescList(list, SAVE_NO_ORPHANS));
}

// A text file's bytes under every text format; the database gets the same text as one record for each line.
void writeList(const Board& board, const std::string& bytes) {
    if (programConfig.bbsType != BBS_RA_200) return board.write(board.listPath(1), bytes);
    std::string headers;
    std::string texts;
    for (size_t start = 0; start < bytes.size();) {
        const size_t end = std::min(bytes.find("\r\n", start), bytes.size());
        const std::string line = bytes.substr(start, end - start);
        const std::string name = line.substr(0, line.find(' '));
        const bool entry = name.find('.') != std::string::npos;
        headers += recordWith(194, {{0, counted(entry ? name : "")}, {170, littleEndian(texts.size(), 4)}});
        texts += (entry ? trimLeft(line.substr(name.size())).view() : line) + '\0';
        start = end + 2;
    }
    board.write(board.listPath(1), headers);
    board.write("BBS/FDB/TXT/FDB1.TXT", texts);
}

// Only blanks may differ.
std::string withoutBlanks(const Lines& lines) {
    std::string all;
    for (const std::string& line : lines)
        std::ranges::copy_if(line, std::back_inserter(all), [](char c) { return c != ' '; });
    return all;
}

// A closing Ctrl-Z may be followed by what reads as blanks: zeros, form feeds, tabs.
TEST_P(ControlBytes, KeepTheTextBehindACtrlZ) {
    const bool isText = GetParam() != BBS_RA_200;
    for (const std::string& closing : {"\x1A \r\n\x1A"s, "\x1A\0\0"s, "\x1A\x0C"s, "\x1A\r\n\t\v\0"s}) {
        Board board(GetParam(), {{}});
        writeList(board, "FOO.ZIP before\x1A after\r\nBAR.ZIP b\r\n"s + (isText ? closing : ""));
        loadAndSave(1);
        EXPECT_EQ(withoutBlanks(board.list(1)), "FOO.ZIPbeforeafterBAR.ZIPb");
        EXPECT_THAT(board.list(1), Each(Not(MatchesRegex(" +"))));
        EXPECT_THAT(board.read(board.listPath(1)), Not(HasSubstr("\x1A")));
        const std::string once = board.read(board.listPath(1));
        loadAndSave(1);
        EXPECT_EQ(board.read(board.listPath(1)), once);
    }
}

TEST_P(ControlBytes, EndALineAtACarriageReturnAlone) {
    if (GetParam() == BBS_RA_200) GTEST_SKIP() << "a record's text is no file of lines";
    Board board(GetParam(), {{}});
    board.write(board.listPath(1), "FOO.ZIP      foo\rBAR.ZIP      bar\r\0-- note\r\x0C\r\r\n"s);
    Loaded list(1, 0);
    EXPECT_THAT(textsOf(list),
                ElementsAre(StartsWith("FOO.ZIP"), StartsWith("BAR.ZIP"), " -- note", " ", ""));
}

// The piece that a cut ends with the CR was written as CR CR LF, which the next reading took for one line
// end.
TEST(Readers, EndNoPieceOfALineThatWasTooLongWithACarriageReturn) {
    Board board(BBS_RA_111, {{}});
    programConfig.maxLineLength = lineLengthLimit = 60;
    board.write(board.listPath(1), std::string(58, 'a') + "\r b\r\n");
    loadAndSave(1);
    EXPECT_EQ(board.read(board.listPath(1)), std::string(58, 'a') + "\r\n b\r\n");
    loadAndSave(1);
    EXPECT_EQ(board.read(board.listPath(1)), std::string(58, 'a') + "\r\n b\r\n");
}

// A form feed was a blank to the cutter and text to the wrapper, so that the next save wrapped anew.
TEST(Readers, AreBlanksToTheCutterAndTheWrapperAlike) {
    for (const BbsType type : {BBS_PROBOARD, BBS_RA_111, BBS_MAX_200}) {
        Board board(type, {{"FOO.ZIP      x"}});
        programConfig.useAutoWrap = true;
        programConfig.maxLineLength = lineLengthLimit = 40;
        board.write(board.listPath(1), "FOO.ZIP      " + words(4) + "\x0C" + words(3) + "\x0C\x0C\x0C\r\n");
        loadAndSave(1);
        const std::string once = board.read(board.listPath(1));
        EXPECT_EQ(withoutBlanks(board.list(1)), withoutBlanks({"FOO.ZIP", words(4), words(3)})) << once;
        EXPECT_THAT(board.read(board.listPath(1)), Not(HasSubstr("\x0C")));
        loadAndSave(1);
        EXPECT_EQ(board.read(board.listPath(1)), once) << nameOfPackage({type, 0});
    }
}

TEST_P(ControlBytes, AreBlanksOrStayGlyphsOnceAndForAll) {
    Board board(GetParam(), {{}});
    // A zero ends a record's text.
    const std::string zero = GetParam() == BBS_RA_200 ? " " : "\0"s;
    writeList(board, "-- a\tb" + zero +
                         "c\x0B"
                         "d\x0C"
                         "e\x01\x02\x1F\x7F\r\n-- ok\r\n");
    Loaded list(1, 0);
    EXPECT_THAT(textsOf(list), ElementsAre("-- a    b c d e\x01\x02\x1F\x7F", "-- ok", ""));
    loadAndSave(1);
    const std::string once = board.read(board.listPath(1));
    loadAndSave(1);
    EXPECT_EQ(board.read(board.listPath(1)), once);
}

TEST(DatabaseReading, TakesARecordWhoseNameIsBlanksForOneWithoutAName) {
    const Board board(BBS_RA_200, {{}});
    board.write(board.listPath(1), recordWith(194, {{0, "\3 \t "}, {13, "\5"}, {170, "\0"s}}) +
                                       recordWith(194, {{0, "\2  "}, {170, "\5"}}) +
                                       recordWith(194, {{0, "\7ONE.ZIP"}, {170, "\6"}}) +
                                       // A TAB in a name is one blank, not the blanks to a tab stop.
                                       recordWith(194, {{0, "\11\t\t\t\t\t\t\tR\t"}, {170, "\5"}}));
    board.write("BBS/FDB/TXT/FDB1.TXT", "text\0\0one\0"s);
    Loaded list(1, 0);
    const Lines texts = {"text", "", "ONE.ZIP      one", "       R     ", ""};
    EXPECT_THAT(textsOf(list), ElementsAreArray(texts));
    EXPECT_EQ(list.lines.head()->size, 5);
    EXPECT_TRUE(saveDescList(list, SAVE_NO_ORPHANS));
    EXPECT_THAT(textsOf(Loaded(1, 0)), ElementsAreArray(texts));
    EXPECT_EQ(board.read(board.listPath(1)).size(), 4 * 194U) << "the record without text stays";
}

TEST(DatabaseReading, MakesEveryBreakInADescriptionOneBlank) {
    const Board board(BBS_RA_200, {{}});
    board.write(board.listPath(1), recordWith(194, {{0, "\7ONE.ZIP"}}));
    board.write("BBS/FDB/TXT/FDB1.TXT", "a\r\nb\rc\nd\te\x1A\0"s);
    Loaded list(1, 0);
    EXPECT_THAT(textsOf(list), ElementsAre("ONE.ZIP      a b c d    e ", ""));
    EXPECT_EQ(list.modified, Modified::YES);
}

struct DizReading : Test, Board {
    DizReading() : Board(BBS_RA_111, {{}}) {
        programConfig.autoFileIdOrphans = true;
        programConfig.defaultDescriptions = {};
    }
};

TEST_F(DizReading, IsReadAsAListIsAndReadsBackAsItWasAdopted) {
    write("../d/file_id.diz", "one\r\0two\r\x0Bthree\x1A\r\n\r\n"s);
    shell("../d", "zip -q A.ZIP file_id.diz && mv A.ZIP ../c/FILES/A1");
    const Lines adopted = {"", "A.ZIP        one", MORE + "two", MORE + "three", ""};
    EXPECT_THAT(textsOf(Loaded(1)), ElementsAreArray(adopted));
    programConfig.autoAddOrphans = true;
    {
        Loaded list(1);
        EXPECT_TRUE(saveDescList(list, SAVE_ORPHANS));
    }
    programConfig.autoFileIdOrphans = false;
    EXPECT_THAT(textsOf(Loaded(1)), ElementsAreArray(adopted));
}

}  // namespace
}  // namespace halvex::test
