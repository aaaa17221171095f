// Areas moved in the area list take their numbered lists along. The board reads the lists while they trade
// numbers, and must find each of them whole at one of its numbers all the while.
#include "support/faults.h"
#include "support/program.h"

namespace halvex::test {
namespace {

using namespace testing;

const std::vector<Lines> AREAS = {
    {"ONE.ZIP      first"}, {"TWO.ZIP      second"}, {"C.ZIP        third"}, {"D.ZIP        4th"}};
constexpr int AREA_COUNT = 4;

// Area 3 goes in front of area 1: lists 3, 1 and 2 pass their numbers round.
constexpr const char* AREA_3_FIRST = "<Down><Down><F2><PgUp><F4><F10><Esc>";

std::vector<std::string> numberedLists(const Board& board) {
    std::vector<std::string> lists;
    for (int number = 1; number <= AREA_COUNT; ++number) {
        const std::string path = "BBS/LISTS/FILES." + std::to_string(number);
        lists.push_back(board.exists(path) ? board.read(path) : "none");
    }
    return lists;
}

TEST(RenumberedLists, StandWholeAtANumberAtEveryStepOfTheirExchange) {
    for (const BbsType type : {BBS_RA_111, BBS_PROBOARD}) {
        for (int step = 0;; ++step) {
            Board board(type, AREAS, 25, 1);
            const std::vector<std::string> before = numberedLists(board);
            const bool reached = killAt(step, [&] { runMenuItem(board, 0, 1, AREA_3_FIRST); });
            const std::string where = nameOfPackage({type, 0}) + ", killed at step " + std::to_string(step);
            // Before any start has cleared up: what the board finds at the numbers it reads.
            const std::vector<std::string> found = numberedLists(board);
            for (const std::string& list : before) EXPECT_THAT(found, Contains(list)) << where;

            runProgram(board, {"/K"});
            const std::vector<std::string> after = numberedLists(board);
            EXPECT_THAT(after, AnyOf(before, ElementsAre(before[2], before[0], before[1], before[3])))
                << where;
            if (reached) continue;
            EXPECT_EQ(after, (std::vector{before[2], before[0], before[1], before[3]})) << where;
            EXPECT_GT(step, 5) << where;
            break;
        }
    }
}

TEST(RenumberedLists, TradeNumbersByRenamesWhereTheFileSystemCannotExchange) {
    Board board(BBS_RA_111, AREAS, 25, 1);
    const std::vector<std::string> before = numberedLists(board);
    int refused = 0;
    host.faultOnFile = [&](const std::string& call, const std::string&) {
        return call == "renameat2" && ++refused ? EINVAL : 0;
    };
    runMenuItem(board, 0, 1, AREA_3_FIRST);
    host.faultOnFile = nullptr;
    EXPECT_GT(refused, 0);
    EXPECT_THAT(board.messages, IsEmpty());
    EXPECT_EQ(numberedLists(board), (std::vector{before[2], before[0], before[1], before[3]}));
}

}  // namespace
}  // namespace halvex::test
