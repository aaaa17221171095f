/*
 * Drives the file-list editor with scripted keystrokes on a test board and checks what comes out:
 * the saved list, screens captured at Look, messages and raw record bytes. A test sets up areas
 * and files, changes the shared programConfig where needed, runs the keys and then reads the
 * results back. Lists with many short key sequences go through a helper that starts again from the
 * same lines for each sequence. At the end the script gives way to a seeded random key source,
 * where the check is only that the editor survives and the lists still load.
 */
#include <random>

#include "support/lists.h"

namespace halvex::test {
namespace {

using namespace testing;
using namespace std::string_literals;

// The keys leave out the closing Alt-X, which expectStories appends. The second member is the
// whole list as it stands on disk after that, not just the lines touched.
struct Story {
    const char* keys;
    Lines after;
};

// Builds a new board for each story, so one story's edits cannot reach the next and stories can be
// added or reordered freely.
void expectStories(const Lines& before, const std::vector<Story>& stories) {
    for (const Story& story : stories) {
        Board board(BBS_RA_111, {before});
        // Slot 9 is the text that Ctrl-F10 types, counting from zero.
        programConfig.macros[9] = "(macro)";
        // The clipboard is a global that outlives the board; without this reset a Shift-Ins could
        // paste what an earlier story cut.
        editorClipboard = "";
        edit(board, 1, story.keys + "<Alt-X>"s);
        EXPECT_EQ(board.list(1), story.after) << story.keys;
    }
}

TEST(Editor, DrawsTheListWithItsColoursAndStatus) {
    Board board(BBS_RA_111,
                {{"ONE.ZIP      first", "GONE.ZIP     missing", "TWO.ZIP      a", "TWO.ZIP      b"}});
    // On disk but not in the list, which makes it an orphan with a colour of its own below.
    board.addFile(1, "NEW.ZIP", "");
    // F2 moves the cursor down after tagging, hence the Up to get back to ONE.ZIP before selecting
    // two characters.
    edit(board, 1, "<F2><Up><Shift-Right><Shift-Right><Look><Esc>");
    const Screen& screen = board.looks.at(0);
    EXPECT_EQ(screen.row(2),
              "╔══════════════╤═══════════════[Area 1 - Area 1]═══════════╤══════╡INS╞════════╗");
    EXPECT_THAT(screen.row(3), StartsWith("║■ONE.ZIP      first"));
    EXPECT_THAT(screen.row(23), EndsWith("═ Line 1 (7) ╝"));
    EXPECT_EQ(screen.row(25), " Sec: 0     [File: ONE.ZIP            7 95-01-02 03:04]  Sel: 7");
    // Text starts at screen column 3, behind the border and the tag mark. Two Shift-Rights
    // therefore select columns 3 and 4 and leave the cursor on 5, so 0x70 is the selection and
    // 0x17 plain text. The other three are a missing file, a name listed twice and an orphan.
    EXPECT_THAT((std::array{screen.attr(3, 4), screen.attr(3, 5), screen.attrOf("GONE"), screen.attrOf("TWO"),
                            screen.attrOf("NEW")}),
                ElementsAre(0x70, 0x17, 0x1C, 0x1D, 0x19));
    EXPECT_EQ(screen.cursor(), std::pair(3, 5));
}

// In the first story Tab goes to the description and x is inserted, giving "xone two". After Ins,
// Y overwrites the o. Two Rights past the end then put z behind two blanks, which become part of
// the line.
TEST(Editor, TypesSplitsJoinsAndPastes) {
    // Right may leave the end of a line, but Down onto a shorter line stops at its end: "two", cut
    // from the far end of line one, is pasted directly behind " b c". Shift-Down takes in the line
    // below as well, so the cut after it removes two lines.
    expectStories(
        {"A.ZIP        one two", " b c", " last"},
        {
            {"<Tab>x<Ins>Y<End><Right><Right>z", {"A.ZIP        xYne two  z", " b c", " last"}},
            // A blank typed in front of a continuation line's text stays.
            {"<Tab><Ctrl-Right><Enter> <Down><Del><Backspace>",
             {"A.ZIP        one ", MORE + " two", " b c          last"}},
            {"<End><Right><Del><Down><Home><Backspace>", {"A.ZIP        one two  b c last"}},
            {"<Down><Ctrl-Right><Ctrl-Right>!<Home><Ctrl-Left>?",
             {"A.ZIP        one two", " ?b c", " !last"}},
            {"<Ctrl-Y><Ctrl-End><Ctrl-Y><Ctrl-Home><Right><Ctrl-F10>", {" (macro)b c", " last"}},
            {"<Alt-F>TWO<Enter><Shift-Del><Down><Shift-Ins>", {"A.ZIP        one ", " b ctwo", " last"}},
            {"<Alt-F>t<Enter><Ctrl-F>!", {"A.ZIP        one two", " b c", " last!"}},
            {"<Shift-Down><Shift-Del><Down><Shift-Ins>", {" last", "A.ZIP        one two", " b c"}},
            {"<Down><Shift-End><Ctrl-Ins><Shift-Ins>", {"A.ZIP        one two", " b c b c", " last"}},
            {"<Down><Alt-I><Up><Left><Enter><Alt-I><Right><Enter><Home><Alt-I>",
             {"A.ZIP        one two", "\x16?\1 b c", " last"}},
        });
}

TEST(Editor, RearrangesAndRewritesTaggedLines) {
    // The second entry is lower-case and has its text out of column so that a story can show it
    // rewritten as "B.ZIP        b".
    const std::string c = "C.ZIP        c", more = MORE + "more", b = "b.zip b", gone = "GONE.ZIP     x",
                      a = "A.ZIP        a";
    // In the first story the entry tagged first lands first, although it stood lower in the list,
    // and C.ZIP takes its continuation line along. In the second, F4 is pressed on that
    // continuation line: B.ZIP goes behind the whole entry rather than parting it, so nothing
    // changes. The last story tries a name already in the list and one that is a path; both leave
    // the list as it was.
    expectStories(
        {c, more, b, gone, more, a},
        {
            {"<Ctrl-End><Up><F2><Ctrl-Home><F2><Down><Down><F4>", {b, a, c, more, gone, more}},
            {"<Down><Down><F2><Ctrl-Home><Down><F4>", {c, more, b, gone, more, a}},
            {"<F2><F2><Up><F2><Ctrl-End><F2><F9>", {a, b, gone, more, c, more}},
            {"<Alt-M><Alt-A>", {c, more, "B.ZIP        b", a}},
            {"<Alt-F2><F3><Alt-D>", {"C.ZIP               5 95-01-02  c", more, b, gone, more, a}},
            {"<Alt-E><Up><Up><Up><Up><Up><Up><Enter>950102<Enter><F10><F7><Left><Left><Enter>", {gone, more}},
            {"<Alt-N><Del>n<Enter>", {"N.ZIP        c", more, b, gone, more, a}},
            {"<Alt-N><Del>a<Enter><Alt-N>..\\<Enter>", {c, more, b, gone, more, a}},
        });
}

// The date must count whether Enter closed the field first or F10 ended the form with the field
// still open.
TEST(Editor, TagsByTheDateTypedWhenF10EndsTheForm) {
    for (const char* typed : {"96-01-01<F10>", "96-01-01<Enter><F10>"}) {
        Board board(BBS_RA_111, {{"A.ZIP        old", "B.ZIP        new"}});
        // Dated after the typed 96-01-01, so this entry is tagged and moves up.
        board.addFile(1, "B.ZIP", "b", "1996-05-05 10:00");
        // The command menu's Tag Date, then the tagged lines moved above the first.
        edit(board, 1, "<Ctrl-E>" + times(7, "<Down>") + "<Enter>" + typed + "<F4><Alt-X>");
        EXPECT_EQ(board.list(1), Lines({"B.ZIP        new", "A.ZIP        old"})) << typed;
    }
}

TEST(Editor, WrapsWhileTypingAndKeepsTheCursorInItsPlace) {
    Board board(BBS_PCB_150, {{"ONE.ZIP      ", "TWO.ZIP      stays"}});
    programConfig.useAutoWrap = programConfig.wrapByDefault = true;
    programConfig.counterFormat = "[00]";
    // The last word is 30 + 20 = 50 characters without a blank, so it offers no place to break.
    const std::string text = words(25) + ' ' + std::string(30, 'x') + "0123456789abcdefghij";
    edit(board, 1, "<End>" + text + "<Look><Alt-X>");
    EXPECT_THAT(board.look(), HasSubstr("╡Wrap╞"));
    // Only the word that no wrapped line holds stands past the wrapped width, whole on its own line.
    EXPECT_THAT(board.list(1),
                Each(AnyOf(SizeIs(Le(62)), EndsWith(" " + std::string(30, 'x') + "0123456789abcdefghij"))));
    // Joining the wrapped lines must give back exactly what was typed, with no blank lost or
    // doubled at a break.
    EXPECT_EQ(board.joinedList(1).at(0), "ONE.ZIP      " + text);

    // With 110 Backspaces the deletion goes through the 50-character word and on across line
    // breaks into the words before it. The text must close up behind it without drawing in
    // TWO.ZIP.
    edit(board, 1, "<Alt-F>ghij<Enter>" + times(110, "<Backspace>") + "<Alt-X>");
    EXPECT_THAT(board.joinedList(1),
                ElementsAre(StartsWith("ONE.ZIP      " + words(12)), "TWO.ZIP      stays"));
    EXPECT_THAT(board.joinedList(1).at(0), Not(HasSubstr("xx")));
}

TEST(Editor, ScrollsBothWaysAndTabComesBack) {
    Board board(BBS_RA_111, {Lines(50, "ONE.ZIP      " + words(40))}, 24);
    // End scrolls the view sideways to the last word, and Tab scrolls it back only as far as the
    // description, so word0 stands at the left edge. Ctrl-End returns to the first column.
    edit(board, 1, "<PgDn><End><Look><Tab><Look><Ctrl-End><Look><Esc>");
    EXPECT_THAT(board.looks[0].row(3), EndsWith("word39 ↑"));
    EXPECT_EQ(board.looks[0].cursor(), std::pair(3, 79));
    EXPECT_THAT(board.looks[1].row(3), StartsWith("║ word0 "));
    EXPECT_EQ(board.looks[2].cursor(), std::pair(21, 3));
}

TEST(Editor, AFilesRecordStaysWithItsNameThroughSplitsAndJoins) {
    Board board(BBS_RA_200, {{"ONE.ZIP      first"}});
    programConfig.counterFormat = "[00]";
    // Fills in the record's form first, then splits and rejoins the line with Enter and Backspace,
    // which must not cost the entry its record.
    edit(board, 1,
         "<Alt-J><Tab>pw<Look><Enter>key<Enter>" + times(4, "<Down>") + "7<Enter>" + times(9, "<Tab>") +
             "y<Enter><F10>"
             "<Alt-C><Enter><Backspace><End><Enter><Alt-X>");
    EXPECT_THAT(board.look(), HasSubstr("Password:  XX "));
    EXPECT_THAT(board.list(1), ElementsAre("ONE.ZIP      [07] first"));
    // The slice starts at the counter, 7, and ends with the key, stored in capitals. Password and
    // key each follow a length byte. The s suffix is needed because the literal contains a zero
    // byte.
    EXPECT_EQ(board.read(board.listPath(1)).substr(69, 23),
              recordWith(23, {{0, "\7\0\x40\2pw"s}, {19, "\3KEY"}}));

    edit(board, 1, "<Alt-D><Alt-C>" + command(4, 5) + "<Alt-D><Alt-X>");
    EXPECT_THAT(board.list(1), ElementsAre("ONE.ZIP      [07] first")) << "the counter stays behind the date";

    // Tab and Right stop behind the bracket; replacing the 0 by 4 turns [07] into [47]. The record
    // must then hold 47 as well.
    edit(board, 1, "<Tab><Right><Del>4" + command(4, 5) + "<Alt-X>");
    EXPECT_EQ(board.read(board.listPath(1))[69], 47);
}

TEST(Editor, APastedLineIsAnEntryAgain) {
    Board board(BBS_RA_200, {{"ONE.ZIP      first", "TWO.ZIP      second", "SIX.ZIP      third"}});
    // The first cut removes ONE.ZIP and TWO.ZIP together. The text of SIX.ZIP is then cut, pasted
    // back and pasted again one line down, leaving two equal entries.
    edit(board, 1, "<Shift-Down><Shift-Del><Shift-End><Shift-Del><Shift-Ins><Down><Shift-Ins><Alt-X>");
    EXPECT_THAT(board.list(1), Each("SIX.ZIP      third"));
    EXPECT_EQ(board.read(board.listPath(1)).substr(194, 14), "\7SIX.ZIP\0\0\0\0\0\7"s);
}

TEST(Editor, ACdRomEntryKeepsItsSizeWhileItKeepsItsName) {
    Board board(BBS_RA_200, {{"ONE.ZIP      first"}});
    Board::area(1).cdRom = true;
    // Typing in the description keeps the size and date, while an X in front of the name makes it
    // another file, for which none is known. Esc, Right, Enter leaves without saving.
    edit(board, 1, "<End>!<Look><Home>X<Look><Esc><Right><Enter>");
    EXPECT_THAT(board.looks[0].row(25), HasSubstr("ONE.ZIP            7 95-01-02"));
    EXPECT_THAT(board.looks[1].row(25), HasSubstr("File: None"));
}

TEST(Editor, RefusesAColourThatWouldBreakTheList) {
    Board board(BBS_RA_111, {{" text"}});
    // A colour is stored as control characters inside the line, so one that the file cannot hold
    // is refused. Nothing has changed, so a single Esc leaves.
    edit(board, 1, "<Alt-I><Down>" + times(6, "<Left>") + "<Enter><Esc>");
    EXPECT_THAT(board.messages, ElementsAre(HasSubstr("cannot be stored")));
}

// Keys pressed while a list loads are dropped, F1 as well; Esc there leaves it unopened.
TEST(Editor, DropsTheKeysPressedWhileTheListLoadsAndStopsAtEsc) {
    for (const BbsType type : ONE_PACKAGE_PER_FORMAT) {
        Board board(type, {{"ONE.ZIP      a"}});
        board.typeAhead("x<F1>");
        edit(board, 1, "<Alt-X>");
        EXPECT_THAT(board.joinedList(1), ElementsAre("ONE.ZIP      a")) << type;
        EXPECT_THAT(board.messages, IsEmpty());
        board.typeAhead("z<Esc>");
        // No keys are given here, so only the Esc typed ahead can end the call, during loading.
        edit(board, 1, "");
        EXPECT_THAT(board.messages, ElementsAre("Aborted"));
    }
}

TEST(Editor, StaysUntilAChangedListIsSavedOrGivenUp) {
    Board board(BBS_RA_111, {{"ONE.ZIP      first"}});
    board.makeReadOnly(board.listPath(1));
    // Four attempts to save fail: F10, Alt-X, Alt-Q, and Esc answered with Enter. The next Esc
    // opens the question and another closes it; the last one, with Right and Enter, gives the
    // changes up.
    edit(board, 1, "<End>!<F10><Alt-X><Alt-Q><Esc><Enter><Esc><Esc><Esc><Right><Enter>");
    EXPECT_THAT(
        board.messages,
        AllOf(SizeIs(4),
              Each("Cannot write C:\\FILES\\A1\\FILES.BBS (Permission denied); the old list is kept")));
}

TEST(Editor, SavesOrphansOnlyWhenAdoptedOrToldTo) {
    Board board(BBS_RA_111, {{}});
    for (const char* name : {"A.ZIP", "B.ZIP"}) board.addFile(1, name, "");
    // Only A.ZIP is tagged and adopted, so B.ZIP stays out of the saved list.
    edit(board, 1, "<Down><F2><Alt-O><Alt-X>");
    EXPECT_THAT(board.list(1), ElementsAre("", StartsWith("A.ZIP")));
    // With this set, Esc asks about the remaining orphan although no line was edited, and Enter
    // takes the answer that saves it.
    programConfig.autoAddOrphans = true;
    edit(board, 1, "<Esc><Look><Enter>");
    EXPECT_THAT(board.look(), HasSubstr("Save Orphans or Quit without saving?"));
    EXPECT_THAT(board.list(1), Contains(StartsWith("B.ZIP")));
}

TEST(Editor, AsksForAMissingPathAndMergesAndExports) {
    Board board(BBS_PCB_150, {{}});
    board.addFile(1, "MORE.TXT", dosText({"ONE.ZIP\tmerged"}));
    board.addFile(1, "ONE.ZIP", "1");
    // The size 16 is that of MORE.TXT as written above: 14 characters and a line end of two.
    board.write("FILES/A1/DIR1", dosText({"MORE.TXT           16  01-02-95  text"}));
    Board::area(1).path = "";
    edit(board, 1, "c:\\none<Enter>");
    // The refused path ended the first call, so the editor is opened again. The path typed here
    // serves this session only; the area's own stays empty, as checked last.
    edit(board, 1, "c:\\files\\a1<Enter>" + command(4, 1) + command(4, 2) + "<Alt-X>");
    EXPECT_THAT(board.messages, ElementsAre("Cannot - that path does not exist!"));
    EXPECT_THAT(board.lines("FILES/A1/FILES.BBS"), IsSupersetOf({"MORE.TXT     text", "ONE.ZIP merged"}));
    EXPECT_THAT(board.lines("FILES/A1/DIR1"), Contains("ONE.ZIP             1  01-02-95  merged"));
    EXPECT_EQ(Board::area(1).path, "");
}

TEST(Editor, TogglesGifInformationBehindTheCounterAndTouchesFiles) {
    Board board(BBS_RA_111, {{"P.GIF        [03] picture"}});
    programConfig.counterFormat = "[00]";
    // A GIF header stores its sizes low byte first: \x40\1 is 64 + 256 = 320 and \xC8\0 is 200.
    // The low three bits of the 7 give 2^(7+1) = 256 colours.
    board.addFile(1, "P.GIF", "GIF87a\x40\1\xC8\0\7"s);
    edit(board, 1, "<Alt-G><Alt-T><Look><Alt-G><Alt-X>");
    EXPECT_THAT(board.look(), HasSubstr("P.GIF        [03] (320*200*256) picture"));
    EXPECT_THAT(board.list(1), ElementsAre("P.GIF        [03] picture"));
    EXPECT_EQ(DateTime::fromDos(platform::findFile("\\FILES\\A1\\P.GIF")->time),
              DateTime::of(96, 3, 15, 12, 30));
}

// A sysop who has fallen asleep on the keyboard.
struct Sleeper : Board {
    using Board::Board;

    std::vector<platform::BiosKey> readKeys(int timeout) override {
        // Enter, Down and F2 are listed twice and so come up twice as often.
        static const Lines KEYS = {"a",
                                   "Z",
                                   " ",
                                   ".",
                                   "7",
                                   "\xFB",
                                   "\xF9",
                                   "<Enter>",
                                   "<Enter>",
                                   "<Esc>",
                                   "<Tab>",
                                   "<Backspace>",
                                   "<Del>",
                                   "<Ins>",
                                   "<Up>",
                                   "<Down>",
                                   "<Down>",
                                   "<Left>",
                                   "<Right>",
                                   "<Home>",
                                   "<End>",
                                   "<PgUp>",
                                   "<PgDn>",
                                   "<Shift-Down>",
                                   "<Shift-Up>",
                                   "<Shift-End>",
                                   "<Shift-Del>",
                                   "<Shift-Ins>",
                                   "<Ctrl-Ins>",
                                   "<Ctrl-Left>",
                                   "<Ctrl-Right>",
                                   "<Ctrl-Home>",
                                   "<Ctrl-Y>",
                                   "<Ctrl-F>",
                                   "<Ctrl-F1>",
                                   "<F2>",
                                   "<F2>",
                                   "<F3>",
                                   "<F4>",
                                   "<F5>",
                                   "<F6>",
                                   "<F7>",
                                   "<F9>",
                                   "<F10>",
                                   "<Alt-F2>",
                                   "<Shift-F7>",
                                   "<Alt-F7>",
                                   "<Alt-A>",
                                   "<Alt-C>",
                                   "<Alt-D>",
                                   "<Alt-E>",
                                   "<Alt-F>",
                                   "<Alt-G>",
                                   "<Alt-H>",
                                   "<Alt-I>",
                                   "<Alt-J>",
                                   "<Alt-M>",
                                   "<Alt-N>",
                                   "<Alt-O>",
                                   "<Alt-P>",
                                   "<Alt-R>",
                                   "<Alt-T>",
                                   "<Alt-W>",
                                   "<Alt-X>"};
        // Only a wait without limit gets a random key; polls with a timeout pass straight through
        // and use up none of the budget.
        if (timeout == platform::FOREVER) {
            // The exception is the way out of the endless loop in the test: with keysLeft at 500,
            // the 501st wait throws.
            if (--keysLeft < 0) throw platform::NoKeyboard();
            press(KEYS[random() % KEYS.size()]);
        }
        return Board::readKeys(timeout);
    }

    std::mt19937 random{7};
    int keysLeft = 0;
};

using RandomKeys = EachFormat;
// The alias gives these tests a suite name of their own, and the suite runs once for each list
// format.
INSTANTIATE_TEST_SUITE_P(, RandomKeys, ValuesIn(ONE_PACKAGE_PER_FORMAT), nameOfPackage);

// Whatever the keys did, the three areas must still load afterwards.
TEST_P(RandomKeys, NeitherCrashTheEditorNorLeaveAListThatCannotBeRead) {
    for (unsigned round = 0; round < 12; ++round) {
        const Lines list = {"ONE.ZIP      " + words(30),
                            MORE + words(4),
                            "GONE.ZIP     x",
                            " comment",
                            "TWO.GIF      [03] y",
                            "",
                            "SIX.ARJ"};
        Sleeper board(GetParam(), {list, {"ONE.ZIP      z"}, {}});
        board.addFile(1, "NEW.TXT", words(20));
        board.write("HALVEX/INFBBS.HVX", dosText({"\xC9%A____"}));
        // Random keys may start a shell or a packer; these settings make such commands do nothing
        // and succeed.
        const Environment shell("SHELL", "/bin/true");
        programConfig.packerDefs[0].packCommand = programConfig.packerDefs[1].packCommand = "true %O %F";
        programConfig.externalCommands = {};
        programConfig.offlinePath = programConfig.deletedPath = "D:\\";
        programConfig.macros[0] = words(10);
        // The wrap settings repeat every 4 rounds and the counter every 3, so the 12 rounds meet
        // each pairing once. Wrapping is off in rounds 0, 4 and 8.
        programConfig.useAutoWrap = round % 4 != 0;
        programConfig.wrapByDefault = round % 2 != 0;
        programConfig.counterFormat = round % 3 != 0 ? "[00]" : "";
        if (round >= 10) board.useXms(6);
        // Seeding with the round number makes a failing round repeatable.
        board.random.seed(round);
        board.keysLeft = 500;
        const auto sleep = [&] {
            // Random keys can leave the menu early, so it is entered again until the keys run out.
            for (;;) menuFileDescriptions();
        };
        EXPECT_THROW(sleep(), platform::NoKeyboard);
        // The exception can leave a key pushed back, which the loading below would take as
        // pressed.
        pushedBackKey = 0;
        // Rounds 10 and 11 ran short of memory on purpose; the final check must not fail for that
        // reason.
        board.useXms(1000);
        for (const int area : {1, 2, 3}) EXPECT_EQ(Loaded(area).result, Load::DONE);
    }
}

}  // namespace
}  // namespace halvex::test
