// AutoHurl moves a file and its description between two lists, which no single replacement covers. After a
// kill the next start finishes what had begun, so that the sysop's next run finds each file described once.
#include <array>
#include <filesystem>

#include "areas/packages/fdb_files.h"
#include "areas/packages/files_ra.h"
#include "support/faults.h"
#include "support/program.h"

namespace halvex::test {
namespace {

using namespace testing;

const std::vector<Lines> AREAS = {{"ONE.ZIP      first", "NOTE.TXT     stays", "TWO.ZIP      second"},
                                  {"OLD.ZIP      old"}};

std::string firstWord(const std::string& line) {
    return line.substr(0, line.find(' '));
}

// Each file of the board described once, in the list of the directory that holds it, with its own words.
// The list of the directory of area n is that of area `listOf[n - 1]`, where the areas have moved.
void expectEachFileDescribedOnceWhereItLies(const Board& board, const std::string& where,
                                            const std::vector<int>& listOf = {1, 2}) {
    const int areaCount = static_cast<int>(listOf.size());
    std::map<std::string, std::vector<int>> describedIn;
    for (int area = 1; area <= areaCount; ++area) {
        const int list = listOf.at(area - 1);
        if (!board.exists(board.listPath(list))) continue;
        for (const std::string& line : board.joinedList(list)) {
            if (!line.empty() && !line.starts_with(' ')) describedIn[firstWord(line)].push_back(area);
        }
    }
    for (int area = 1; area <= areaCount; ++area) {
        if (!board.exists(Board::directory(area))) continue;
        for (const std::string& file : board.files(area)) {
            if (file.starts_with('.') || file.starts_with("DIR")) continue;
            EXPECT_THAT(describedIn[file], ElementsAre(area)) << file << ' ' << where;
        }
    }
    for (const auto& [file, areas] : describedIn) {
        EXPECT_TRUE(std::ranges::any_of(
            areas, [&](int area) { return board.exists(Board::directory(area) + '/' + file); }))
            << file << " is described but lies nowhere, " << where;
    }
}

TEST(Killed, AtAnyStepOfAnAutoHurlLeavesTheNextRunEachFileDescribedOnceWhereItLies) {
    for (const BbsType type : {BBS_PCB_150, BBS_MAX_200, BBS_PROBOARD, BBS_RA_200}) {
        for (int step = 0;; ++step) {
            Board board(type, AREAS);
            programConfig.autoHurlRules[0] = {"*.ZIP", 2};
            const std::string where = nameOfPackage({type, 0}) + ", killed at step " + std::to_string(step);
            const bool reached = killAt(step, [&] { runProgram(board, {"/H:1"}); });
            EXPECT_EQ(runProgram(board, {"/H:1"}), 0) << where;
            expectEachFileDescribedOnceWhereItLies(board, where);
            EXPECT_EQ(board.files(2), (Lines{"OLD.ZIP", "ONE.ZIP", "TWO.ZIP"})) << where;
            if (!reached) break;
        }
    }
}

// Area 2 goes in front of area 1, saved by a run that was going already when AutoHurl was killed, so that no
// start comes between to finish the move first. The areas' numbered lists trade numbers.
void putArea2First() {
    ASSERT_TRUE(loadFileAreas(AreaLoad::FOR_EDITING));
    for (FileArea& area : fileAreaList) area.numberBeforeEdit = area.name.empty() ? 0 : area.number;
    fileAreaList.insertBefore(*fileAreaList.head(), fileAreaList.extract(*fileAreaList.at(1)));
    platform::ReplacementGroup followers;
    renumberFdbFiles(fileAreaList, followers);
    renumberListFiles(fileAreaList, followers);
    ASSERT_TRUE(saveFileAreas(std::move(followers)));
}

TEST(Killed, AutoHurlIsFinishedInTheListsOfItsAreasWhereTheyHaveTradedNumbersSince) {
    for (const BbsType type : {BBS_RA_111, BBS_RA_200}) {
        for (int step = 0;; ++step) {
            Board board(type, AREAS, 25, 1);
            programConfig.autoHurlRules[0] = {"*.ZIP", 2};
            const std::string where = nameOfPackage({type, 0}) + ", killed at step " + std::to_string(step);
            const bool reached = killAt(step, [&] { runProgram(board, {"/H:1"}); });
            putArea2First();
            EXPECT_EQ(runProgram(board, {"/K"}), 0) << where;
            expectEachFileDescribedOnceWhereItLies(board, where, {2, 1});
            if (!reached) break;
        }
    }
}

TEST(AutoHurl, MovesNothingThatItCannotWriteDown) {
    Board board(BBS_PCB_150, AREAS);
    programConfig.autoHurlRules[0] = {"*.ZIP", 2};
    const Lines before = board.list(1);
    host.faultOnFile = [](const std::string& call, const std::string& path) {
        return call == "open" && path.find("/.halvex-note-") != std::string::npos ? ENOSPC : 0;
    };
    const int exitCode = runProgram(board, {"/H:1"});
    host.faultOnFile = nullptr;
    EXPECT_EQ(exitCode, 1);
    EXPECT_THAT(board.messages,
                Contains("Cannot note the move of ONE.ZIP in C:\\HALVEX\\ (No space left on device)"));
    EXPECT_EQ(board.files(2), Lines{"OLD.ZIP"});
    EXPECT_EQ(board.list(1), before);
}

// The run stops where a move cannot be written down; the files that went before leave the source's list.
TEST(AutoHurl, StoppedHalfWayDescribesTheFilesThatWentOnlyWhereTheyLie) {
    Board board(BBS_RA_111, AREAS);
    programConfig.autoHurlRules[0] = {"*.ZIP", 2};
    int noteWrites = 0;
    host.faultOnFile = [&](const std::string& call, const std::string& path) {
        return call == "write" && path.find("/.halvex-note-") != std::string::npos && ++noteWrites == 2
                   ? ENOSPC
                   : 0;
    };
    const int exitCode = runProgram(board, {"/H:1"});
    host.faultOnFile = nullptr;
    EXPECT_EQ(exitCode, 1);
    EXPECT_THAT(board.messages,
                Contains("Cannot note the move of TWO.ZIP in C:\\HALVEX\\ (No space left on device)"));
    EXPECT_THAT(board.list(1), ElementsAre("NOTE.TXT     stays", "TWO.ZIP      second"));
    EXPECT_THAT(board.list(2), ElementsAre("OLD.ZIP      old", "ONE.ZIP      first"));
    expectEachFileDescribedOnceWhereItLies(board, "after the stop");
}

// The board writes its lists while the run works: what it wrote stays, and the files move all the same.
TEST(AutoHurl, ReadsAListChangedOnDiskAgainAndDoesItsWorkOnWhatIsThere) {
    Board board(BBS_RA_111, AREAS);
    programConfig.autoHurlRules[0] = {"*.ZIP", 2};
    board.addFile(1, "NEW.TXT", "new");
    board.addFile(2, "BOARD.TXT", "board");
    bool written = false;
    host.faultOnFile = [&](const std::string& call, const std::string& path) {
        // As the first move is noted: after the lists were read, before they are written.
        if (call == "open" && path.find("/.halvex-note-") != std::string::npos &&
            !std::exchange(written, true)) {
            for (const auto& [area, line] :
                 {std::pair{1, "NEW.TXT      new upload"}, {2, "BOARD.TXT    board's"}})
                board.write(board.listPath(area), board.read(board.listPath(area)) + line + "\r\n");
        }
        return 0;
    };
    const int exitCode = runProgram(board, {"/H:1"});
    host.faultOnFile = nullptr;
    ASSERT_TRUE(written);
    EXPECT_EQ(exitCode, 0) << ::testing::PrintToString(board.messages);
    EXPECT_THAT(board.list(1), ElementsAre("NOTE.TXT     stays", "NEW.TXT      new upload"));
    EXPECT_THAT(board.list(2), ElementsAre("OLD.ZIP      old", "ONE.ZIP      first", "TWO.ZIP      second",
                                           "BOARD.TXT    board's"));
    expectEachFileDescribedOnceWhereItLies(board, "after the board's writes");
}

// The target's list is written ahead of each file, and no other run may have it until the file is there: such
// a run would find a description of a file that is not there, and Delete Missing would drop it.
TEST(AutoHurl, KeepsTheTargetsListFromOtherRunsUntilTheFileIsThere) {
    for (const BbsType type : {BBS_RA_111, BBS_PCB_150}) {
        Board board(type, AREAS);
        programConfig.autoHurlRules[0] = {"*.ZIP", 2};
        const std::filesystem::path target = board.host(board.listPath(2));
        const std::filesystem::path lock =
            target.parent_path() / (".halvex-lock-" + target.filename().string());
        std::vector<std::string> moved;
        host.faultOnFile = [&](const std::string& call, const std::string& path) {
            if (call == "rename" && path.ends_with(".ZIP") && path.find("/FILES/A1/") != std::string::npos &&
                std::filesystem::exists(lock))
                moved.push_back(path.substr(path.rfind('/') + 1));
            return 0;
        };
        const int exitCode = runProgram(board, {"/H:1"});
        host.faultOnFile = nullptr;
        const std::string package = nameOfPackage({type, 0});
        EXPECT_EQ(exitCode, 0) << package;
        EXPECT_THAT(moved, ElementsAre("ONE.ZIP", "TWO.ZIP")) << package << ": moved with the lock let go";
        EXPECT_FALSE(std::filesystem::exists(lock)) << package;
        expectEachFileDescribedOnceWhereItLies(board, package);
    }
}

// A stop half way leaves no file described where it is not, and a rule that cannot act leaves the others to.
TEST(AutoHurl, ToAMissingDirectoryLeavesTheOtherFilesToTheirRules) {
    for (const BbsType type : {BBS_RA_111, BBS_PCB_150}) {
        Board board(type, {{"LAKE.GIF     lake", "PUZZLE12.ZIP puzzles", "LETTER.TXT   letter"},
                           {"HARBOUR.GIF  harbour"},
                           {},
                           {"RULES.TXT    rules"}});
        programConfig.autoHurlRules[0] = {"*.GIF", 2};
        programConfig.autoHurlRules[1] = {"*.ZIP", 3};
        programConfig.autoHurlRules[2] = {"*.TXT", 4};
        board.shell("", "rm -r " + Board::directory(3));
        const std::string package = nameOfPackage({type, 0});
        EXPECT_EQ(runProgram(board, {"/H:1"}), 1) << package;
        EXPECT_THAT(board.messages, ElementsAre("Path C:\\FILES\\A3\\ does not exist",
                                                "Cannot hurl PUZZLE12.ZIP to C:\\FILES\\A3\\"))
            << package;
        EXPECT_THAT(board.list(1), ElementsAre("PUZZLE12.ZIP puzzles")) << package;
        EXPECT_THAT(board.list(2), ElementsAre("HARBOUR.GIF  harbour", "LAKE.GIF     lake")) << package;
        EXPECT_THAT(board.list(4), ElementsAre("RULES.TXT    rules", "LETTER.TXT   letter")) << package;
        expectEachFileDescribedOnceWhereItLies(board, package, {1, 2, 3, 4});
    }
}

}  // namespace
}  // namespace halvex::test
