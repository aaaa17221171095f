// A sysop's own lines, as real boards hold them, read word for word as they were written: a line shorter than
// the limit is never glued to the next, a word that fits its line is never cut, and what Halvex writes it
// reads back the same.
#include <sstream>

#include "support/program.h"

namespace halvex::test {
namespace {

using namespace testing;

struct Settings {
    bool autoWrap;
    bool wrapMode;
    int16_t maxLineLength;
    int16_t descriptionLength;
    const char* counter;
};

void apply(Board& board, const Settings& settings) {
    programConfig.useAutoWrap = settings.autoWrap;
    programConfig.wrapByDefault = settings.wrapMode;
    lineLengthLimit = programConfig.maxLineLength = settings.maxLineLength;
    programConfig.descriptionLength = settings.descriptionLength;
    programConfig.counterFormat = settings.counter;
    board.useXms(programConfig.xmsKb);
}

// Behind the blanks, a bar or a "+" in front of it.
bool holdsOneWord(std::string_view line) {
    line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
    if (line.starts_with('|') || line.starts_with('+')) line.remove_prefix(1);
    line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
    return !line.empty() && line.find(' ') == std::string_view::npos;
}

struct Story {
    const char* what;
    BbsType type;
    Settings settings;
    Lines given;
    const char* option;
    std::string kept;        // stands in the first entry, blanks and all, after each of two runs
    std::string whole = {};  // fits a line, and stands whole on one line of the file
    int64_t size = -1;       // of the first entry's file, where it must be there
};

TEST(SysopLines, ReadWordForWordAsTheyWereWritten) {
    const std::string pad(13, ' ');
    const Story stories[] = {
        {"a continuation line that fills a wrapped line's room",
         BBS_RA_111,
         {true, true, 53, 47, "[00]"},
         {"ZRAT3UN.DOC is", pad + "version version/text", pad + "8b7dzjp1s"},
         "/A",
         "is version version/text 8b7dzjp1s"},
        {"a database record as long as Description Length",
         BBS_RA_200,
         {true, false, 1000, 44, ""},
         {"IJ.ZIP       c5u modem ZCPR3 program text library release",
          pad + "release-squeezed-file-CP/M-source-of"},
         "/A",
         "library release release-squeezed-file-CP/M-source-of"},
        {"a word that fills the wrapped room behind a short one",
         BBS_RA_111,
         {true, false, 65, 50, ""},
         {"FOO.ZIP      j " + std::string(48, 'w') + " xu"},
         "/S",
         "j " + std::string(48, 'w') + " xu"},
        {"the same under Maximus",
         BBS_MAX_200,
         {true, false, 65, 50, ""},
         {"FOO.ZIP      j " + std::string(48, 'w') + " xu"},
         "/S",
         "j " + std::string(48, 'w') + " xu"},
        {"a word exactly as long as a continuation line",
         BBS_RA_111,
         {true, true, 53, 47, "[00]"},
         {"DOSDISK.MSG  Announces revolutionary Bridger Mitchell/Plu*Perfect tool permitting CP/M and Z "
          "users "
          "to log"},
         "/A",
         " Mitchell/Plu*Perfect tool ",
         "Mitchell/Plu*Perfect"},
        {"a word exactly as long as a DIR continuation line",
         BBS_PCB_150,
         {true, true, 60, 47, "[00]"},
         {"COMPACT.ZIP         1  01-02-95  The COMPACTOR/UNCOMPACTOR pair, and the rest of it"},
         "/A",
         " COMPACTOR/UNCOMPACTOR pair,",
         "COMPACTOR/UNCOMPACTOR"},
        {"a word exactly as long as an entry line behind the name",
         BBS_PCB_150,
         {true, false, 60, 47, ""},
         {"COMPACT.ZIP         1  01-02-95  COMPACTOR/UNCOMPACTOR/PAIR and the rest"},
         "/S",
         " COMPACTOR/UNCOMPACTOR/PAIR and the rest",
         "COMPACTOR/UNCOMPACTOR/PAIR"},
        {"a comment whose word fits a \"+\" line",
         BBS_PROBOARD,
         {true, true, 40, 40, "[00]"},
         {std::string(11, ' ') + "with\\ZCPR3\\BDOS\\bug\\BIOS\\also"},
         "/S",
         "with\\ZCPR3\\BDOS\\bug\\BIOS\\also",
         "with\\ZCPR3\\BDOS\\bug\\BIOS\\also"},
        {"an indented comment whose word fits the line without its indent",
         BBS_PROBOARD,
         {false, false, 60, 45, ""},
         {"    http://www.example.org/pub/msdos/utils/all/update-1.zip"},
         "/S",
         "http://www.example.org/pub/msdos/utils/all/update-1.zip",
         "http://www.example.org/pub/msdos/utils/all/update-1.zip"},
        {"a heading of blanks and one letter",
         BBS_PCB_150,
         {false, false, 60, 45, ""},
         {std::string(70, ' ') + "x"},
         "/S",
         "x"},
        {"the same at the longest limit",
         BBS_PCB_150,
         {false, false, 1000, 45, ""},
         {std::string(1200, ' ') + "x"},
         "/S",
         "x"},
        {"an entry whose size is wider than its column",
         BBS_PCB_150,
         {false, false, 60, 45, ""},
         {"BIG.ZIP     123456789  01-02-95  A file as big as a CD, and"},  // 60 characters at a limit of 59
         "/S",
         "A file as big as a CD, and",
         "",
         123456789},
        {"a comment that looks like an entry once its blanks are squeezed",
         BBS_PCB_150,
         {false, false, 100, 45, ""},
         {"aaaaaaaa.aaa       4            1 aaaaaaaaaaa aaa " + std::string(60, 'a')},
         "/S",
         "aaaaaaaa.aaa       4            1 aaaaaaaaaaa aaa",
         std::string(60, 'a')},
        {"a word that fills the wrapped room, long before the limit",
         BBS_RA_111,
         {true, false, 60, 45, ""},
         {"GAME.ZIP     " + std::string(45, 'x') + " and more"},
         "/S",
         " " + std::string(45, 'x') + " and more"},
        {"a word that fills an entry line at the wrapped room",
         BBS_RA_111,
         {true, false, 60, 45, ""},
         {"GAME.ZIP     " + std::string(16, 'a') + std::string(28, 'y') + " rest of it"},
         "/S",
         std::string(16, 'a') + std::string(28, 'y') + " rest of it"},
        {"the same under Maximus",
         BBS_MAX_200,
         {true, false, 60, 45, ""},
         {"GAME.ZIP     " + std::string(45, 'x') + " and more"},
         "/S",
         " " + std::string(45, 'x') + " and more"},
        {"a DIR continuation line longer than the wrapped room, below a full one",
         BBS_PCB_145,
         {true, true, 100, 45, ""},
         {"NEWONE.ZIP          2  01-01-27  " + std::string(66, 'd'), "| " + std::string(55, 'x') + " more"},
         "/S",
         std::string(66, 'd') + " " + std::string(55, 'x') + " more"},
    };
    for (const Story& story : stories) {
        SCOPED_TRACE(story.what);
        // The database is made of the lines as records; a text list is written as it stands.
        Board board(story.type, {story.type == BBS_RA_200 ? story.given : Lines{}});
        if (story.type != BBS_RA_200) board.write(board.listPath(1), dosText(story.given));
        if (story.size >= 0) {
            board.addFile(1, "BIG.ZIP", "x");
            std::filesystem::resize_file(board.host(Board::directory(1) + "/BIG.ZIP"),
                                         static_cast<uintmax_t>(story.size));
        }
        apply(board, story.settings);
        const auto longest =
            static_cast<size_t>(std::max<int>(lineLengthLimit, leastMaxLineLength(programConfig)) - 1);
        const Lines before = entriesReadBack();
        ASSERT_FALSE(before.empty());
        EXPECT_THAT(before.front(), HasSubstr(story.kept)) << "as given";
        std::string once;
        for (int run = 1; run <= 2; ++run) {
            ASSERT_EQ(runProgram(board, {story.option}), 0);
            board.useXms(programConfig.xmsKb);
            EXPECT_THAT(entriesReadBack().front(), HasSubstr(story.kept)) << run;
            if (run == 1) once = board.read(board.listPath(1));
            EXPECT_EQ(board.read(board.listPath(1)), once) << "run " << run;
            if (!story.whole.empty()) {
                EXPECT_THAT(board.lines(board.listPath(1)), Contains(HasSubstr(story.whole))) << run;
            }
            if (story.type == BBS_RA_200) continue;
            // A line past the limit holds one word, which no line holds.
            for (const std::string& line : board.lines(board.listPath(1))) {
                EXPECT_TRUE(line.size() <= longest || holdsOneWord(line)) << line;
            }
        }
    }
}

// Typed with more blanks behind the name than the column holds, a DIR entry's description begins with a
// blank, which the DIR file does not keep: the entry is measured and written without it, so that a word cut
// at its end still reads back whole.
TEST(SysopLines, ADirEntryTypedWithABlankInFrontOfItsDescriptionKeepsItsWordWhole) {
    Board board(BBS_PCB_150, {{"YAM.ARC      Yet another modem"}});
    apply(board, {false, false, 92, 46, ""});
    const std::string word = std::string(60, 'w') + "68!-C";
    edit(board, 1, "<Ctrl-End>NEW.ZIP       " + word + " more<F10><Alt-X>");
    std::string once;
    for (int run = 1; run <= 2; ++run) {
        ASSERT_EQ(runProgram(board, {"/S"}), 0);
        board.useXms(programConfig.xmsKb);
        EXPECT_THAT(entriesReadBack(), Contains(EndsWith(" " + word + " more"))) << run;
        if (run == 1) once = board.read(board.listPath(1));
        EXPECT_EQ(board.read(board.listPath(1)), once) << run;
    }
}

// The words of a list file, each line read as it stands: behind the blanks, and behind the bar or the "+"
// that begins a continuation line.
Lines wordsOfFile(const Lines& file) {
    Lines words;
    for (const std::string& line : file) {
        std::string text = line;
        const size_t first = std::min(text.find_first_not_of(' '), text.size());
        if (first < text.size() && (text[first] == '|' || text[first] == '+')) text[first] = ' ';
        std::istringstream stream(text);
        for (std::string word; stream >> word;) words.push_back(word);
    }
    return words;
}

struct NeverCut {
    const char* what;
    BbsType type;
    Settings settings;
    Lines given;
    const char* option;
    Lines words;         // each stands whole in the file, as a word of its own
    Settings then = {};  // where given, the settings of a second run
};

// A word is never cut and never glued to another, whatever the settings that wrote the list, and a list
// written so is written the same again.
TEST(SysopLines, NeitherCutNorGlueAWord) {
    const std::string url = "http://www.example.com/pub/dos/utilities/archive/newfile-version-2.zip";
    const std::string pad(13, ' ');
    const std::string bar = "| ";
    const std::string sevens = std::string(39, '7') + "a";
    const NeverCut stories[] = {
        {"an address behind a DIR entry in wrap mode",
         BBS_PCB_150,
         {true, true, 59, 45, "[00]"},
         {"NEWFILE.ZIP         1  01-02-95  Get it from " + url + " today"},
         "/A",
         {"from", url, "today"}},
        {"the same in FILES.BBS, outside wrap mode",
         BBS_RA_111,
         {true, false, 53, 45, ""},
         {"NEWFILE.ZIP  Get it from " + url + " today"},
         "/A",
         {"from", url, "today"}},
        {"the same, with Max line length raised between two runs",
         BBS_RA_111,
         {true, false, 53, 45, ""},
         {"NEWFILE.ZIP  Get it from " + url + " today"},
         "/A",
         {"from", url, "today"},
         {true, false, 80, 45, ""}},
        {"an indented line measured where it stands",
         BBS_RA_111,
         {true, false, 60, 45, ""},
         {"AB.ZIP abc", pad + std::string(20, 'x') + " abcdef", std::string(33, ' ') + "tail more"},
         "/A",
         {"abcdef", "tail"}},
        {"a \"+\" line below a line that fills a ProBoard line",
         BBS_PROBOARD,
         {true, true, 40, 45, ""},
         {"Z4TE4DK.TXT abc", pad + "ZCPR3 domain write from MS-DOS release", "+ ZCPR3"},
         "/A",
         {"release", "ZCPR3"}},
        {"an address behind a size of nine digits",
         BBS_PCB_150,
         {false, false, 60, 45, ""},
         {"BIG.ZIP     123456789  01-02-95  See http://example.com/pub/dos/tinyed21.zip"},
         "/S",
         {"See", "http://example.com/pub/dos/tinyed21.zip"}},
        {"a long continuation line above a deeper one",
         BBS_RA_111,
         {false, false, 100, 45, ""},
         {"FOO.ZIP      x", std::string(20, ' ') + std::string(63, 'w') + " the",
          std::string(33, ' ') + "world"},
         "/S",
         {"the", "world"}},
        {"a bar at column 1 above a deeper one",
         BBS_PCB_150,
         {false, false, 60, 45, ""},
         {"AAA.ZIP             1  01-02-95  x", bar + std::string(22, 'w') + " the", "|  world of ours"},
         "/A",
         {"the", "world"}},
        {"a DIR comment of two words, the second as long as a line",
         BBS_PCB_150,
         {false, false, 60, 45, ""},
         {"aaaa" + std::string(16, ' ') + sevens},
         "/S",
         {"aaaa", sevens}},
        // An older Halvex cut a word that no line held and marked the piece below with a blank more: the two
        // pieces stay apart.
        {"a word cut in FILES.BBS by an older Halvex",
         BBS_RA_111,
         {false, false, 53, 45, ""},
         {"FOO.ZIP      Get it from http://www.example.com/pu", std::string(33, ' ') + "b/x.zip and more"},
         "/S",
         {"http://www.example.com/pu", "b/x.zip", "and"}},
        {"the same in ProBoard's FILES.BBS",
         BBS_PROBOARD,
         {false, false, 53, 45, ""},
         {"FOO.ZIP      Get it from http://www.example.com/pu", "+ b/x.zip and more"},
         "/S",
         {"http://www.example.com/pu", "b/x.zip", "and"}},
        {"the same in a DIR file",
         BBS_PCB_150,
         {false, false, 60, 45, ""},
         {"FOO.ZIP             1  01-02-95  Get it from http://ww", "|  w.example.com/pub/x.zip and"},
         "/S",
         {"http://ww", "w.example.com/pub/x.zip", "and"}},
        {"a rule of 60 equals signs",
         BBS_RA_111,
         {false, false, 60, 45, ""},
         {"FOO.ZIP      x", std::string(60, '=')},
         "/S",
         {std::string(60, '=')}},
        {"a rule of 60 dashes",
         BBS_PCB_150,
         {false, false, 60, 45, ""},
         {"AAA.ZIP             1  01-02-95  x", std::string(60, '-')},
         "/S",
         {std::string(60, '-')}},
    };
    for (const NeverCut& story : stories) {
        SCOPED_TRACE(story.what);
        Board board(story.type, {{}});
        board.write(board.listPath(1), dosText(story.given));
        if (story.type == BBS_PCB_150 && story.given.front().starts_with("BIG.ZIP")) {
            board.addFile(1, "BIG.ZIP", "x");
            std::filesystem::resize_file(board.host(Board::directory(1) + "/BIG.ZIP"), 123456789);
        }
        apply(board, story.settings);
        std::string once;
        for (int run = 1; run <= 3; ++run) {
            // The third run takes the settings of the second, where they change.
            if (run == 2 && story.then.maxLineLength != 0) apply(board, story.then);
            ASSERT_EQ(runProgram(board, {story.option}), 0);
            // As the file holds them, and as Halvex reads them.
            board.useXms(programConfig.xmsKb);
            const Lines words = wordsOfFile(board.lines(board.listPath(1)));
            const Lines read = wordsOfFile(entriesReadBack());
            for (const std::string& word : story.words) {
                EXPECT_THAT(words, Contains(word)) << "run " << run;
                EXPECT_THAT(read, Contains(word)) << "run " << run << ", read";
            }
            if (run == 2) once = board.read(board.listPath(1));
            if (run == 3) {
                EXPECT_EQ(board.read(board.listPath(1)), once);
            }
        }
    }
}

// Without "Use AutoWrap", a continuation line is written back as it was read.
TEST(SysopLines, KeepAContinuationLineAsItStandsWithoutAutoWrap) {
    const std::string bar = std::string(31, ' ') + "| ";
    const struct {
        BbsType type;
        const char* counter;
        const char* option;
        Lines given;
        Lines written;
    } cases[] = {
        {BBS_PCB_150,
         "[00]",
         "/A",
         {"AAA.ZIP             1  01-02-95  [00] first part", bar + "more text"},
         {"AAA.ZIP             1  01-02-95  [00] first part", bar + "more text"}},
        {BBS_PROBOARD,
         "",
         "/S",
         {"TINYED21.ZIP first part", std::string(32, ' ') + "spaced continuation"},
         {"TINYED21.ZIP first part", "+spaced continuation"}},
        {BBS_RA_111,
         "",
         "/S",
         {"TINYED21.ZIP first part", std::string(32, ' ') + "spaced continuation"},
         {"TINYED21.ZIP first part", std::string(32, ' ') + "spaced continuation"}},
    };
    for (const auto& test : cases) {
        Board board(test.type, {{}});
        board.addFile(1, test.type == BBS_PCB_150 ? "AAA.ZIP" : "TINYED21.ZIP", "x");
        board.write(board.listPath(1), dosText(test.given));
        apply(board, {false, false, 80, 45, test.counter});
        for (int run = 1; run <= 2; ++run) {
            ASSERT_EQ(runProgram(board, {test.option}), 0);
            EXPECT_EQ(board.lines(board.listPath(1)), test.written) << test.type << ", run " << run;
        }
    }
}

}  // namespace
}  // namespace halvex::test
