// Areas moved in the area list take their numbered lists along. The board reads the lists while they trade
// numbers, and must find each of them whole at one of its numbers all the while.
#include <array>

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
constexpr std::array<size_t, AREA_COUNT> AREA_3_FIRST_ORDER = {2, 0, 1, 3};  // where each number's list was

// The numbered files that the board reads, by kind and number; RemoteAccess 2.00 has three kinds.
std::vector<std::string> numberedLists(const Board& board) {
    std::vector<std::string> lists;
    const bool isDatabase = programConfig.bbsType == BBS_RA_200;
    for (const char* kind : {"HDR", "TXT", "IDX"}) {
        for (int number = 1; number <= AREA_COUNT; ++number) {
            const std::string path =
                isDatabase ? "BBS/FDB/" + std::string(kind) + "/FDB" + std::to_string(number) + '.' + kind
                           : "BBS/LISTS/FILES." + std::to_string(number);
            lists.push_back(board.exists(path) ? board.read(path) : "none");
        }
        if (!isDatabase) break;
    }
    return lists;
}

// Each kind's files in the order of areas 3, 1, 2 and 4.
std::vector<std::string> area3First(const std::vector<std::string>& lists) {
    std::vector<std::string> moved;
    for (size_t kind = 0; kind < lists.size(); kind += AREA_COUNT) {
        for (const size_t from : AREA_3_FIRST_ORDER) moved.push_back(lists[kind + from]);
    }
    return moved;
}

TEST(RenumberedLists, StandWholeAtANumberAtEveryStepOfTheirExchange) {
    for (const BbsType type : {BBS_RA_111, BBS_PROBOARD, BBS_RA_200}) {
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
            EXPECT_THAT(after, AnyOf(before, area3First(before))) << where;
            if (reached) continue;
            EXPECT_EQ(after, area3First(before)) << where;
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
    EXPECT_EQ(numberedLists(board), area3First(before));
}

}  // namespace
}  // namespace halvex::test
