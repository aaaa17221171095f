// Areas moved in the area list take their numbered lists along. The board reads the lists while they trade
// numbers, and must find each of them whole at one of its numbers all the while.
#include <algorithm>
#include <array>
#include <filesystem>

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

// Each list that stood at a number before stands whole at exactly one number now: none at two, and none
// only under a hidden name.
void expectEachAtOneNumber(const std::vector<std::string>& before, const std::vector<std::string>& found,
                           const std::string& where) {
    for (const std::string& list : before)
        EXPECT_EQ(std::ranges::count(found, list), 1) << where << ": " << list;
}

// The contents of the hidden files beside the numbered ones: what a group has set aside or is moving in.
std::vector<std::string> hiddenFiles(const Board& board) {
    std::vector<std::string> hidden;
    for (const char* directory : {"BBS/LISTS", "BBS/FDB/HDR", "BBS/FDB/TXT", "BBS/FDB/IDX"}) {
        if (!board.exists(directory)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(board.host(directory))) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(".halvex-") && entry.is_regular_file())
                hidden.push_back(board.read(std::string(directory) + '/' + name));
        }
    }
    return hidden;
}

// Where two names cannot be exchanged, lists that pass their numbers round in a ring do so by plain renames,
// and no rename can put a list at a number without taking that number from the list that stood there: for
// as long as that list waits for its own rename, it is only under the hidden name from which the journal
// moves it in, and the list that took its number stands at two. Never more than that one pair of each kind
// at a time, and never a list that is nowhere.
void expectNoListLost(const std::vector<std::string>& before, const std::vector<std::string>& found,
                      const std::vector<std::string>& hidden, const std::string& where) {
    for (size_t kind = 0; kind < before.size(); kind += AREA_COUNT) {
        int offTheirNumber = 0;
        for (size_t number = kind; number < kind + AREA_COUNT; ++number) {
            const std::string& list = before[number];
            const auto standing = std::ranges::count(found, list);
            if (standing == 0) {
                EXPECT_THAT(hidden, Contains(list)) << where << ": " << list << " is nowhere";
            }
            offTheirNumber += standing == 1 ? 0 : 1;
        }
        EXPECT_LE(offTheirNumber, 2) << where << ", kind " << kind / AREA_COUNT;
    }
}

// The board reads an area's HDR, TXT and IDX together. They may disagree only while they are renamed one
// right after the other: at the two numbers of one exchange, or the one number of a rename.
void expectDatabaseFilesAgree(const std::vector<std::string>& before, const std::vector<std::string>& found,
                              const std::string& where) {
    if (found.size() != 3 * AREA_COUNT) return;
    const auto filesAt = [](const std::vector<std::string>& lists, int number) {
        return std::array{lists[number], lists[AREA_COUNT + number], lists[2 * AREA_COUNT + number]};
    };
    std::vector<std::array<std::string, 3>> areas;
    for (int number = 0; number < AREA_COUNT; ++number) areas.push_back(filesAt(before, number));
    int disagreeing = 0;
    for (int number = 0; number < AREA_COUNT; ++number)
        disagreeing += std::ranges::count(areas, filesAt(found, number)) == 0 ? 1 : 0;
    EXPECT_LE(disagreeing, 2) << where;
}

// A file system that cannot exchange two names leaves the lists to plain renames.
void refuseExchanges() {
    host.faultOnFile = [](const std::string& call, const std::string&) {
        return call == "renameat2" ? EINVAL : 0;
    };
}

TEST(RenumberedLists, StandWholeAtExactlyOneNumberAtEveryStep) {
    for (const bool canExchange : {true, false}) {
        for (const BbsType type : {BBS_RA_111, BBS_PROBOARD, BBS_RA_200}) {
            for (int step = 0;; ++step) {
                Board board(type, AREAS, 25, 1);
                const std::vector<std::string> before = numberedLists(board);
                if (!canExchange) refuseExchanges();
                const bool reached = killAt(step, [&] { runMenuItem(board, 0, 1, AREA_3_FIRST); });
                host.faultOnFile = nullptr;
                const std::string where = nameOfPackage({type, 0}) +
                                          (canExchange ? "" : " without exchanges") + ", killed at step " +
                                          std::to_string(step);
                // Before any start has cleared up: what the board finds at the numbers it reads.
                const std::vector<std::string> found = numberedLists(board);
                expectDatabaseFilesAgree(before, found, where + ", before the next start");
                if (canExchange) {
                    expectEachAtOneNumber(before, found, where + ", before the next start");
                } else {
                    expectNoListLost(before, found, hiddenFiles(board), where + ", before the next start");
                }

                runProgram(board, {"/K"});
                const std::vector<std::string> after = numberedLists(board);
                expectEachAtOneNumber(before, after, where);
                EXPECT_THAT(after, AnyOf(before, area3First(before))) << where;
                if (reached) continue;
                EXPECT_EQ(after, area3First(before)) << where;
                EXPECT_GT(step, 5) << where;
                break;
            }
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
