// Lists shaped like a real board's, run through operations one after another: each operation keeps what
// another wrote, and a word is never cut: one that no line holds stands whole on a line of its own.
#include "support/program.h"

namespace halvex::test {
namespace {

using namespace testing;

// The first entry of area 1 as a list read anew holds it, joined whole.
std::string firstEntryJoined() {
    Loaded list(1, 0);
    list.unwrapAll(UNLIMITED_ROOMS);
    return std::string(list.lines.head()->text().view());
}

// The entry at this line of area 1, counted from 1, joined whole.
std::string firstEntryJoinedAt(int line) {
    Loaded list(1, 0);
    list.unwrapAll(UNLIMITED_ROOMS);
    DescLine* entry = list.lines.head();
    for (int at = 1; entry && at < line; ++at) entry = entry->next;
    return entry ? std::string(entry->text().view()) : "";
}

// Area 1 loaded and saved twice: the second save must write the bytes of the first.
void expectSavedTwiceTheSame(const Board& board) {
    std::string once;
    for (int save = 1; save <= 2; ++save) {
        Loaded list(1, 0);
        ASSERT_TRUE(saveDescList(list, SAVE_NO_ORPHANS));
        if (save == 1) once = board.read(board.listPath(1));
        EXPECT_EQ(board.read(board.listPath(1)), once);
    }
}

// The editor's wrap mode with Use AutoWrap, at these lengths, in force for the board's next run.
void useWrapMode(Board& board, int maxLineLength, int descriptionLength) {
    programConfig.useAutoWrap = programConfig.wrapByDefault = true;
    lineLengthLimit = programConfig.maxLineLength = maxLineLength;
    programConfig.descriptionLength = descriptionLength;
    board.useXms(programConfig.xmsKb);
}

// Area 1 loaded and saved twice: each save writes these lines.
void expectSavedTwiceAs(const Board& board, const Lines& written) {
    for (int save = 1; save <= 2; ++save) {
        Loaded list(1, 0);
        ASSERT_TRUE(saveDescList(list, SAVE_NO_ORPHANS));
        EXPECT_EQ(board.lines(board.listPath(1)), written) << "save " << save;
    }
}

// `piece` over and over, to `length` characters.
std::string repeatedTo(const std::string& piece, size_t length) {
    std::string text;
    while (text.size() < length) text += piece;
    text.resize(length);
    return text;
}

const std::string IN4 =
    "IN4.BEE RunM at 900H, lets you swap between 80x24 ADM3a (OUT#4) and normal Basic video (OUT#0), as well "
    "as between the CP/M keyboard routine (IN#4 - lets you get at the PB function keys from BASIC) and the "
    "normal BASIC one (IN#0) Lives up at the top end of memory (around 8000H) somewhere.";

TEST(LineRule, EveryOperationWritesTheBytesThatAnotherWrote) {
    Board board(BBS_PROBOARD, {{IN4}});
    programConfig.useAutoWrap = true;
    programConfig.maxLineLength = 60;
    programConfig.descriptionLength = 50;
    ASSERT_EQ(runProgram(board, {"/S"}), 0);
    const std::string once = board.read(board.listPath(1));
    EXPECT_EQ(
        board.lines(board.listPath(1)),
        Lines({"IN4.BEE RunM at 900H, lets you swap between 80x24 ADM3a",
               "+(OUT#4) and normal Basic video (OUT#0), as well as",
               "+between the CP/M keyboard routine (IN#4 - lets you",
               "+get at the PB function keys from BASIC) and the",
               "+normal BASIC one (IN#0) Lives up at the top end of", "+memory (around 8000H) somewhere."}));
    for (const char* option : {"/O", "/S", "/K", "/A", "/O"}) {
        ASSERT_EQ(runProgram(board, {option}), 0);
        EXPECT_EQ(board.read(board.listPath(1)), once) << option;
    }
}

// Every blank of a run stays where a line breaks in it, read back and saved again: the one blank that the
// line breaks at, and the others at the end of the line above; and where a run falls inside a line.
TEST(LineRule, ABreakInARunOfBlanksKeepsTheRun) {
    const struct {
        BbsType type;
        std::string entry;
        Lines written;
    } cases[] = {
        {BBS_RA_111,
         "ANSIPAD.ZIP  AnsiPad 0.9 draws screens with the keypad. Freeware.  Two words more",
         {"ANSIPAD.ZIP  AnsiPad 0.9 draws screens with the keypad. Freeware. ",
          std::string(32, ' ') + "Two words more"}},
        {BBS_RA_111,
         "DOMAZ.ZIP    a domaz   in text that is long enough to need two lines here",
         {"DOMAZ.ZIP    a domaz   in text that is long enough to need two",
          std::string(32, ' ') + "lines here"}},
        {BBS_PROBOARD,
         "ANSIPAD.ZIP  AnsiPad 0.9 draws screens with the keypad. Freeware.   Two words",
         {"ANSIPAD.ZIP  AnsiPad 0.9 draws screens with the keypad.", "+Freeware.   Two words"}},
    };
    for (const auto& c : cases) {
        Board board(c.type, {{c.entry}});
        programConfig.useAutoWrap = true;
        lineLengthLimit = programConfig.maxLineLength = 66;
        ASSERT_EQ(runProgram(board, {"/S"}), 0);
        EXPECT_EQ(board.lines(board.listPath(1)), c.written) << c.entry;
        const std::string once = board.read(board.listPath(1));
        ASSERT_EQ(runProgram(board, {"/S"}), 0);
        EXPECT_EQ(board.read(board.listPath(1)), once) << c.entry;
    }
}

TEST(LineRule, SortingASortedDirFileChangesNothing) {
    Board board(BBS_PCB_150, {{}});
    board.addFile(1, "YAM.ARC", "x");
    board.write(board.listPath(1),
                dosText({"Beehive communication files", "Name           Size      Date    Description",
                         "YAM.ARC             1  01-02-95  Yet another modem, for the Beehive",
                         "                               | terminals and their keyboards"}));
    programConfig.useAutoWrap = programConfig.wrapByDefault = true;
    programConfig.maxLineLength = 80;
    const std::string sorted =
        dosText({"Beehive communication files", "Name           Size      Date    Description",
                 "YAM.ARC             1  01-02-95  Yet another modem, for the Beehive terminals",
                 "                               | and their keyboards"});
    for (int run = 1; run <= 3; ++run) {
        ASSERT_EQ(runProgram(board, {"/S"}), 0);
        EXPECT_EQ(board.read(board.listPath(1)), sorted)
            << "run " << run << PrintToString(board.lines(board.listPath(1)));
    }
}

TEST(LineRule, TheCounterCountsInTheRoomOfALine) {
    for (const bool autoWrap : {false, true}) {
        Board board(BBS_RA_111, {{"FOO.ZIP IBM utility to read/extract CP/M library"}});
        programConfig.useAutoWrap = autoWrap;
        programConfig.counterFormat = "[00]";
        programConfig.maxLineLength = 40;  // less than the least, 53, which counts instead
        ASSERT_EQ(runProgram(board, {"/A"}), 0);
        EXPECT_EQ(
            board.read(board.listPath(1)),
            dosText({"FOO.ZIP      [00] IBM utility to read/extract CP/M", std::string(32, ' ') + "library"}))
            << autoWrap;
    }
}

TEST(LineRule, ProBoardCutsNoWordThatFitsAPlusLine) {
    for (const bool autoWrap : {false, true}) {
        for (const std::string counter : {"", "[00]"}) {
            Board board(BBS_PROBOARD, {{"STARDATE.LBR Calendar/almanac/astronomical calc."}});
            programConfig.useAutoWrap = autoWrap;
            programConfig.counterFormat = counter.c_str();
            programConfig.maxLineLength = programConfig.descriptionLength = 40;
            ASSERT_EQ(runProgram(board, {"/A"}), 0);
            const std::string front = counter.empty() ? "STARDATE.LBR" : "STARDATE.LBR [00]";
            EXPECT_EQ(board.read(board.listPath(1)), dosText({front, "+Calendar/almanac/astronomical calc."}))
                << autoWrap << counter;
        }
    }
}

TEST(LineRule, AWordThatNoLineHoldsStandsWholeOnALineOfItsOwn) {
    const std::string url = "http://www.example.com/pub/some/long/path/to/the/archive/download/version/2/"
                            "files/the-file.zip";
    Board board(BBS_PROBOARD, {{"FOO.ZIP      Get it from " + url + " and read it."}});
    programConfig.useAutoWrap = true;
    programConfig.counterFormat = "[00]";
    programConfig.maxLineLength = 80;
    ASSERT_EQ(runProgram(board, {"/A"}), 0);
    // Wider than any "+" line, the URL stands whole on a line of its own, past the limit.
    EXPECT_EQ(board.lines(board.listPath(1)),
              Lines({"FOO.ZIP      [00] Get it from", "+" + url, "+and read it."}));
    const std::string once = board.read(board.listPath(1));
    for (const char* option : {"/S", "/A", "/O"}) {
        ASSERT_EQ(runProgram(board, {option}), 0);
        EXPECT_EQ(board.read(board.listPath(1)), once) << option;
    }
}

TEST(LineRule, ALineIsBrokenAtItsBlankWhereTheCutWordFitsTheNextLine) {
    const std::string a57(57, 'a');
    for (const BbsType type : {BBS_RA_111, BBS_MAX_200}) {
        Board board(type, {{}});
        board.write(board.listPath(1),
                    dosText({a57 + " bbb", std::string(46, 'a') + " " + std::string(13, 'a')}));
        lineLengthLimit = programConfig.maxLineLength = 60;
        Loaded list(1, 0);
        ASSERT_TRUE(saveDescList(list, SAVE_NO_ORPHANS));
        EXPECT_EQ(board.read(board.listPath(1)),
                  dosText({a57, std::string(32, ' ') + "bbb", std::string(46, 'a'),
                           std::string(32, ' ') + std::string(13, 'a')}));
    }
}

TEST(LineRule, ALeastMaxLineLengthKeepsTwentyCharactersOnEveryLine) {
    ProgramConfig config = defaultConfig();
    const std::pair<BbsType, int> cases[] = {
        {BBS_RA_111, 53}, {BBS_MAX_200, 53}, {BBS_RA_200, 53}, {BBS_PROBOARD, 39}, {BBS_PCB_150, 59}};
    for (const auto& [type, least] : cases) {
        config.bbsType = type;
        config.counterFormat = "[00]";
        EXPECT_EQ(leastMaxLineLength(config), least) << type;
    }
    config.counterFormat = "";
    config.bbsType = BBS_PCB_145;
    EXPECT_EQ(leastMaxLineLength(config), 54);
}

TEST(LineRule, ShortLimitsLeaveWordsWhole) {
    Board board(BBS_PCB_150, {{"COMMS.ZIP    COMMUNICATIONS programs for the modem, TERMINALS and more"}});
    programConfig.counterFormat = "[00]";
    programConfig.maxLineLength = 40;
    ASSERT_EQ(runProgram(board, {"/A"}), 0);
    EXPECT_EQ(board.lines(board.listPath(1)),
              Lines({"COMMS.ZIP           9  01-02-95  [00] COMMUNICATIONS",
                     "                               | programs",
                     "                               | for the modem, TERMINALS",
                     "                               | and more"}));
}

// The sysop types a new entry with one blank behind its name: the DIR file writes the whole name column,
// and the sizes and date, in front of the description, and the line is broken by that width.
TEST(LineRule, ATypedDirEntryKeepsToTheLimit) {
    Board board(BBS_PCB_150, {{"YAM.ARC      Yet another modem"}});
    lineLengthLimit = programConfig.maxLineLength = 60;
    board.useXms(programConfig.xmsKb);
    edit(board, 1, "<Ctrl-End>NEW.ZIP Scripts for the Beehive modems<F10><Alt-X>");
    EXPECT_EQ(board.lines(board.listPath(1)),
              Lines({"YAM.ARC             7  01-02-95  Yet another modem",
                     "NEW.ZIP             0  00-00-00  Scripts for the Beehive",
                     "                               | modems"}));
}

// Adjust Listing writes each name as an entry's columns hold it, in upper case and with its dot, whatever
// the format; a database record that names no file is the entry of the file that its text names.
TEST(LineRule, AdjustListingWritesNamesInUpperCaseWithTheirDot) {
    for (const BbsType type : {BBS_RA_111, BBS_PROBOARD, BBS_RA_200, BBS_PCB_150}) {
        Board board(type, {{"README       Read this first.", "Mix.Zip      mixed", "harbour.gif  Boats"}});
        board.addFile(1, "README", "x");
        programConfig.counterFormat = "[00]";
        ASSERT_EQ(runProgram(board, {"/A"}), 0);
        EXPECT_EQ(board.list(1), Lines({"README.      [00] Read this first.", "MIX.ZIP      [00] mixed",
                                        "HARBOUR.GIF  [00] Boats"}))
            << type;
    }
}

TEST(LineRule, ACutWordComesBackWithoutABlankInIt) {
    const std::string url = "http://ftp.example.org/pub/msdos/utilities/diskutils/archive/mirror/2024/"
                            "defrag-tools-collection-v3.zip";
    const std::string entry = "DEFRAG.ZIP   Get the newest from " + url + " and read the notes.";
    Board board(BBS_PCB_150, {{entry}});
    programConfig.useAutoWrap = programConfig.wrapByDefault = true;
    programConfig.maxLineLength = 80;
    ASSERT_EQ(runProgram(board, {"/S"}), 0);
    const std::string once = board.read(board.listPath(1));
    EXPECT_EQ(
        board.joinedList(1).front().find(url) != std::string::npos || once.find("pub /") == std::string::npos,
        true);
    for (const char* option : {"/S", "/A", "/K"}) {
        ASSERT_EQ(runProgram(board, {option}), 0);
        EXPECT_EQ(board.read(board.listPath(1)), once) << option;
    }
    // The editor joins it whole.
    board.useXms(programConfig.xmsKb);
    edit(board, 1, "<F10><Alt-X>");
    EXPECT_EQ(board.read(board.listPath(1)), once);
    programConfig.useAutoWrap = true;
    EXPECT_THAT(firstEntryJoined(), HasSubstr(url));
}

// Adding the counter and lining the name up change where an entry line ends: the long word goes on below
// whole, and reads back whole.
TEST(LineRule, ALongWordStaysWholeWhenTheEntryLineGrowsAtTheFront) {
    const std::string path = "C:\\BBS\\DOWNLOADS\\UTILITIES\\DISK\\ARCHIVE\\MIRROR\\2024\\"
                             "DEFRAG-TOOLS-COLLECTION\\V3\\README";
    for (const char* keys : {"/A", "<Alt-A><F10><Alt-X>"}) {
        Board board(BBS_RA_111, {{"CBBSF.LZH Tools, from " + path}});
        programConfig.counterFormat = "[00]";
        programConfig.maxLineLength = 79;
        ASSERT_EQ(runProgram(board, {"/S"}), 0);  // laid out where the name has one blank behind it
        if (keys[0] == '/') {
            ASSERT_EQ(runProgram(board, {keys}), 0);
        }
        board.useXms(programConfig.xmsKb);
        if (keys[0] != '/') edit(board, 1, keys);
        EXPECT_THAT(firstEntryJoined(), HasSubstr(" " + path)) << keys;
    }
}

// A word that fills a DIR continuation line exactly stands whole on it, and the word behind it stays apart.
TEST(LineRule, AWordThatFillsADirLineStandsWholeOnIt) {
    const std::string word = "C:\\BBS\\UTILS\\DISK\\AB";
    ASSERT_EQ(word.size(), 20U);
    Board board(BBS_PCB_150, {{}});
    board.addFile(1, "ONE.ZIP", "x");
    const std::string more(31, ' ');
    board.write(board.listPath(1), dosText({"ONE.ZIP             1  01-02-95  Tools", more + "| here",
                                            more + "| " + word + " more text"}));
    programConfig.useAutoWrap = true;
    lineLengthLimit = programConfig.maxLineLength = 54;  // 20 characters behind "| "
    ASSERT_EQ(runProgram(board, {"/S"}), 0);
    EXPECT_EQ(board.lines(board.listPath(1)),
              Lines({"ONE.ZIP             1  01-02-95  Tools", more + "| here", more + "| " + word,
                     more + "| more text"}));
    programConfig.wrapByDefault = true;
    board.useXms(programConfig.xmsKb);
    EXPECT_THAT(firstEntryJoined(), HasSubstr(" " + word + " more text"));
}

// A heading's word that no line holds: the indent gives way down to one blank, the word stays whole, and the
// rest goes on below.
TEST(LineRule, AHeadingsIndentGivesWayToAWordThatNoLineHolds) {
    const std::string word = repeatedTo("path/to/", 89);
    Board board(BBS_PCB_150, {{}});
    board.write(board.listPath(1), dosText({"    " + word + " next"}));
    lineLengthLimit = programConfig.maxLineLength = 54;  // 53 for a heading, 20 behind "| "
    ASSERT_EQ(runProgram(board, {"/S"}), 0);
    const std::string more = std::string(31, ' ') + "| ";
    EXPECT_EQ(board.lines(board.listPath(1)), Lines({" " + word, more + "next"}));
    board.useXms(programConfig.xmsKb);
    expectSavedTwiceTheSame(board);
}

// A sysop's continuation line too long for the file, beginning with a word that no line holds: the line is
// broken where it stands, behind the word, which comes back whole.
TEST(LineRule, ALongWordAtTheFrontOfASysopsLineStaysWhole) {
    const std::string word = repeatedTo("path\\to\\", 100);
    Board board(BBS_RA_111, {{}});
    board.addFile(1, "BIG.ZIP", "x");
    board.write(board.listPath(1), dosText({"BIG.ZIP      short", std::string(32, ' ') + word + " I more"}));
    lineLengthLimit = programConfig.maxLineLength = 53;  // 20 characters on a continuation line
    ASSERT_EQ(runProgram(board, {"/S"}), 0);
    const std::string more(32, ' ');
    EXPECT_EQ(board.lines(board.listPath(1)), Lines({"BIG.ZIP      short", more + word, more + "I more"}));
    programConfig.useAutoWrap = true;
    board.useXms(programConfig.xmsKb);
    EXPECT_THAT(firstEntryJoined(), HasSubstr(" " + word + " I more"));
}

// The first word of a description that no line holds goes below the name, whole.
TEST(LineRule, AFirstWordThatNoLineHoldsGoesBelowTheName) {
    const std::string word = repeatedTo("C:\\BBS\\", 113);
    Board board(BBS_RA_111, {{}});
    board.addFile(1, "MPY0TEKS.TXT", "x");
    board.write(board.listPath(1), dosText({"MPY0TEKS.TXT " + word + " www"}));
    lineLengthLimit = programConfig.maxLineLength = 80;  // 47 characters on a continuation line
    ASSERT_EQ(runProgram(board, {"/S"}), 0);
    const std::string more(32, ' ');
    EXPECT_EQ(board.lines(board.listPath(1)), Lines({"MPY0TEKS.TXT", more + word, more + "www"}));
    programConfig.useAutoWrap = true;
    board.useXms(programConfig.xmsKb);
    EXPECT_THAT(firstEntryJoined(), HasSubstr(" " + word + " www"));
}

// In the wrapped shape the description's first word stays behind the name's blanks where the entry line
// holds it there: a second save keeps it.
TEST(LineRule, AWrappedEntryKeepsItsFirstWordBehindTheNamesBlanks) {
    const std::string word = "uoOtS-X5lq!ZyNE-r-FuSUJSIjk35-ZZ-V,u";
    Board board(BBS_PROBOARD, {{"YP.A         )z4F " + word + " more text that goes on"}});
    programConfig.useAutoWrap = programConfig.wrapByDefault = true;
    programConfig.descriptionLength = 41;
    programConfig.counterFormat = "[00]";  // 36 characters behind "+"
    board.useXms(programConfig.xmsKb);
    expectSavedTwiceAs(board, Lines({"YP.A         )z4F " + word, "+more text that goes on"}));
}

// /A puts the counter in front of a wrapped entry: its first line grows past the wrapped room, and the entry
// is wrapped anew, and its long word stays whole.
TEST(LineRule, AWrappedEntryKeepsItsLongWordsWholeWhenTheCounterIsAdded) {
    const std::string path = "C" + repeatedTo(":\\BBS\\UTILS", 69);
    std::string entry = "JZFYPU.ZIP          1  01-02-95  the";
    for (int word = 0; word < 12; ++word) entry += " words";
    entry += " KvOHrM " + path + " and the rest";
    Board board(BBS_PCB_150, {{}});
    board.addFile(1, "JZFYPU.ZIP", "x");
    board.write(board.listPath(1), dosText({entry}));
    programConfig.useAutoWrap = programConfig.wrapByDefault = true;
    programConfig.descriptionLength = 48;
    lineLengthLimit = programConfig.maxLineLength = 1000;
    programConfig.counterFormat = "[00]";
    for (const char* option : {"/S", "/A", "/A"}) {
        ASSERT_EQ(runProgram(board, {option}), 0);
        board.useXms(programConfig.xmsKb);
        EXPECT_THAT(firstEntryJoined(), HasSubstr(" " + path + " and the rest")) << option;
    }
}

// The same, where the lines below are too long for the wrapped shape: every line is read as it stands, and
// no word is cut.
TEST(LineRule, NoWordIsCutWhereTheLinesBelowAreLongerThanTheWrappedShape) {
    const std::string word = "iWXlYpf9q\x84"
                             "avUa45F5O0USkym44cPpm1uwZp7flkbwRz9fjv1cSu9Y,,-(P-iTu9DwwUKZ()36a6";
    Board board(BBS_RA_111,
                {{"9DL8CD.LZH   N 7X1o", std::string(35, ' ') + word +
                                             " 3XjHd w  V  Q)vBlI1.nL Q7whm NTk(MilXL aDdXC EYfw)aNPf -)"}});
    programConfig.useAutoWrap = programConfig.wrapByDefault = true;
    programConfig.descriptionLength = 50;
    lineLengthLimit = programConfig.maxLineLength = 97;
    expectSavedTwiceTheSame(board);
    EXPECT_THAT(firstEntryJoined(), HasSubstr(" " + word + " 3XjHd"));
}

// A sysop's own line that fills its room exactly: the word below is not glued to the last one on it, as
// every line is read as it stands.
TEST(LineRule, AFullLineOfTheSysopsOwnKeepsTheBlankBehindIt) {
    const std::string tinyEd = "[41] TinyEd 2.10, a text editor that fits on a";
    const std::string pad(28, ' ');
    struct Case {
        BbsType type;
        Lines typed;
        Lines written;
    };
    const Case cases[] = {
        {BBS_PCB_150,
         {"BAUDTEST.ZIP     1431  01-02-95  " + tinyEd, pad + "   | windows, macros."},
         {"BAUDTEST.ZIP     1431  01-02-95  [41] TinyEd 2.10, a text editor that fits on",
          "                               |      a windows, macros."}},
        {BBS_RA_111,
         {"BAUDTEST.ZIP" + std::string(21, ' ') + tinyEd, pad + "    windows, macros."},
         {"BAUDTEST.ZIP [41] TinyEd 2.10, a text editor that fits on a windows, macros."}},
        {BBS_PROBOARD,
         {"BAUDTEST.ZIP" + std::string(21, ' ') + tinyEd, "+windows, macros."},
         {"BAUDTEST.ZIP [41] TinyEd 2.10, a text editor that fits on", "+a windows, macros."}},
    };
    for (const Case& test : cases) {
        Board board(test.type, {{}});
        board.addFile(1, "BAUDTEST.ZIP", std::string(1431, 'x'));
        ASSERT_EQ(test.typed.front().size(), 79U);
        board.write(board.listPath(1), dosText(test.typed));
        programConfig.useAutoWrap = programConfig.wrapByDefault = true;
        programConfig.counterFormat = "[00]";
        lineLengthLimit = programConfig.maxLineLength = 80;
        ASSERT_EQ(runProgram(board, {"/A"}), 0);
        EXPECT_EQ(board.lines(board.listPath(1)), test.written) << test.type;
    }
}

// A sysop's full entry line, and below it a line too long for the file: the line below is broken where it
// stands, and neither its first word nor the one that ends the full line is glued to the other.
TEST(LineRule, ALongLineBelowAFullOneIsNotGluedToIt) {
    Board board(BBS_RA_111, {{}});
    const std::string entry = "BIG.ZIP      " + std::string(62, 'e') + " end";
    ASSERT_EQ(entry.size(), 79U);
    board.write(board.listPath(1), dosText({entry, std::string(32, ' ') + std::string(50, 'w') + " tail"}));
    lineLengthLimit = programConfig.maxLineLength = 80;
    Loaded list(1, 0);
    ASSERT_TRUE(saveDescList(list, SAVE_NO_ORPHANS));
    EXPECT_EQ(board.lines(board.listPath(1)),
              Lines({entry, std::string(32, ' ') + std::string(50, 'w'), std::string(32, ' ') + "tail"}));
    expectSavedTwiceTheSame(board);
}

// A word that fills a continuation line exactly stands alone on it, with more below it: the two stay
// apart.
TEST(LineRule, AWordThatFillsALineStandsAloneOnIt) {
    Board board(BBS_RA_111, {{}});
    const std::string word(47, 'w');
    board.write(board.listPath(1),
                dosText({"BIG.ZIP      some words here",
                         std::string(32, ' ') + word + " " + std::string(40, 'n') + " end"}));
    lineLengthLimit = programConfig.maxLineLength = 80;
    Loaded list(1, 0);
    ASSERT_TRUE(saveDescList(list, SAVE_NO_ORPHANS));
    EXPECT_EQ(board.lines(board.listPath(1)),
              Lines({"BIG.ZIP      some words here", std::string(32, ' ') + word,
                     std::string(32, ' ') + std::string(40, 'n') + " end"}));
    expectSavedTwiceTheSame(board);
}

// A word that no line holds, and behind it a word that fills a line: each stands whole on a line of its own.
TEST(LineRule, AWordThatFillsALineStandsWholeBehindALongerOne) {
    Board board(BBS_RA_111, {{}});
    const std::string indent(32, ' ');
    const std::string longWord(104, 'l');
    const std::string fills(47, 'w');
    board.write(board.listPath(1), dosText({"BIG.ZIP      one two " + longWord + " " + fills + " end"}));
    lineLengthLimit = programConfig.maxLineLength = 80;
    Loaded list(1, 0);
    ASSERT_TRUE(saveDescList(list, SAVE_NO_ORPHANS));
    EXPECT_EQ(board.lines(board.listPath(1)),
              Lines({"BIG.ZIP      one two", indent + longWord, indent + fills, indent + "end"}));
    expectSavedTwiceTheSame(board);
}

// In wrap mode a word typed on past the limit goes on a line of its own, and what is typed behind it stays
// apart.
TEST(LineRule, AWordTypedOnPastTheLimitStaysWhole) {
    Board board(BBS_RA_111, {{"ONE.ZIP      one", ""}});
    programConfig.useAutoWrap = programConfig.wrapByDefault = true;
    programConfig.counterFormat = "[00]";
    lineLengthLimit = programConfig.maxLineLength = 100;
    programConfig.descriptionLength = 44;
    const std::string word = std::string(40, 'a') + std::string(50, 'b');
    edit(board, 1, "<Ctrl-End>TYPED.ZIP first " + word + " tail<F10><Alt-X>");
    EXPECT_EQ(board.lines(board.listPath(1)),
              Lines({"ONE.ZIP      one", "TYPED.ZIP first", std::string(32, ' ') + word,
                     std::string(32, ' ') + "tail"}));
    EXPECT_THAT(firstEntryJoinedAt(2), HasSubstr(" " + word + " tail"));
}

// The sysop's indented line that fits the file stays as it is, even where it fills its line.
TEST(LineRule, AnIndentedLineThatFitsStaysAsItIs) {
    Board board(BBS_RA_111, {{}});
    const std::string word(64, 'w');
    board.write(board.listPath(1), dosText({"     " + word + " tail", "ONE.ZIP      one"}));
    lineLengthLimit = programConfig.maxLineLength = 70;
    Loaded list(1, 0);
    ASSERT_TRUE(saveDescList(list, SAVE_NO_ORPHANS));
    EXPECT_EQ(board.lines(board.listPath(1)),
              Lines({"     " + word, std::string(32, ' ') + "tail", "ONE.ZIP      one"}));
    expectSavedTwiceTheSame(board);
}

// Unwrapped with "Use AutoWrap", a word as long as a wrapped continuation line stays whole: the wrapped
// shape leaves nothing in the file that the next reading takes for more.
TEST(LineRule, AWordAsLongAsAWrappedLineIsNoCut) {
    Board board(BBS_RA_111, {{}});
    const std::string first(42, 'e');
    const std::string alone(44, 'w');
    const std::string below(30, 'x');
    board.write(board.listPath(1), dosText({"FOO.ZIP      " + first + " " + alone + " " + below}));
    programConfig.useAutoWrap = true;
    lineLengthLimit = programConfig.maxLineLength = 100;
    programConfig.descriptionLength = 44;
    const Lines expected = {"FOO.ZIP      " + first, std::string(32, ' ') + alone,
                            std::string(32, ' ') + below};
    expectSavedTwiceAs(board, expected);
}

TEST(LineRule, ADirContinuationLineStartsWhereTheFormatPutsIt) {
    Board board(BBS_PCB_150, {{}});
    board.write(board.listPath(1), dosText({"AAA.ZIP             0  00-00-00  x",
                                            "|" + std::string(12, ' ') + std::string(16, 'a'),
                                            "|" + std::string(27, ' ') + "x"}));
    lineLengthLimit = programConfig.maxLineLength = 60;
    Loaded list(1, 0);
    ASSERT_TRUE(saveDescList(list, SAVE_NO_ORPHANS));
    EXPECT_EQ(board.lines(board.listPath(1)),
              Lines({"AAA.ZIP             0  00-00-00  x", std::string(31, ' ') + "| " + std::string(16, 'a'),
                     std::string(31, ' ') + "| x"}));
}

TEST(LineRule, TheEditorSavesUnderProBoardWhatTheBatchWrites) {
    Board board(BBS_PROBOARD, {{IN4}});
    programConfig.useAutoWrap = true;
    programConfig.maxLineLength = 80;
    ASSERT_EQ(runProgram(board, {"/S"}), 0);
    const std::string once = board.read(board.listPath(1));
    board.useXms(programConfig.xmsKb);
    edit(board, 1, "<F10><Alt-X>");
    EXPECT_EQ(board.read(board.listPath(1)), once);
    ASSERT_EQ(runProgram(board, {"/A"}), 0);
    EXPECT_EQ(board.read(board.listPath(1)), once);
    board.useXms(programConfig.xmsKb);
    edit(board, 1, "<F10><Alt-X>");
    EXPECT_EQ(board.read(board.listPath(1)), once);
}

// In wrap mode a URL wider than a wrapped line, but not than the limit, stands whole on a line of its own.
TEST(LineRule, AWordTypedInWrapModeStaysWhole) {
    const std::string url = "http://ftp.example.org/pub/msdos/utilities/diskutils/archive/mirror/2024/"
                            "defrag-tools-collection-v3.zip";
    Board board(BBS_PCB_150, {{"YAM.ARC      Yet another modem"}});
    useWrapMode(board, 1000, 44);
    edit(board, 1, "<Ctrl-End><Up><End> from " + url + " today<F10><Alt-X>");
    EXPECT_EQ(board.lines(board.listPath(1)),
              Lines({"YAM.ARC             7  01-02-95  Yet another modem from",
                     "                               | " + url, "                               | today"}));
}

// A word typed that ends a wrapped line at its very end, and a long one typed behind it: the line below,
// which the long word grows on, never reads as the rest of the short one.
TEST(LineRule, AWordTypedAtTheEndOfAWrappedLineKeepsTheBlankBehindIt) {
    const std::string first = "TYPED.ZIP " + std::string(43, 'x') + " abcdefgh";  // the wrapped line's room
    const std::string longWord(60, 'w');
    Board board(BBS_RA_111, {{"AAA.ZIP      Some words"}});
    useWrapMode(board, 1000, 49);
    edit(board, 1, "<Ctrl-End>" + first + " " + longWord + " end<F10><Alt-X>");
    EXPECT_EQ(board.read(board.listPath(1)),
              dosText({"AAA.ZIP      Some words", first + " " + longWord + " end"}));
}

// Saved, or unwrapped once wrap mode is left, a word typed wider than a wrapped line stays whole.
TEST(LineRule, AWordTypedInWrapModeIsSavedWhole) {
    const std::string more = std::string(31, ' ') + "| ";
    const Lines written = {"YAM.ARC             7  01-02-95  Yet another modem from",
                           more + std::string(112, 'w')};
    for (const char* keys : {"<F10><Alt-X>", "<Alt-W><F10><Alt-X>"}) {
        Board board(BBS_PCB_150, {{"YAM.ARC      Yet another modem"}});
        useWrapMode(board, 1000, 44);
        edit(board, 1, "<Ctrl-End><Up><End> from " + std::string(112, 'w') + keys);
        const Lines saved = keys == std::string_view("<F10><Alt-X>")
                                ? written
                                : Lines{written[0] + " " + std::string(112, 'w')};
        EXPECT_EQ(board.lines(board.listPath(1)), saved) << keys;
        ASSERT_EQ(runProgram(board, {"/A"}), 0);
        EXPECT_EQ(board.lines(board.listPath(1)), written) << keys;
    }
}

// A name typed with one blank behind it is written with the whole name column: the entry is measured as
// wide as it is written, and the word that no line holds stands on a line of its own.
TEST(LineRule, ATypedDirEntryIsMeasuredAsItIsWritten) {
    const std::string url = "http://ftp.example.org/pub/msdos/utilities/diskutils/archive/mirror/2024/"
                            "defrag-tools-collection-v3.zip";
    Board board(BBS_PCB_150, {{"YAM.ARC      Yet another modem"}});
    useWrapMode(board, 78, 44);
    edit(board, 1, "<Ctrl-End>NEW.ZIP Tools at " + url + "<F10><Alt-X>");
    EXPECT_EQ(board.lines(board.listPath(1)), Lines({"YAM.ARC             7  01-02-95  Yet another modem",
                                                     "NEW.ZIP             0  00-00-00  Tools at",
                                                     "                               | " + url}));
    EXPECT_THAT(firstEntryJoinedAt(2), HasSubstr(" " + url));
}

// A long word at the front of a continuation line stays whole on it, and the rest goes on below.
TEST(LineRule, ALongWordAtTheFrontOfALineKeepsTheBlankBehindIt) {
    std::string word;
    for (int index = 0; index < 92; ++index) word += static_cast<char>('a' + index % 26);  // twice the room
    const std::string more = std::string(31, ' ') + "| ";
    struct Case {
        Lines given;
        Lines written;
    };
    const Case cases[] = {
        {{"AAA.ZIP             0  00-00-00  some words here", more + word + " tail end"},
         {"AAA.ZIP             0  00-00-00  some words here", more + word, more + "tail end"}},
        {{"AAA.ZIP             0  00-00-00  some words", more + "here", more + word + " tail end"},
         {"AAA.ZIP             0  00-00-00  some words", more + "here", more + word, more + "tail end"}},
    };
    for (const Case& test : cases) {
        Board board(BBS_PCB_150, {{}});
        board.write(board.listPath(1), dosText(test.given));
        lineLengthLimit = programConfig.maxLineLength = 80;
        Loaded list(1, 0);
        ASSERT_TRUE(saveDescList(list, SAVE_NO_ORPHANS));
        EXPECT_EQ(board.lines(board.listPath(1)), test.written) << test.given.size();
        Loaded again(1, 0);
        again.unwrapAll(UNLIMITED_ROOMS);
        EXPECT_THAT(again.lines.head()->text().view(), HasSubstr(" " + word + " tail end"));
    }
}

// An entry line that ends at a blank may come to fill its room once the counter stands in front of it: the
// line below still reads as a word of its own.
TEST(LineRule, AddingTheCounterKeepsTheBlankAtTheEndOfAnEntryLine) {
    for (const bool wrapMode : {false, true}) {
        Board board(BBS_PCB_150, {{}});
        board.addFile(1, "ZAP.ZIP", "x");
        board.write(board.listPath(1),
                    dosText({"ZAP.ZIP             1  01-02-95  Sends files by XMODEM",
                             "                               | ZMODEM/Kermit/YMODEM or by hand"}));
        programConfig.useAutoWrap = true;
        programConfig.wrapByDefault = wrapMode;
        programConfig.counterFormat = "[00]";
        lineLengthLimit = programConfig.maxLineLength = 60;
        const Lines adjusted = {"ZAP.ZIP             1  01-02-95  [00] Sends files by XMODEM",
                                "                               |      ZMODEM/Kermit/YMODEM",
                                "                               |      or by hand"};
        for (const char* option : {"/A", "/A", "/S"}) {
            ASSERT_EQ(runProgram(board, {option}), 0);
            EXPECT_EQ(board.lines(board.listPath(1)), adjusted) << wrapMode << option;
        }
    }
}

// A long word behind the counter goes down whole: the counter never goes down with it, where the next
// Adjust Listing would put another in front of it.
TEST(LineRule, TheCounterStaysBehindTheNameOfALongWord) {
    Board board(BBS_PCB_150, {{}});
    board.addFile(1, "AQM3.LZH", "x");
    board.write(board.listPath(1),
                dosText({"AQM3.LZH            1  01-02-95  " + std::string(120, 'a') + " and the rest"}));
    programConfig.useAutoWrap = programConfig.wrapByDefault = true;
    programConfig.counterFormat = "[00]";
    programConfig.descriptionLength = 42;
    lineLengthLimit = programConfig.maxLineLength = 54;
    for (int run = 1; run <= 2; ++run) {
        ASSERT_EQ(runProgram(board, {"/A"}), 0);
        const Lines written = board.lines(board.listPath(1));
        ASSERT_GE(written.size(), 2U);
        EXPECT_EQ(written[0], "AQM3.LZH            1  01-02-95  [00]") << run;
        EXPECT_THAT(written[1], Not(HasSubstr("[00]"))) << run;
    }
}

// A word alone on its line, as long as a wrapped line and one short of the limit: nothing goes between it
// and the next line.
TEST(LineRule, AWordAsLongAsAWrappedLineStandsAloneWithoutMore) {
    const std::string word = repeatedTo("C:\\BBS\\FILES\\", 38);  // the room of the wrapped shape
    const std::string bar = std::string(31, ' ') + "| ";
    const std::string counted = bar + std::string(5, ' ');
    Board board(BBS_PCB_150, {{}});
    board.write(board.listPath(1), dosText({"AAA.ZIP             1  01-02-95  [00] Some words",
                                            bar + "at " + word + " and on"}));
    programConfig.useAutoWrap = true;
    programConfig.counterFormat = "[00]";
    programConfig.descriptionLength = 43;
    lineLengthLimit = programConfig.maxLineLength = 78;  // 39 behind the bar and the counter
    expectSavedTwiceTheSame(board);
    EXPECT_EQ(board.lines(board.listPath(1)), Lines({"AAA.ZIP             1  01-02-95  [00] Some words",
                                                     counted + "at", counted + word, counted + "and on"}));
}

// A line of text that begins with a blank keeps one in front of it when it is broken, or it would come back
// as an entry of a file that is not there.
TEST(LineRule, ACutLineOfTextKeepsTheBlankInFrontOfIt) {
    const std::string url = "www.example.org/" + repeatedTo("pub/", 47);  // fills the line behind a blank
    Board board(BBS_PROBOARD, {{}});
    board.write(board.listPath(1), dosText({"AAA.ZIP      Some words", " " + url + " and the rest of it"}));
    programConfig.useAutoWrap = programConfig.wrapByDefault = true;
    programConfig.counterFormat = "[00]";
    programConfig.descriptionLength = 44;
    lineLengthLimit = programConfig.maxLineLength = 65;
    expectSavedTwiceTheSame(board);
    const Lines written = board.lines(board.listPath(1));
    ASSERT_GE(written.size(), 2U);
    EXPECT_THAT(written[1], StartsWith(" "));
}

// A word that no line holds, and a word behind it: the two stay apart, each on a line of its own.
TEST(LineRule, TheWordBehindALongOneStaysApart) {
    const std::string word = repeatedTo("abcdefghij", 76);
    const std::string bar = std::string(31, ' ') + "| ";
    Board board(BBS_PCB_150, {{}});
    board.write(board.listPath(1), dosText({"AAA.ZIP             1  01-02-95  Some words",
                                            bar + word + " ninechars", bar + "more words"}));
    programConfig.useAutoWrap = true;
    programConfig.descriptionLength = 40;  // the wrapped shape: 40 behind the bar
    lineLengthLimit = programConfig.maxLineLength = 80;
    expectSavedTwiceAs(board, Lines({"AAA.ZIP             1  01-02-95  Some words", bar + word,
                                     bar + "ninechars", bar + "more words"}));
}

// The counter makes an entry line fill its room at a blank: the word below stays apart.
TEST(LineRule, AddingTheCounterLeavesTheWordBelowApart) {
    Board board(BBS_RA_111,
                {{"AAA.ZIP      Reads tapes and writes them to U.S", std::string(32, ' ') + "and more"}});
    programConfig.counterFormat = "[00]";
    lineLengthLimit = programConfig.maxLineLength = 53;
    const Lines adjusted = {"AAA.ZIP      [00] Reads tapes and writes them to U.S",
                            std::string(32, ' ') + "and more"};
    for (const char* option : {"/A", "/A", "/S"}) {
        ASSERT_EQ(runProgram(board, {option}), 0);
        EXPECT_EQ(board.lines(board.listPath(1)), adjusted) << option;
    }
}

// In wrap mode a typed entry is laid out as the DIR file will write it, behind the whole name column: the
// word that no line holds stands whole on a line of its own.
TEST(LineRule, ATypedDirEntryIsWrappedBehindTheWholeNameColumn) {
    const std::string url = "ftp://ftp.example.org/pub/beehive/yam.zip";
    Board board(BBS_PCB_150, {{"YAM.ARC      Yet another modem"}});
    programConfig.useAutoWrap = programConfig.wrapByDefault = true;
    lineLengthLimit = programConfig.maxLineLength = 60;
    board.useXms(programConfig.xmsKb);
    edit(board, 1, "<Ctrl-End>NEW.ZIP See " + url + " now<F10><Alt-X>");
    EXPECT_EQ(
        board.lines(board.listPath(1)),
        Lines({"YAM.ARC             7  01-02-95  Yet another modem", "NEW.ZIP             0  00-00-00  See",
               "                               | " + url, "                               | now"}));
    Loaded list(1, 0);
    list.unwrapAll(UNLIMITED_ROOMS);
    EXPECT_THAT(list.lines.head()->next->text().view(), HasSubstr(" " + url + " "));
}

// In wrap mode a path typed wider than any line stands whole on a line of its own, and what is typed behind
// it stays apart.
TEST(LineRule, AWordTypedOnInWrapModeStaysWhole) {
    const std::string path =
        R"(C:\BBS\FILES\COMMS\BEEHIVE\TERMINALS\YAM\SOURCES\ARCHIVE\1994\MIRROR\YAM\SRC\ZMODEM.LZH)";
    for (const std::string behind : {"", " here"}) {
        Board board(BBS_PCB_150, {{"YAM.ARC      Yet another modem"}});
        programConfig.useAutoWrap = programConfig.wrapByDefault = true;
        lineLengthLimit = programConfig.maxLineLength = 80;
        board.useXms(programConfig.xmsKb);
        edit(board, 1, "<Ctrl-End>NEW.ZIP See " + path + behind + "<F10><Alt-X>");
        Lines written = {"YAM.ARC             7  01-02-95  Yet another modem",
                         "NEW.ZIP             0  00-00-00  See", "                               | " + path};
        if (!behind.empty()) written.push_back("                               | here");
        EXPECT_EQ(board.lines(board.listPath(1)), written) << behind;
        EXPECT_THAT(firstEntryJoinedAt(2), HasSubstr(" " + path + behind)) << behind;
    }
}

// A word that fills an entry line to its end, with more text behind it: the word stays whole and the next
// apart.
TEST(LineRule, AWordThatFillsAnEntryLineStaysWhole) {
    const std::string path = R"(C:\BBS\FILES\COMMS\BEEHIVE\TERMINAL\YAMSRC.LZH)";
    for (const bool wrapMode : {false, true}) {
        Board board(BBS_PCB_150, {{}});
        board.write(board.listPath(1),
                    dosText({"YAMSRC.LZH      12345  01-02-95  " + path + " and the notes to it"}));
        programConfig.useAutoWrap = true;
        programConfig.wrapByDefault = wrapMode;
        programConfig.descriptionLength = 43;
        lineLengthLimit = programConfig.maxLineLength = 80;
        const Lines written = {"YAMSRC.LZH      12345  01-02-95  " + path,
                               "                               | and the notes to it"};
        for (int save = 1; save <= 2; ++save) {
            Loaded list(1, 0);
            ASSERT_TRUE(saveDescList(list, SAVE_NO_ORPHANS));
            EXPECT_EQ(board.lines(board.listPath(1)), written) << wrapMode << save;
        }
        EXPECT_THAT(firstEntryJoined(), HasSubstr(" " + path + " and ")) << wrapMode;
    }
}

// A sysop's line too long for the file that begins with a word longer than a line's room: it is broken where
// it stands, and the word behind it stays apart.
TEST(LineRule, AWordTwiceTheRoomOfALineIsNotGluedToTheNext) {
    const std::string path = R"(C:\BBS\FILES\COMMS\BEEHIVE\TERMINAL\YAM\SOURCES\2024)";
    Board board(BBS_PCB_150, {{}});
    board.write(board.listPath(1), dosText({"ZAP.ZIP             1  01-02-95  Sources at",
                                            "                               | " + path + " and more"}));
    lineLengthLimit = programConfig.maxLineLength = 60;
    Loaded list(1, 0);
    ASSERT_TRUE(saveDescList(list, SAVE_NO_ORPHANS));
    EXPECT_EQ(board.lines(board.listPath(1)), Lines({"ZAP.ZIP             1  01-02-95  Sources at",
                                                     "                               | " + path,
                                                     "                               | and more"}));
    expectSavedTwiceTheSame(board);
}

// A word as long as two continuation lines, typed at the front of one: whole on a line of its own, and the
// word behind it stays apart.
TEST(LineRule, AWordAsLongAsWholeLinesKeepsTheBlankBehindIt) {
    const std::string word = std::string(31, 'v') + std::string(31, 'w');
    const std::string pad(31, ' ');
    Board board(BBS_PCB_150, {{}});
    board.write(board.listPath(1),
                dosText({"AAA.ZIP             0  00-00-00  x", "| " + word + " end of it"}));
    programConfig.useAutoWrap = programConfig.wrapByDefault = true;
    lineLengthLimit = programConfig.maxLineLength = 65;
    const Lines written = {"AAA.ZIP             0  00-00-00  x", pad + "| " + word, pad + "| end of it"};
    expectSavedTwiceAs(board, written);
}

// Two long words one behind the other: each stands whole on a line of its own.
TEST(LineRule, TwoLongWordsInARowStandWholeOnLinesOfTheirOwn) {
    const std::string first = std::string(43, 'a') + std::string(30, 'b') + std::string(12, 'c');
    const std::string second = std::string(17, 'd') + std::string(13, 'e');
    const std::string pad(32, ' ');
    Board board(BBS_RA_111, {{}});
    board.write(board.listPath(1), dosText({"FOO.ZIP      x", pad + "T.p " + first, pad + second + " end"}));
    programConfig.useAutoWrap = true;
    lineLengthLimit = programConfig.maxLineLength = 63;
    const Lines written = {"FOO.ZIP      x T.p", pad + first, pad + second, pad + "end"};
    expectSavedTwiceAs(board, written);
    EXPECT_THAT(firstEntryJoined(), HasSubstr(" " + first + " " + second + " end"));
}

// Long words one behind another: a line past the limit holds one word.
TEST(LineRule, LongWordsInARowStandEachOnALineOfItsOwn) {
    const auto run = [](char a, char b, char c, size_t last) {
        return std::string(13, a) + std::string(30, b) + std::string(last, c);
    };
    const std::string first = std::string(30, 'a') + std::string(30, 'b') + std::string(16, 'c');
    const std::string second = run('d', 'e', 'f', 16);
    const std::string third = run('g', 'h', 'i', 17);
    Board board(BBS_RA_111, {{"FOO.ZIP      x " + first + " " + second + " " + third + " end"}});
    programConfig.useAutoWrap = true;
    lineLengthLimit = programConfig.maxLineLength = 63;
    expectSavedTwiceTheSame(board);
    for (const std::string& line : board.lines(board.listPath(1))) {
        if (line.size() > 62U) {
            EXPECT_EQ(line.find(' ', line.find_first_not_of(' ')), std::string::npos) << line;
        }
    }
    EXPECT_THAT(firstEntryJoined(), HasSubstr(" " + first + " " + second + " " + third + " end"));
}

// A long word behind the first word of a description, where the entry line holds it as it stands: the
// blanks behind the name stay.
TEST(LineRule, TheFirstWordOfADescriptionStaysBehindItsName) {
    const std::string word(36, 'u');
    Board board(BBS_PROBOARD, {{"YP.A         )z4F " + word + " Jt more words"}});
    programConfig.useAutoWrap = programConfig.wrapByDefault = true;
    programConfig.counterFormat = "[00]";
    programConfig.descriptionLength = 41;
    lineLengthLimit = programConfig.maxLineLength = 1000;
    expectSavedTwiceAs(board, Lines({"YP.A         )z4F " + word, "+Jt more words"}));
}

// A sysop's entry line that happens to be as long as a wrapped one, above a "+" line that no wrapped list
// holds: the lines do not have the wrapped shape, and the word below stays apart from the one above.
TEST(LineRule, AProBoardLineAsLongAsAWrappedOneIsNoCut) {
    const std::string word = "mWXM2l-k-Byj-!8SV2C-q2ZYa-u.!KF,za2w-kQfH";
    const std::string entry = "QOX4CW.TXT   " + word;
    ASSERT_EQ(entry.size(), 54U);
    Board board(BBS_PROBOARD, {{}});
    board.write(board.listPath(1),
                dosText({entry, "+bz4 ddoc one two three four five six seven eight nine ten"}));
    programConfig.useAutoWrap = programConfig.wrapByDefault = true;
    programConfig.descriptionLength = 41;
    lineLengthLimit = programConfig.maxLineLength = 94;
    expectSavedTwiceTheSame(board);
    EXPECT_THAT(firstEntryJoined(), HasSubstr(word + " bz4 ddoc one"));
}

// A word exactly as long as a continuation line, where nothing can stand in front of it, fills its line:
// the text behind it stays apart.
TEST(LineRule, AWordAsLongAsALineWithNothingInFrontKeepsTheBlankBehindIt) {
    const std::string word = "ftp://example.org/ab";  // the room of a continuation line at this limit
    const std::string pad(32, ' ');
    const std::string bar = std::string(31, ' ') + "| ";
    struct Case {
        BbsType type;
        const char* counter;
        Lines given;
        Lines written;
    };
    const Case cases[] = {
        {BBS_RA_111,
         "",
         {"AAA.ZIP      some words", pad, pad + word + " and what follows it"},
         {"AAA.ZIP      some words", pad, pad + word, pad + "and what follows it"}},
        {BBS_RA_111,
         "",
         {"AAA.ZIP      some words", pad + "C:\\BBS\\FILES\\UTILS\\", pad + word + " and more"},
         {"AAA.ZIP      some words", pad + "C:\\BBS\\FILES\\UTILS\\", pad + word, pad + "and more"}},
        // Without "Use AutoWrap" a DIR file puts no counter's columns in front of a continuation line's text.
        {BBS_PCB_150,
         "[00]",
         {"AAA.ZIP             1  01-02-95  [00] some words", bar, bar + word + "x and more"},
         {"AAA.ZIP             1  01-02-95  [00] some words", bar, bar + word + "x and", bar + "more"}},
    };
    for (const Case& test : cases) {
        Board board(test.type, {{}});
        board.write(board.listPath(1), dosText(test.given));
        programConfig.counterFormat = test.counter;
        lineLengthLimit = programConfig.maxLineLength = test.type == BBS_PCB_150 ? 60 : 53;
        SCOPED_TRACE(test.type);
        expectSavedTwiceAs(board, test.written);
    }
}

}  // namespace
}  // namespace halvex::test
