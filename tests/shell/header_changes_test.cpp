// Update Header (/U) after the sysop changed the area, on lists whose top holds the sysop's own lines, and
// with templates that hold control bytes.
#include <ctime>

#include "areas/area_list.h"
#include "support/program.h"

namespace halvex::test {
namespace {

using namespace testing;
using namespace std::literals;

using HeaderChanges = EachFormat;
INSTANTIATE_TEST_SUITE_P(, HeaderChanges, ValuesIn(ONE_PACKAGE_PER_FORMAT), nameOfPackage);

const char* const TEMPLATE = "HALVEX/INFBBS.HVX";

void updateHeaders(Board& board) {
    EXPECT_EQ(runProgram(board, {"/U"}), 0);
    board.useXms(programConfig.xmsKb);
}

// As the area editor saves it.
void renameArea(Board& board, const std::string& name) {
    ASSERT_TRUE(loadAreasForOperation());
    Board::area(1).name = name;
    ASSERT_TRUE(saveFileAreas());
    board.useXms(programConfig.xmsKb);
}

// The list as one text, whatever the format.
std::string listText(const Board& board) {
    std::string text;
    for (const std::string& line : board.list(1)) text += line + '\n';
    return text;
}

// The number and the security are told in the same way, as the matcher's own test shows.
TEST_P(HeaderChanges, KeepOneHeaderWhenTheAreaIsRenamed) {
    Board board(GetParam(), {{"ONE.ZIP      one"}});
    board.write(TEMPLATE, "Welcome to %A__________\r\n");
    updateHeaders(board);
    renameArea(board, "Games");
    updateHeaders(board);
    EXPECT_THAT(board.joinedList(1), ElementsAre("Welcome to Games       ", "", "ONE.ZIP      one"));
    renameArea(board, "A much longer name");
    updateHeaders(board);
    EXPECT_THAT(board.joinedList(1), ElementsAre("Welcome to A much longe", "", "ONE.ZIP      one"));

    // Alt-H knows it as well.
    edit(board, 1, "<Alt-H><Alt-X>");
    EXPECT_THAT(board.joinedList(1), ElementsAre("ONE.ZIP      one"));
}

size_t countOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size()) ++count;
    return count;
}

TEST_P(HeaderChanges, KeepTheSysopsOwnLinesAtTheTop) {
    const Lines own = {"  Welcome to my area", "  --- uploads are checked ---", "ONE.ZIP      one"};
    Board board(GetParam(), {own});
    board.write(TEMPLATE, "Files: %F___\r\n");
    updateHeaders(board);
    const std::string once = listText(board);
    for (const char* const kept : {"Welcome to my area", "--- uploads are checked ---", "Files:     1"})
        EXPECT_EQ(countOf(once, kept), 1U) << kept;
    EXPECT_LT(once.find("Files:"), once.find("Welcome to my area"));
    updateHeaders(board);
    EXPECT_EQ(listText(board), once);

    // A box of some other template goes, down to the first entry or empty line.
    Board boxed(GetParam(), {{"-- my list --", "\xC9\xCD\xBB old box", "", own[0], own[2]}});
    boxed.write(TEMPLATE, "Files: %F___\r\n");
    updateHeaders(boxed);
    const std::string unboxed = listText(boxed);
    EXPECT_THAT(unboxed,
                AllOf(Not(HasSubstr("my list")), Not(HasSubstr("old box")), HasSubstr("Welcome to my area")));

    // A line of blanks below the box ends it as an empty line does.
    Board blanks(GetParam(), {{"\xC9\xCD\xBB old box", "      ", "* my own line", own[2]}});
    blanks.write(TEMPLATE, "Files: %F___\r\n");
    updateHeaders(blanks);
    EXPECT_THAT(listText(blanks), AllOf(Not(HasSubstr("old box")), HasSubstr("* my own line")));
}

// The box's title above its corner goes with it, also where it begins like an entry; an entry of a file
// that is there stays.
TEST_P(HeaderChanges, ReplaceABoxWhoseCornerStandsBelowAComment) {
    for (const char* const title : {"Welcome to the games", "*** Games ***"}) {
        Board board(GetParam(), {{title, "\xC9\xCD\xBB old box", "\xC8\xCD\xBC", "", "ONE.ZIP      one"}});
        board.write(TEMPLATE, "\xC9 Files: %F___\r\n");
        updateHeaders(board);
        EXPECT_THAT(board.list(1), ElementsAre("\xC9 Files:     1", "", "ONE.ZIP      one")) << title;
        updateHeaders(board);
        EXPECT_THAT(board.list(1), ElementsAre("\xC9 Files:     1", "", "ONE.ZIP      one")) << title;
    }
    Board board(GetParam(), {{"ONE.ZIP      one", "\xC9\xCD\xBB old box", "", "TWO.ZIP      two"}});
    board.write(TEMPLATE, "\xC9 Files: %F___\r\n");
    updateHeaders(board);
    EXPECT_THAT(board.list(1), ElementsAre("\xC9 Files:     2", "", "ONE.ZIP      one",
                                           "\xC9\xCD\xBB old box", "", "TWO.ZIP      two"));
}

// With the entry that stood between them gone, the sysop's line stands right below another template's box:
// the box ends at its bottom corner, and the line stays.
TEST_P(HeaderChanges, KeepTheSysopsLineBelowABoxWhenTheEntryBetweenGoes) {
    Board board(GetParam(), {{"\xC9\xCD\xBB", "\xBA old box", "\xC8\xCD\xBC", "GONE.ZIP     c",
                              "* my own line", "", "ONE.ZIP      one"}});
    board.write(TEMPLATE, "Files: %F___\r\n");
    EXPECT_EQ(runProgram(board, {"/K"}), 0);
    updateHeaders(board);
    const std::string once = listText(board);
    EXPECT_THAT(once, AllOf(Not(HasSubstr("old box")), Not(HasSubstr("GONE")), HasSubstr("* my own line")));
    EXPECT_LT(once.find("Files:"), once.find("* my own line"));
    updateHeaders(board);
    EXPECT_EQ(listText(board), once);
}

// ProBoard reads an indented line as a part of the entry above it, and so does unwrapping with "Use
// AutoWrap": the header's last line, which reads as an entry, took the sysop's first line along.
TEST_P(HeaderChanges, KeepTheSysopsIndentedFirstLineOutOfTheHeader) {
    for (const bool autoWrap : {false, true}) {
        Board board(GetParam(), {{MORE + "Welcome to my area", "ONE.ZIP      one"}});
        programConfig.useAutoWrap = programConfig.wrapByDefault = autoWrap;
        board.write(TEMPLATE, "README %F");
        updateHeaders(board);
        const std::string once = listText(board);
        EXPECT_EQ(countOf(once, "README"), 1U) << once;
        EXPECT_EQ(countOf(once, "Welcome to my area"), 1U) << once;
        updateHeaders(board);
        EXPECT_EQ(listText(board), once);
    }
}

// Each line of these once made /U add the header again, or one more empty line each time.
TEST_P(HeaderChanges, AreOneHeaderWhateverControlBytesTheTemplateHolds) {
    const std::string templates[] = {
        "Top\0line\r\n%F___\r\n"s,
        "Top\r\n   \x0B\r\nend\r\n",
        "Top\r\n   \r\r\nend\r\n",
        "Top\r\n  \t\t\r\nend\r\n",
        "Top\rmiddle\r\x0C\r\n",
        "Top \x1A more\r\n\x1A",
        "\t%A_____\x01\x02\r\n\x0C\r\n",
        // A DIR file's reader took this line for an entry, and its writer gave it size and date columns.
        "T___\t%B______ %C____\r\n",
    };
    for (const std::string& headerTemplate : templates) {
        Board board(GetParam(), {{"ONE.ZIP      one"}});
        board.write(TEMPLATE, headerTemplate);
        updateHeaders(board);
        const Lines once = board.list(1);
        updateHeaders(board);
        EXPECT_EQ(board.list(1), once) << PrintToString(headerTemplate);
        edit(board, 1, "<Alt-H><Alt-X>");
        EXPECT_THAT(board.joinedList(1), ElementsAre("ONE.ZIP      one")) << PrintToString(headerTemplate);
    }
}

// The header's line "README     1" reads back as the entry of a file README; it is no file of the area.
TEST_P(HeaderChanges, CountNoLineOfTheHeaderAsAFile) {
    Board board(GetParam(), {{"ONE.ZIP      one", "TWO.ZIP      two"}});
    board.addFile(1, "README", "x");
    board.write(TEMPLATE, "README %F\r\n");
    updateHeaders(board);
    const Lines once = board.list(1);
    EXPECT_THAT(once, Contains(HasSubstr("README   2")));
    updateHeaders(board);
    EXPECT_EQ(board.list(1), once);
}

// A template line that begins with the name of a listed file reads back as an entry of that file, in front
// of the file's own entry; the file is counted once all the same.
TEST_P(HeaderChanges, CountAListedFileOnceWhenATemplateLineBeginsWithItsName) {
    Board board(GetParam(), {{"ONE.ZIP      one", "STARHAUL.ARJ space trading", "TWO.ZIP      two"}});
    board.write(TEMPLATE, "Games: %F___ files\r\nSTARHAUL.ARJ is the pick of the month\r\n\r\n");
    for (int run = 1; run <= 2; ++run) {
        updateHeaders(board);
        EXPECT_THAT(board.list(1), Contains("Games:     3 files")) << "run " << run;
        EXPECT_EQ(countOf(listText(board), "STARHAUL.ARJ"), 2U) << listText(board);
    }
}

// The header counts a file once, at its first entry, even where the list names it twice.
TEST_P(HeaderChanges, CountAFileListedTwiceOnce) {
    Board board(GetParam(), {{"BAUDTEST.ZIP one", "CLOCKSET.ZIP two", "BAUDTEST.ZIP again"}});
    const std::time_t yesterday = std::time(nullptr) - 24 * 60 * 60;
    char today[20];
    std::strftime(today, sizeof today, "%Y-%m-%d %H:%M", std::localtime(&yesterday));
    board.addFile(1, "BAUDTEST.ZIP", std::string(1000, 'x'), today);
    board.addFile(1, "CLOCKSET.ZIP", std::string(475, 'x'));
    board.write(TEMPLATE, "Files %F_, bytes %B____, new %G_\r\n\r\n");
    updateHeaders(board);
    EXPECT_EQ(board.list(1).at(0), "Files   2, bytes  1,475, new   1");
}

// The template leaves an empty line below the header, the area's files are all gone from the list, and an
// upload waits in the directory that is not listed yet: the list file holds the header alone, without the
// empty line that the writer drops at the end, and the upload comes in below it when the list is read.
TEST_P(HeaderChanges, KeepOneHeaderWhenANewUploadComesBelowAListOfTheHeaderAlone) {
    Board board(GetParam(), {{}});
    board.write(TEMPLATE, "Files: %F___\r\n\r\n");
    updateHeaders(board);
    EXPECT_THAT(board.list(1), ElementsAre("Files:     0"));
    board.addFile(1, "NEW.ZIP", "x");
    updateHeaders(board);
    EXPECT_THAT(board.list(1), ElementsAre("Files:     0"));
    if (programConfig.bbsType != BBS_RA_200) {
        EXPECT_EQ(board.read(board.listPath(1)), "Files:     0\r\n");
    }

    // Alt-H knows it as well, and leaves the upload.
    edit(board, 1, "<Alt-H><F10><Alt-X>");
    EXPECT_THAT(board.list(1), Each(Not(HasSubstr("Files:"))));
}

// The same list once Add Orphans has written the upload below the header, with fewer empty lines between
// them than the template ends in.
TEST_P(HeaderChanges, KeepOneHeaderOnceTheUploadIsWrittenBelowAHeaderAlone) {
    Board board(GetParam(), {{}});
    board.write(TEMPLATE, "Files: %F___\r\n\r\n\r\n");
    updateHeaders(board);
    board.addFile(1, "NEW.ZIP", "x");
    EXPECT_EQ(runProgram(board, {"/O"}), 0);
    board.useXms(programConfig.xmsKb);
    updateHeaders(board);
    updateHeaders(board);
    EXPECT_EQ(countOf(listText(board), "Files:"), 1U) << listText(board);
    EXPECT_THAT(listText(board), HasSubstr("NEW.ZIP"));
}

}  // namespace
}  // namespace halvex::test
