// A batch operation that has done its work leaves nothing for a second run to do.
#include "support/program.h"

namespace halvex::test {
namespace {

using namespace testing;

// The counter goes behind a size and date that the sysop typed into the text, and stays there.
TEST(SecondRun, AdjustListingLeavesTheCounterBehindASizeAndDateWhereItPutIt) {
    const struct {
        BbsType type;
        int16_t maxLineLength;
        std::string line;
        std::string adjusted;  // the front of the entry line as Board::list shows it
    } cases[] = {
        {BBS_RA_111, 80,
         "HISTSHEL.NZT 4608 06-08-93 Urgently soliciting comments on suggestion that a feature be included "
         "in new history shell now.",
         "HISTSHEL.NZT 4608 06-08-93 [00] Urgently"},
        {BBS_PCB_150, 76, "LS025A.ARC     136652  05-01-93  136652 05-01-93 LoadStar Disk #025 Side A",
         "LS025A.ARC   136652  05-01-93  [00] 136652"},
    };
    for (const auto& c : cases) {
        Board board(c.type, {{c.line}});
        programConfig.counterFormat = "[00]";
        lineLengthLimit = programConfig.maxLineLength = c.maxLineLength;
        ASSERT_EQ(runProgram(board, {"/A"}), 0);
        EXPECT_THAT(board.list(1), Contains(StartsWith(c.adjusted)));
        const std::string once = board.read(board.listPath(1));
        ASSERT_EQ(runProgram(board, {"/A"}), 0);
        EXPECT_EQ(board.read(board.listPath(1)), once) << c.line;
    }
}

// A file listed twice is sorted as two entries of that file, which keep their order between them.
TEST(SecondRun, SortTakesEveryEntryOfAFileThatIsThere) {
    const Lines list = {"GAMES.ZIP    one", "GAMES.ZIP    two", "RPN.LBR      x", "STACK.BZS    y"};
    const std::pair<int16_t, Lines> cases[] = {
        {SORT_BY_NAME + SORT_DESCENDING,
         {"STACK.BZS    y", "RPN.LBR      x", "GAMES.ZIP    one", "GAMES.ZIP    two"}},
        {SORT_BY_NAME, list},
        {SORT_BY_SIZE, {"RPN.LBR      x", "GAMES.ZIP    one", "GAMES.ZIP    two", "STACK.BZS    y"}},
    };
    for (const BbsType type : ONE_PACKAGE_PER_FORMAT) {
        for (const auto& [key, sorted] : cases) {
            Board board(type, {list});
            board.addFile(1, "GAMES.ZIP", "12345678");
            board.addFile(1, "STACK.BZS", std::string(20, 's'));
            programConfig.defaultSort = key;
            for (int run = 1; run <= 2; ++run) {
                ASSERT_EQ(runProgram(board, {"/S"}), 0);
                EXPECT_EQ(board.list(1), sorted) << "Default Sort " << key << ", run " << run;
            }
        }
    }
}

}  // namespace
}  // namespace halvex::test
