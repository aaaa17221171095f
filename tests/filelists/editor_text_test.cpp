// Every key does to a description what it does in a plain text field, also where two of its lines meet.
#include "areas/setup/setup.h"
#include "support/line_settings.h"
#include "support/lists.h"

namespace halvex::test {
namespace {

using namespace testing;

void useSettings(Board& board, const LineSettings& settings) {
    apply(settings);
    board.useXms(programConfig.xmsKb);
}

// The editor's lines once the keys are used; the keys must leave it.
Lines editedLines(Board& board, const std::string& keys) {
    board.press(keys);
    DescList list;
    editAreaDescriptions(list, Board::area(1), EDITOR_NORMAL);
    return textsOf(list);
}

// The first entry of the editor's lines, its lines joined one blank apart.
std::string firstEntryOf(const Lines& lines) {
    std::string entry = lines.at(0);
    for (size_t row = 1; row < lines.size() && lines[row].starts_with(MORE); ++row) {
        const size_t indent = static_cast<size_t>(continuationIndent());
        entry += ' ' + lines[row].substr(std::min(lines[row].find_first_not_of(' '), indent));
    }
    return entry;
}

const LineSettings WRAPPED_59 = {true, true, 59, 45, "[00]"};
const std::string DISKMAP = "DISKMAP.ARJ  [17] Draws your hard disk sector by sector";
const std::string CLOCKSET = "CLOCKSET.ZIP [03] Sets the clock from the time signal";
const std::string TERMINAL = "AAA.ZIP      terminal domain sector utility disk text modem by list squeezed";

const std::string NEWFILE =
    "NEWFILE.ZIP  Get it from http://www.example.com/pub/dos/utilities/archive/newfile-version-2.zip today";

struct Story {
    const char* what;
    BbsType type;
    LineSettings settings;
    std::string entry;
    std::string keys;
    std::string expected;  // the entry as read back after F10, with its lines joined
};

TEST(EditorText, KeysWhereTwoLinesMeetDoAsInOneLine) {
    const std::string right23 = times(23, "<Right>");
    const std::string right26 = times(26, "<Right>");
    for (const Story& story : {
             Story{"a blank typed at a full line's end", BBS_PCB_150, WRAPPED_59, DISKMAP,
                   "<Ctrl-Home><End> abc", "DISKMAP.ARJ  [17] Draws your hard disk abc sector by sector"},
             Story{"the same, wrap mode turned on",
                   BBS_RA_111,
                   {true, false, 53, 45, "[00]"},
                   DISKMAP,
                   "<Alt-W><Ctrl-Home><End> abc",
                   "DISKMAP.ARJ  [17] Draws your hard disk sector by abc sector"},
             Story{"a blank typed inside a full line", BBS_PCB_150, WRAPPED_59, DISKMAP,
                   "<Ctrl-Home><Home>" + right23 + " X",
                   "DISKMAP.ARJ  [17] Draws X your hard disk sector by sector"},
             Story{"overwrite at a wrapped line's end", BBS_PCB_150, WRAPPED_59, CLOCKSET,
                   "<Ins><Ctrl-Home><End> abc", "CLOCKSET.ZIP [03] Sets the clock from abc the time signal"},
             Story{"blanks typed inside a word of a DIR entry",
                   BBS_PCB_150,
                   {true, true, 66, 45, "[00]"},
                   TERMINAL,
                   "<Ctrl-Home><Home>" + right26 + "z   ",
                   "AAA.ZIP      terminal domaz   in sector utility disk text modem by list squeezed"},
             Story{"the same in FILES.BBS",
                   BBS_RA_111,
                   {true, true, 66, 45, "[00]"},
                   TERMINAL,
                   "<Ctrl-Home><Home>" + right26 + "z   ",
                   "AAA.ZIP      terminal domaz   in sector utility disk text modem by list squeezed"},
         }) {
        Board board(story.type, {{story.entry, "BBB.ZIP      x"}});
        useSettings(board, story.settings);
        EXPECT_EQ(firstEntryOf(editedLines(board, story.keys + "<Esc><Right><Enter>")), story.expected)
            << story.what;
        edit(board, 1, story.keys + "<F10><Alt-X>");
        EXPECT_THAT(entriesReadBack(), ElementsAre(story.expected, "BBB.ZIP      x")) << story.what;
    }
}

// Enter breaks the text once, where the cursor stands, and what follows stays the entry's.
TEST(EditorText, EnterInADescriptionBreaksItOnceAndKeepsTheRestWithIt) {
    const std::string aaa =
        "AAA.ZIP      fixes the disk version update archive utility from squeezed text modem "
        "from modem program fixes archive domain text";
    const std::string jbk =
        "AAA.ZIP      jb-k/gki/m disk fixes list -jciaaldeji.n source domain public -abk/jbhbd "
        "iopglkp/g update";
    for (const Story& story : {
             Story{"at the start of a continuation line's text",
                   BBS_RA_200,
                   {true, true, 60, 45, ""},
                   aaa,
                   "<Ctrl-Home><Down><Home>" + times(13, "<Right>") + "<Enter>",
                   aaa},
             Story{"the same in FILES.BBS",
                   BBS_RA_111,
                   {true, true, 66, 40, "[00]"},
                   jbk,
                   "<Ctrl-Home><Down><Down><Home>" + times(18, "<Right>") + "<Enter>",
                   jbk},
             Story{"inside a word longer than any line",
                   BBS_RA_111,
                   {true, false, 53, 45, ""},
                   NEWFILE,
                   "<Ctrl-Home><Down><Home>" + times(28, "<Right>") + "<Enter>",
                   std::string(replacedAll(NEWFILE, "www.exam", "www.exam ").view())},
         }) {
        Board board(story.type, {{story.entry, "BBB.ZIP      x"}});
        useSettings(board, story.settings);
        edit(board, 1, story.keys + "<F10><Alt-X>");
        EXPECT_THAT(entriesReadBack(), ElementsAre(story.expected, "BBB.ZIP      x")) << story.what;
    }
}

// A line that the sysop has written on is theirs: an orphan's line is saved once it is changed.
TEST(EditorText, AnOrphansLineThatIsTypedOnIsSaved) {
    for (const char* keys : {"<Down><Down><End> my", "<Down><Down><Home>my"}) {
        Board board(BBS_RA_111, {{"AAA.ZIP      first"}});
        board.addFile(1, "BBB.ZIP", "new");
        useSettings(board, {false, false, 1000, 45, "[00]"});
        programConfig.autoAddOrphans = false;
        edit(board, 1, keys + std::string("<F10><Alt-X>"));
        EXPECT_THAT(board.list(1),
                    Contains(AnyOf("BBB.ZIP      [00] (new file) my", "myBBB.ZIP      [00] (new file)")))
            << keys;
    }
}

// Outside wrap mode a line past Max line length takes no key that makes it longer, says why on the status
// line and takes the next key at once; overwrite makes no line longer, and is taken.
TEST(EditorText, ALineTooLongForMoreTakesTheNextKeyAtOnce) {
    Board board(BBS_RA_200, {{NEWFILE, "BBB.ZIP      x"}});
    useSettings(board, {true, false, 53, 45, ""});
    board.messagesTakeKeys = true;
    edit(board, 1, "<End>X<Look><Down><End>Z<Ctrl-Home><Home>" + times(14, "<Right>") + "<Ins>Q<F10><Alt-X>");
    EXPECT_THAT(board.messages, IsEmpty());
    EXPECT_EQ(board.looks.at(0).row(25), " This line is full: Max line length is 53");
    EXPECT_THAT(entriesReadBack(), ElementsAre(replacedAll(NEWFILE, "Get", "GQt").view(), "BBB.ZIP      xZ"));
}

// Blanks typed in front of the text of a continuation line are kept where they were typed, also where they
// stand in front of a line's first word.
TEST(EditorText, BlanksTypedInFrontOfAContinuationLinesTextAreKept) {
    const std::string full = "AAA.ZIP      " + std::string(44, 'o');  // as wide as a wrapped line
    for (const bool wrapMode : {false, true}) {
        Board board(BBS_RA_111, {{full, MORE + "two", "BBB.ZIP      x"}});
        useSettings(board, {wrapMode, wrapMode, 1000, 45, ""});
        const Lines lines =
            editedLines(board, "<Down><Home>" + times(13, "<Right>") + "  <Esc><Right><Enter>");
        EXPECT_EQ(firstEntryOf(lines), full + "   two") << wrapMode;
    }
}

// Enter where a description's lines meet its name, a break or a line's indent: the lines stay those that the
// text lays out.
TEST(EditorText, EnterOnANameABreakOrAnIndentLeavesTheLinesThatTheTextLaysOut) {
    const std::string entry = "AAA.ZIP      alpha beta gamma delta epsilon zeta eta theta iota kappa lambda";
    const std::string first = "AAA.ZIP      alpha beta gamma delta epsilon zeta eta theta";
    // A name that leaves room for the next word when it is parted.
    const std::string named = "ABCDEFGH.ZIP alpha beta gamma delta epsilon zeta eta the iota kappa";
    struct Case {
        const char* what;
        std::string entry;
        std::string keys;
        Lines lines;
        bool wrapMode = true;
    };
    for (const Case& c : {
             Case{"Enter on the name",
                  named,
                  "<Ctrl-Home><Home>" + times(7, "<Right>") + "<Enter>",
                  {"ABCDEFG", "H.ZIP alpha beta gamma delta epsilon zeta eta the iota", MORE + "kappa", ""}},
             Case{"Enter at the start of a line begun with Enter",
                  entry,
                  "<Ctrl-Home><Home><Right><Right> <Enter><Home><Enter>",
                  {"AA", MORE, MORE + "A.ZIP      alpha beta gamma delta epsilon",
                   MORE + "zeta eta theta iota kappa lambda", ""}},
             Case{"Delete on a line begun with Enter and parted behind its text",
                  entry,
                  "<Ctrl-Home><Down><Home>" + times(18, "<Right>") + "<Enter><End><Enter><Up><Home><Del>",
                  {first, MORE + "iota", MORE + "appa lambda", "", ""}},
             Case{"Enter at the start of a continuation line's text, wrap mode off",
                  CLOCKSET,
                  "<Ctrl-Home><Home>" + times(22, "<Right>") + "<Enter><Home>" + times(13, "<Right>") +
                      "<Enter>",
                  {"CLOCKSET.ZIP [03] Sets", MORE, MORE + "the clock from the time signal", ""},
                  false},
             Case{"Enter in the indent of a comment",
                  " --- Reading matter ---",
                  "<Ctrl-Home><Home><Right><Enter>",
                  {" ", MORE + "--- Reading matter ---", ""},
                  false},
             Case{"Enter in the indent of a line left empty",
                  entry,
                  "<Ctrl-Home><Down><End>x<Left><Enter><End><Backspace><Left><Enter>",
                  {first, MORE + "iota kappa lambda", MORE, "", ""}},
         }) {
        Board board(BBS_RA_111, {{c.entry}});
        useSettings(board, {true, c.wrapMode, 1000, 45, ""});
        EXPECT_EQ(editedLines(board, c.keys + "<Esc><Right><Enter>"), c.lines) << c.what;
    }
}

// Max line length as entered in Setup holds for the next list that the editor opens, not only after a new
// start.
TEST(EditorText, AMaxLineLengthEnteredInSetupHoldsForTheNextListOpened) {
    const std::string entry = "AAA.ZIP      " + std::string(40, 'o');
    Board board(BBS_RA_111, {{entry}});
    useSettings(board, {true, false, 1000, 45, ""});
    board.press("<Up><Up>60<Enter><F10>");
    setupSystem();
    board.messagesTakeKeys = true;
    edit(board, 1, "<End>abcdefgh<Look><F10><Alt-X>");
    EXPECT_EQ(board.looks.at(0).row(25), " This line is full: Max line length is 60");
    EXPECT_EQ(board.read(board.listPath(1)), entry + "abcdef\r\n");
}

// PCBoard's lists too are shown unwrapped outside wrap mode, as they are written.
TEST(EditorText, WrapModeOffShowsADirEntryOnOneLine) {
    const Lines tinyEd = {"TINYED21.ZIP [41] TinyEd 2.1, a text editor that fits on",
                          MORE + "any boot disk. Two windows, macros and", MORE + "a column mode."};
    const std::string joined = tinyEd[0] + " any boot disk. Two windows, macros and a column mode.";
    for (const bool wrapByDefault : {false, true}) {
        Board board(BBS_PCB_150, {tinyEd});
        useSettings(board, {true, wrapByDefault, 1000, 45, "[00]"});
        const Lines lines = editedLines(board, wrapByDefault ? "<Alt-W><Esc>" : "<Esc>");
        EXPECT_THAT(lines, ElementsAre(joined, "")) << wrapByDefault;
    }
}

}  // namespace
}  // namespace halvex::test
