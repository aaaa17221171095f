// A batch operation that has done its work leaves nothing for a second run to do.
#include <sys/stat.h>

#include <tuple>
#include <vector>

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

using UnchangedBoard = EachFormat;
INSTANTIATE_TEST_SUITE_P(, UnchangedBoard, ValuesIn(ONE_PACKAGE_PER_FORMAT), nameOfPackage);

// Each file of the list, with the identity and time that a rewrite would change.
std::vector<std::tuple<std::string, ino_t, int64_t>> stampsOfList(const Board& board) {
    std::vector<std::string> paths = {board.listPath(1)};
    if (programConfig.bbsType == BBS_RA_200)
        paths.insert(paths.end(), {"BBS/FDB/TXT/FDB1.TXT", "BBS/FDB/IDX/FDB1.IDX"});
    std::vector<std::tuple<std::string, ino_t, int64_t>> stamps;
    for (const std::string& path : paths) {
        struct stat status {};
        EXPECT_EQ(stat(board.host(path).c_str(), &status), 0) << path;
        stamps.emplace_back(path, status.st_ino,
                            status.st_mtim.tv_sec * 1'000'000'000LL + status.st_mtim.tv_nsec);
    }
    return stamps;
}

// A second run finds the list as it would write it, and leaves its files alone: same inode, same time.
TEST_P(UnchangedBoard, KeepsEachListsFileAsItIs) {
    for (const char* option : {"/S", "/A", "/K"}) {
        Board board(GetParam(), {{"TWO.ZIP      b", "ONE.ZIP      a", "GONE.ZIP     c"}});
        programConfig.counterFormat = "[00]";
        ASSERT_EQ(runProgram(board, {option}), 0) << option;
        const auto once = stampsOfList(board);
        const std::string bytes = board.read(board.listPath(1));
        ASSERT_EQ(runProgram(board, {option}), 0) << option;
        EXPECT_EQ(stampsOfList(board), once) << option;
        EXPECT_EQ(board.read(board.listPath(1)), bytes) << option;
    }
}

}  // namespace
}  // namespace halvex::test
