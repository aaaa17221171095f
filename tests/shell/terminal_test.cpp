// The real program on the sample board, in a real terminal and in none.
#include <regex>

#include "support/tmux.h"

namespace halvex::test {
namespace {

using namespace testing;

struct SampleBoard : Sandbox {
    explicit SampleBoard(const std::string& package = "ra111") {
        shell("", BUILD_DIRECTORY "/make-sample-board " + package +
                      " . && ln -s " BUILD_DIRECTORY "/halvex " BUILD_DIRECTORY "/HALVEX.HLP HALVEX");
    }
};

void expectSoundTerminal(const Tmux& tmux) {
    tmux.run("stty -a | grep -q -e -icanon -e \"-echo \" || echo sound$?");
    EXPECT_TRUE(tmux.shows("sound1"));
    EXPECT_EQ(tmux.state("#{alternate_on} #{cursor_flag}"), "0 1\n");
}

TEST(Terminal, ShowsFramesColoursAndSwedishLettersAtBothHeights) {
    for (const int rows : {24, 25}) {
        const SampleBoard board;
        const Tmux tmux(board, 80, rows);
        tmux.run("HALVEX/halvex");
        ASSERT_TRUE(tmux.shows("│File Descriptions  │"));
        tmux.press("Enter 2 Enter Down Down End ' ' å ä Ö");
        ASSERT_TRUE(tmux.shows("║ FJORD.ZIP    [09] Text adventure from Småland to Tromsö åäÖ "));
        EXPECT_THAT(tmux.screen(),
                    ContainsRegex("^(.*\n){" + std::to_string(rows - 1) + "} Sec: 0 .*FJORD.ZIP"));
        EXPECT_THAT(tmux.screenWithColours(), AllOf(HasSubstr("48;5;19m"), HasSubstr("38;5;203mGONE.ZIP")));
        tmux.press("M-q");
        ASSERT_TRUE(tmux.shows("Goodbye from Halvex 3.01"));
        EXPECT_THAT(board.read("FILES/GAMES/FILES.BBS"), HasSubstr("Troms\x94 \x86\x84\x99\r\n"));
        expectSoundTerminal(tmux);
    }
}

TEST(Terminal, IsPutBackAfterASignal) {
    for (const char* signal : {"TERM", "HUP", "ABRT"}) {
        const SampleBoard board;
        const Tmux tmux(board, 80, 25);
        tmux.run("ulimit -c 0; sh -c \"echo \\$\\$ >PID; exec HALVEX/halvex\"; echo ended$?");
        ASSERT_TRUE(tmux.shows("File Descriptions"));
        board.shell("", std::string("kill -") + signal + " $(cat PID)");
        ASSERT_TRUE(tmux.shows("ended1"));
        expectSoundTerminal(tmux);
    }
}

// The last cursor shape that the terminal was told of, as the run's typescript holds it.
std::string lastCursorShape(const Sandbox& board) {
    const std::string typescript = board.read("TYPESCRIPT");
    std::string last = "none";
    const std::regex shape("\x1B\\[([0-9]) q");
    for (auto match = std::sregex_iterator(typescript.begin(), typescript.end(), shape);
         match != std::sregex_iterator(); ++match)
        last = (*match)[1];
    return last;
}

TEST(Terminal, GetsBackTheCursorOfItsUserAtTheEnd) {
    for (const bool killed : {false, true}) {
        const SampleBoard board;
        const Tmux tmux(board, 80, 25);
        tmux.run("script -qfc \"echo \\$\\$ >PID; exec HALVEX/halvex\" TYPESCRIPT; echo ended");
        ASSERT_TRUE(tmux.shows("File Descriptions"));
        tmux.press("Enter Enter");  // the editor, with a cursor of its own
        ASSERT_TRUE(tmux.shows("Line 1 "));
        if (killed) {
            board.shell("", "kill -TERM $(cat PID)");
        } else {
            tmux.press("M-q");
        }
        ASSERT_TRUE(tmux.shows("ended"));
        EXPECT_EQ(lastCursorShape(board), "0") << killed;
    }
}

void viewTheFirstFile(const Tmux& tmux, const std::string& command) {
    tmux.run(command);
    ASSERT_TRUE(tmux.shows("File Descriptions"));
    tmux.press("Enter Enter F8");
}

TEST(Terminal, IsLentToAChildAndRepaintedAfterAResize) {
    const SampleBoard board;
    board.addProgram("unzip", "[ $1 = -l ] && stty -a | grep -o \" icanon\" && echo listed");
    const Tmux tmux(board, 80, 25);
    ASSERT_NO_FATAL_FAILURE(viewTheFirstFile(tmux, "TERM=screen HALVEX/halvex"));
    ASSERT_TRUE(tmux.shows(" icanon\nlisted\n\nPress ENTER to return:"));
    tmux.press("Enter");
    ASSERT_TRUE(tmux.shows("Line 1 (12) ╝"));
    tmux.press("C-End");
    ASSERT_TRUE(tmux.shows("Line 12 (12) ╝"));
    tmux.resize(60, 20);
    EXPECT_TRUE(tmux.shows("Halvex needs 80x25"));
    tmux.resize(90, 30);
    EXPECT_TRUE(tmux.shows("Line 12 (12) ╝"));
}

TEST(Terminal, DropsKeysWhileItIsTooSmallToShowWhatTheyDo) {
    const SampleBoard board;
    const Tmux tmux(board, 80, 25);
    tmux.run("HALVEX/halvex");
    ASSERT_TRUE(tmux.shows("File Descriptions"));
    tmux.resize(60, 20);
    ASSERT_TRUE(tmux.shows("Halvex needs 80x25"));
    tmux.press("Enter");
    board.shell("", "sleep 0.5");
    tmux.resize(80, 25);
    board.shell("", "sleep 0.5");
    EXPECT_THAT(tmux.screen(), AllOf(HasSubstr("File Descriptions"), Not(HasSubstr("Fileareas in"))));
    tmux.press("Enter");
    EXPECT_TRUE(tmux.shows("Fileareas in"));
}

TEST(Terminal, StaysWithAChildThatIsStoppedAndContinued) {
    const SampleBoard board;
    board.addProgram("unzip", "[ $1 = -l ] && kill -TSTP 0 && echo continued");
    const Tmux tmux(board, 80, 25);
    ASSERT_NO_FATAL_FAILURE(viewTheFirstFile(tmux, "HALVEX/halvex"));
    ASSERT_TRUE(tmux.shows("Stopped"));
    tmux.run("fg");
    ASSERT_TRUE(tmux.shows("continued\n\nPress ENTER to return:"));
    tmux.press("Enter");
    EXPECT_TRUE(tmux.shows("Line 1 (12) ╝"));
}

TEST(Terminal, DecidesTheNumberOfRows) {
    const SampleBoard board;
    const Tmux tmux(board, 80, 20);
    tmux.run("HALVEX/halvex; echo ended$?");
    EXPECT_TRUE(tmux.shows("Halvex needs a terminal of at least 80x24; this one has 80x20.\nended1"));
    tmux.resize(80, 45);
    tmux.run("HALVEX/halvex /VGA");
    ASSERT_TRUE(tmux.shows("hurl and handle files"));
    EXPECT_THAT(tmux.screen(), ContainsRegex("^(.*\n){42} Edit Files.Bbs"));
}

TEST(Terminal, OfAnUnknownKindIsNamedAsTheCause) {
    const SampleBoard board;
    const Tmux tmux(board, 80, 25);
    tmux.run("TERM=no-such-kind HALVEX/halvex");
    EXPECT_TRUE(tmux.shows("check TERM."));
}

TEST(NoTerminal, BatchRunsAtOnceAndAWaitForAKeyEndsTheRun) {
    for (const char* package : {"ra200", "ra111", "pcb145", "pcb150", "maximus", "proboard"}) {
        const SampleBoard board(package);
        board.shell("", "for job in /O /H:5 /K /A /S /U /L:1/L:2; do HALVEX/halvex $job </dev/null 2>>ERRORS "
                        "|| exit; done");
        EXPECT_EQ(board.read("ERRORS"), "") << package;
        EXPECT_THAT(board.read("FILELIST.TXT"),
                    AllOf(HasSubstr("AnsiPad 0.9"), HasSubstr("Hex Hunt"), Not(HasSubstr("OLDCOMM"))));
        board.shell("", "HALVEX/halvex </dev/null 2>ERRORS; [ $? = 1 ]");
        EXPECT_EQ(board.read("ERRORS"),
                  "Halvex needs a key here, but it has no terminal to read one from.\n");
    }
}

}  // namespace
}  // namespace halvex::test
