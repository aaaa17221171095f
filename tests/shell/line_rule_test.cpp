// Lists shaped like a real board's, run through operations one after another: each operation keeps what
// another wrote, and a word is cut only where no line holds it, and then comes back whole.
#include "support/program.h"

namespace halvex::test {
namespace {

using namespace testing;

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
    EXPECT_EQ(board.lines(board.listPath(1)),
              Lines({"IN4.BEE RunM at 900H, lets you swap between 80x24 ADM3a",
                     "+(OUT#4) and normal Basic video (OUT#0), as well",
                     "+as between the CP/M keyboard routine (IN#4 - lets",
                     "+you get at the PB function keys from BASIC) and",
                     "+the normal BASIC one (IN#0) Lives up at the top",
                     "+end of memory (around 8000H) somewhere."}));
    for (const char* option : {"/O", "/S", "/K", "/A", "/O"}) {
        ASSERT_EQ(runProgram(board, {option}), 0);
        EXPECT_EQ(board.read(board.listPath(1)), once) << option;
    }
}

TEST(LineRule, SortingASortedDirFileChangesNothing) {
    Board board(BBS_PCB_150, {{}});
    for (const char* name : {"BEEHIVE", "NAME", "YAM.ARC"}) board.addFile(1, name, "x");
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
        EXPECT_EQ(board.read(board.listPath(1)), sorted) << "run " << run;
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

TEST(LineRule, ALongWordIsCutOnlyAtTheEndsOfLinesAndComesBackWhole) {
    const std::string url = "http://www.example.com/pub/some/long/path/to/the/archive/download/version/2/"
                            "files/the-file.zip";
    Board board(BBS_PROBOARD, {{"FOO.ZIP      Get it from " + url + " and read it."}});
    programConfig.useAutoWrap = true;
    programConfig.counterFormat = "[00]";
    programConfig.maxLineLength = 80;
    ASSERT_EQ(runProgram(board, {"/A"}), 0);
    EXPECT_EQ(
        board.lines(board.listPath(1)),
        Lines({"FOO.ZIP      [00] Get it from http://www.example.com/pub/s",
               "+ome/long/path/to/the/archive/download/ve", "+rsion/2/files/the-file.zip and read it."}));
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
                     "                               |      programs",
                     "                               |      for the modem,",
                     "                               |      TERMINALS and more"}));
}

// The sysop types a new entry with one blank behind its name: the DIR file writes the whole name column,
// and the sizes and date, in front of the description, and the line is cut by that width.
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

TEST(LineRule, NamesKeepTheirSpellingWhenTheCounterIsAdded) {
    for (const BbsType type : {BBS_RA_111, BBS_PROBOARD, BBS_RA_200}) {
        Board board(type, {{"README       Read this first.", "Mix.Zip      mixed"}});
        board.addFile(1, "README", "x");
        programConfig.counterFormat = "[00]";
        ASSERT_EQ(runProgram(board, {"/A"}), 0);
        // The sample database has no record for a name without a dot; it keeps the line as a comment.
        const std::string readme =
            type == BBS_RA_200 ? "README       Read this first." : "README       [00] Read this first.";
        EXPECT_EQ(board.list(1), Lines({readme, "Mix.Zip      [00] mixed"})) << type;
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
    Loaded list(1, 0);
    list.unwrapAll(UNLIMITED_ROOMS);
    EXPECT_THAT(list.lines.head()->text().view(), HasSubstr(url));
}

// Adding the counter and lining the name up change where an entry line ends: the word that it was cut in
// goes on below whole, and reads back whole.
TEST(LineRule, AWordCutAtAnEntryLineStaysWholeWhenTheLineGrowsAtTheFront) {
    const std::string path = "C:\\BBS\\DOWNLOADS\\UTILITIES\\DISK\\ARCHIVE\\MIRROR\\2024\\"
                             "DEFRAG-TOOLS-COLLECTION\\V3\\README";
    for (const char* keys : {"/A", "<Alt-A><F10><Alt-X>"}) {
        Board board(BBS_RA_111, {{"CBBSF.LZH Tools, from " + path}});
        programConfig.counterFormat = "[00]";
        programConfig.maxLineLength = 79;
        ASSERT_EQ(runProgram(board, {"/S"}), 0);  // cut where the name has one blank behind it
        if (keys[0] == '/') {
            ASSERT_EQ(runProgram(board, {keys}), 0);
        }
        board.useXms(programConfig.xmsKb);
        if (keys[0] != '/') edit(board, 1, keys);
        Loaded list(1, 0);
        list.unwrapAll(UNLIMITED_ROOMS);
        EXPECT_THAT(list.lines.head()->text().view(), HasSubstr(" " + path)) << keys;
    }
}

// A sysop's own line that fills its room exactly ends at a blank: the word below is not glued to the last
// one on it, since a word is cut only where no line holds it.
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

// A line too long for the file below a full one is cut, and its first piece then fills its line as the rest
// of a cut word would: the word that ends the full line still stands apart.
TEST(LineRule, ALongLineBelowAFullOneIsNotGluedToIt) {
    Board board(BBS_RA_111, {{}});
    const std::string entry = "BIG.ZIP      " + std::string(62, 'e') + " end";
    ASSERT_EQ(entry.size(), 79U);
    board.write(board.listPath(1), dosText({entry, std::string(32, ' ') + std::string(50, 'w') + " tail"}));
    lineLengthLimit = programConfig.maxLineLength = 80;
    Loaded list(1, 0);
    ASSERT_TRUE(saveDescList(list, SAVE_NO_ORPHANS));
    EXPECT_EQ(board.lines(board.listPath(1)), Lines({"BIG.ZIP      " + std::string(62, 'e'),
                                                     std::string(32, ' ') + "end " + std::string(43, 'w'),
                                                     std::string(32, ' ') + "wwwwwww tail"}));
}

// A word that fills a continuation line exactly cannot stand alone on it with more below, which would read
// as a cut word glued to the next: a word from above goes down in front of it, and it is cut behind that.
TEST(LineRule, AWordThatFillsALineIsNotLeftAloneOnIt) {
    Board board(BBS_RA_111, {{}});
    const std::string word(47, 'w');
    board.write(board.listPath(1),
                dosText({"BIG.ZIP      some words here",
                         std::string(32, ' ') + word + " " + std::string(40, 'n') + " end"}));
    lineLengthLimit = programConfig.maxLineLength = 80;
    Loaded list(1, 0);
    ASSERT_TRUE(saveDescList(list, SAVE_NO_ORPHANS));
    EXPECT_EQ(board.lines(board.listPath(1)),
              Lines({"BIG.ZIP      some words", std::string(32, ' ') + "here " + std::string(42, 'w'),
                     std::string(32, ' ') + "wwwww " + std::string(40, 'n'), std::string(32, ' ') + "end"}));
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

// A word as long as two continuation lines, typed at the front of one, would fill both of them, and the word
// behind it would read back glued to it: its head goes up behind the line above instead.
TEST(LineRule, AWordAsLongAsWholeLinesKeepsTheBlankBehindIt) {
    const std::string word = std::string(31, 'v') + std::string(31, 'w');
    const std::string pad(31, ' ');
    Board board(BBS_PCB_150, {{}});
    board.write(board.listPath(1),
                dosText({"AAA.ZIP             0  00-00-00  x", "| " + word + " end of it"}));
    programConfig.useAutoWrap = programConfig.wrapByDefault = true;
    lineLengthLimit = programConfig.maxLineLength = 65;
    const Lines written = {"AAA.ZIP             0  00-00-00  x " + word.substr(0, 29),
                           pad + "| " + word.substr(29, 31), pad + "| ww end of it"};
    for (int save = 1; save <= 2; ++save) {
        Loaded list(1, 0);
        ASSERT_TRUE(saveDescList(list, SAVE_NO_ORPHANS));
        EXPECT_EQ(board.lines(board.listPath(1)), written) << "save " << save;
    }
}

// A word as long as a line, behind the last piece of a cut word, needs room on that piece's line to be cut
// soundly: the word before is cut so as to leave it some.
TEST(LineRule, ACutWordLeavesRoomForTheLongWordBehindIt) {
    const std::string first = std::string(43, 'a') + std::string(30, 'b') + std::string(12, 'c');
    const std::string second = std::string(17, 'd') + std::string(13, 'e');
    const std::string pad(32, ' ');
    Board board(BBS_RA_111, {{}});
    board.write(board.listPath(1), dosText({"FOO.ZIP      x", pad + "T.p " + first, pad + second + " end"}));
    programConfig.useAutoWrap = true;
    lineLengthLimit = programConfig.maxLineLength = 63;
    const Lines written = {"FOO.ZIP      x T.p " + first.substr(0, 43), pad + first.substr(43, 30),
                           pad + first.substr(73) + " " + second.substr(0, 17),
                           pad + second.substr(17) + " end"};
    for (int save = 1; save <= 2; ++save) {
        Loaded list(1, 0);
        ASSERT_TRUE(saveDescList(list, SAVE_NO_ORPHANS));
        EXPECT_EQ(board.lines(board.listPath(1)), written) << "save " << save;
    }
}

// Long words one behind another: where the first is cut as far along its line as it goes, the last piece of
// the second fills a line and the third finds no sound place. The first starts on a line of its own instead.
TEST(LineRule, LongWordsInARowAreAllCutSoundly) {
    const auto run = [](char a, char b, char c, size_t last) {
        return std::string(13, a) + std::string(30, b) + std::string(last, c);
    };
    const std::string first = std::string(30, 'a') + std::string(30, 'b') + std::string(16, 'c');
    const std::string second = run('d', 'e', 'f', 16);
    const std::string third = run('g', 'h', 'i', 17);
    const std::string pad(32, ' ');
    Board board(BBS_RA_111, {{"FOO.ZIP      x " + first + " " + second + " " + third + " end"}});
    programConfig.useAutoWrap = true;
    lineLengthLimit = programConfig.maxLineLength = 63;
    const Lines written = {"FOO.ZIP      x",
                           pad + first.substr(0, 30),
                           pad + first.substr(30, 30),
                           pad + first.substr(60) + " " + second.substr(0, 13),
                           pad + second.substr(13, 30),
                           pad + second.substr(43) + " " + third.substr(0, 13),
                           pad + third.substr(13, 30),
                           pad + third.substr(43) + " end"};
    for (int save = 1; save <= 2; ++save) {
        Loaded list(1, 0);
        ASSERT_TRUE(saveDescList(list, SAVE_NO_ORPHANS));
        EXPECT_EQ(board.lines(board.listPath(1)), written) << "save " << save;
    }
}

// A long word behind the first word of a description: the blanks behind the name give way so that the word
// fits the entry's line, rather than the first word going down to a "+" line without the name.
TEST(LineRule, TheFirstWordOfADescriptionStaysBehindItsName) {
    const std::string word(36, 'u');
    Board board(BBS_PROBOARD, {{"YP.A         )z4F " + word + " Jt more words"}});
    programConfig.useAutoWrap = programConfig.wrapByDefault = true;
    programConfig.counterFormat = "[00]";
    programConfig.descriptionLength = 41;
    lineLengthLimit = programConfig.maxLineLength = 1000;
    for (int save = 1; save <= 2; ++save) {
        Loaded list(1, 0);
        ASSERT_TRUE(saveDescList(list, SAVE_NO_ORPHANS));
        EXPECT_EQ(board.lines(board.listPath(1)), Lines({"YP.A )z4F " + word + " Jt", "+more words"}))
            << "save " << save;
    }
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
    std::string once;
    for (int save = 1; save <= 2; ++save) {
        Loaded list(1, 0);
        ASSERT_TRUE(saveDescList(list, SAVE_NO_ORPHANS));
        if (save == 1) once = board.read(board.listPath(1));
        EXPECT_EQ(board.read(board.listPath(1)), once);
    }
    Loaded list(1, 0);
    list.unwrapAll(UNLIMITED_ROOMS);
    EXPECT_THAT(list.lines.head()->text().view(), HasSubstr(word + " bz4 ddoc one"));
}

}  // namespace
}  // namespace halvex::test
