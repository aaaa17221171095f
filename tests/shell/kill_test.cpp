// The board runs while Halvex works, and Halvex may be killed at any moment of its saves.
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <filesystem>
#include <map>
#include <set>

#include "areas/settings/config_layout.h"
#include "platform/files/new_file.h"
#include "platform/machine.h"
#include "support/faults.h"
#include "support/program.h"

namespace halvex::test {
namespace {

using namespace testing;

// Each line holds the name, blanks up to column 13, then the description; the checks below cut and
// pad at that column. The names differ across areas because descriptions are looked up by file
// name alone.
const std::vector<Lines> AREAS = {{"ONE.ZIP      first", "TWO.ZIP      second"},
                                  {"OLD.ZIP      old"},
                                  {"C.ZIP        third"},
                                  {"D.ZIP        4th"}};
constexpr int FIRST_NUMBERED_LIST = 2;  // area 1 keeps its list in its directory

constexpr size_t RECORD_SIZE = 126;
// The byte at this offset holds the path's length, and the path's text starts one byte after it.
constexpr size_t PATH_OFFSET = 32;

struct Lists {
    // One string per area, byte for byte, to compare with what stands on disk while renames are
    // under way.
    std::vector<std::string> lists;  // as written
    // File name to description, without the area: a file that was moved or copied must carry the
    // same text in its new list.
    std::map<std::string, std::string> descriptions;
};

// An area as the board finds it in FILES.RA: a list directory's FILES.<n> where there is one.
struct BoardArea {
    std::string directory;
    std::string list;
};

// Reads the area file straight from its bytes instead of through the program's own loader, and
// turns each DOS path into one relative to the board, so C:\FILES\A2 becomes FILES/A2/.
std::vector<BoardArea> areasAsTheBoardReadsThem(const Board& board) {
    const std::string records = board.read("BBS/FILES.RA");
    std::vector<BoardArea> areas;
    // The number counts skipped records too, since it is the record's position that names the
    // list: with record 1 empty, record 2 still looks for FILES.2.
    for (size_t at = 0, number = 1; at + RECORD_SIZE <= records.size(); at += RECORD_SIZE, ++number) {
        if (records[at] == 0) continue;
        std::string path =
            records.substr(at + PATH_OFFSET + 1, static_cast<size_t>(records[at + PATH_OFFSET]));
        path = path.substr(std::string_view("C:\\").size());
        std::ranges::replace(path, '\\', '/');
        if (!path.ends_with('/')) path += '/';
        const std::string numbered = "BBS/LISTS/FILES." + std::to_string(number);
        areas.push_back({path, board.exists(numbered) ? numbered : path + "FILES.BBS"});
    }
    return areas;
}

// While the area file and the lists are renamed, one after the other, an area may show the list of the area
// that takes its place; each list is whole all the while, and this lasts as long as the renames.
bool renamesUnderWay(const Board& board) {
    return std::ranges::any_of(board.names("BBS"),
                               [](const std::string& name) { return name.ends_with("-commit"); });
}

// Whatever the kill interrupted, each area has a whole list, and each file in its directory has its own
// description in that list.
void expectWhatTheBoardFinds(const Board& board, const Lists& before, const std::string& where) {
    const std::vector<BoardArea> areas = areasAsTheBoardReadsThem(board);
    // Of the four areas the area save deletes one, so three is the least that may be left.
    EXPECT_THAT(areas, SizeIs(Ge(3))) << where;
    EXPECT_EQ(board.read("HALVEX/HALVEX.CFG").size(), CONFIG_SIZE) << where;
    for (const BoardArea& area : areas) {
        ASSERT_TRUE(board.exists(area.list)) << area.list << ' ' << where;
        const Lines list = board.lines(area.list);
        if (renamesUnderWay(board)) {
            // Which area shows which list is open at this moment, so it is enough that the list
            // equals one of the old ones to the byte; matching descriptions to the directory has
            // to wait until the renames are done.
            EXPECT_THAT(before.lists, Contains(board.read(area.list))) << area.list << ' ' << where;
            continue;
        }
        for (const std::string& file : board.names(area.directory)) {
            // The list itself and dot files, such as drafts and locks, have no description.
            if (file == "FILES.BBS" || file.starts_with('.')) continue;
            // Pads the name to the description's column: ONE.ZIP has 7 characters, so 6 blanks
            // follow and then "first". A file that was not on the board at the start makes at()
            // throw, which fails the test.
            EXPECT_THAT(list, Contains(StartsWith(file + std::string(13 - file.size(), ' ') +
                                                  before.descriptions.at(file))))
                << file << " in " << area.directory << ' ' << where;
        }
    }
}

Lines leftovers(const Board& board) {
    Lines found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(board.host().parent_path())) {
        if (entry.path().filename().string().starts_with(".halvex")) found.push_back(entry.path().string());
    }
    return found;
}

// `done` tells whether the work, unhindered, did what it was for, given the names of what the kills left.
using Done = std::function<bool(const Board&, const std::set<std::string>&)>;
// Kills the work at step 0, 1, 2 and so on, each time on a fresh board, until a step number lies
// past the end of the work and it runs through. The board must be whole right after the kill, and
// again after /K and /O, which must also clear away what was left.
void expectNothingLostAfterAKillAtEachStep(BbsType type, const char* what,
                                           const std::function<void(Board&)>& work, const Done& done) {
    std::set<std::string> leftBehind;
    for (int step = 0;; ++step) {
        Board board(type, AREAS, 25, FIRST_NUMBERED_LIST);
        // The AutoHurl case needs this rule: /H:1 then moves the two files of area 1 to area 2.
        programConfig.autoHurlRules[0] = {"*.ZIP", 2};
        Lists before;
        for (int area = 1; const Lines& list : AREAS) {
            before.lists.push_back(board.read(board.listPath(area++)));
            for (const std::string& line : list)
                before.descriptions[line.substr(0, line.find(' '))] = line.substr(13);
        }
        const bool reached = killAt(step, [&] { work(board); });
        const std::string where = std::string(what) + " killed at step " + std::to_string(step);
        expectWhatTheBoardFinds(board, before, where);
        // Gathered over all steps, because a given draft exists only between certain steps; this
        // has to come before /K and /O remove it.
        for (const std::string& path : leftovers(board))
            leftBehind.insert(std::filesystem::path(path).filename());
        runProgram(board, {"/K"});
        runProgram(board, {"/O"});
        EXPECT_THAT(leftovers(board), IsEmpty()) << where;
        expectWhatTheBoardFinds(board, before, where + ", then /K and /O");
        // True means that the kill struck, so a later step is still to be tried; false means that
        // the work finished, and only then can its result be judged.
        if (reached) continue;
        EXPECT_TRUE(done(board, leftBehind)) << what;
        // Guards against a loop that proves nothing: had the work finished before any kill struck,
        // the first pass would end it at step 0.
        EXPECT_GT(step, 3) << what;
        break;
    }
}

TEST(Killed, AtAnyStepOfAnAreaSaveLeavesEveryAreaAWholeList) {
    for (const BbsType type : {BBS_RA_111, BBS_PROBOARD}) {
        expectNothingLostAfterAKillAtEachStep(
            type, "area save", [](Board& board) { runMenuItem(board, 0, 1, "<Del><F10><Esc>"); },
            [](const Board& board, const auto&) {
                // With area 1 deleted, the first record in use is that of the former area 2.
                return areasAsTheBoardReadsThem(board).front().directory == "FILES/A2/";
            });
    }
}

TEST(Killed, AtAnyStepOfASettingsSaveLeavesTheSettingsWhole) {
    expectNothingLostAfterAKillAtEachStep(
        BBS_RA_111, "settings save", [](Board& board) { runMenuItem(board, 4, 1, "<F10>"); },
        [](const Board&, const auto& left) { return left.contains(".halvex-new-HALVEX.CFG"); });
}

TEST(Killed, AtAnyStepOfHurlCopyOrAutoHurlLeavesEveryFileDescribed) {
    // Builds the final check from what area 1 should still hold: nothing after a move, both files
    // after a copy. Area 2 holds all three files either way. The list is captured by value because
    // the returned check outlives the parameter.
    const auto arrived = [](Lines inSource) {
        return [inSource](const Board& board, const auto&) {
            return board.files(1) == inSource && board.files(2) == Lines{"OLD.ZIP", "ONE.ZIP", "TWO.ZIP"};
        };
    };
    const std::tuple<const char*, std::string, Lines> runs[] = {
        {"Hurl", "<F5>", {}},
        {"Copy", "<F6>", {"ONE.ZIP", "TWO.ZIP"}},
    };
    for (const auto& [name, key, inSource] : runs) {
        expectNothingLostAfterAKillAtEachStep(
            BBS_RA_111, name,
            [&](Board& board) {
                runMenuItem(board, 0, 0, "<Enter><F2><F2>" + key + pickKeys(2) + "<Enter> <Alt-X><Esc>");
            },
            arrived(inSource));
    }
    expectNothingLostAfterAKillAtEachStep(
        BBS_RA_111, "AutoHurl", [](Board& board) { runProgram(board, {"/H:1"}); }, arrived({}));
}

TEST(Killed, AtAnyStepOfASortUnderPcboardLeavesNothingAfterTheNextStart) {
    // The same stepping as above, but only leftovers are checked, after a single /K;
    // expectWhatTheBoardFinds reads FILES.RA and FILES.BBS.
    for (int step = 0;; ++step) {
        Board board(BBS_PCB_150,
                    {{"TWO.ZIP      b", "ONE.ZIP      a"}, {"B.ZIP        b", "A.ZIP        a"}});
        const bool reached = killAt(step, [&] { runProgram(board, {"/S"}); });
        runProgram(board, {"/K"});
        EXPECT_THAT(leftovers(board), IsEmpty()) << "killed at step " << step;
        if (!reached) break;
    }
}

TEST(Killed, TheNextStartTouchesNothingOfARunStillGoing) {
    Board board(BBS_RA_111, AREAS);
    std::array<int, 2> ready{};
    ASSERT_EQ(pipe(ready.data()), 0);
    // The child stands for a second run that is caught with a draft open. It signals once the
    // draft exists and then sleeps, so the draft's destructor does not run.
    const pid_t other = fork();
    if (other == 0) {
        platform::startUp(board.host("HALVEX/halvex").string());
        platform::NewFile draft("C:\\FILES\\A1\\NOTES.TXT");
        std::ignore = write(ready[1], "!", 1);
        pause();
        _exit(0);
    }
    char signal = 0;
    ASSERT_EQ(read(ready[0], &signal, 1), 1);
    runProgram(board, {"/O"});
    // Taken while the child still lives but judged after it is killed, so a failed expectation
    // cannot leave it behind.
    const Lines left = leftovers(board);
    kill(other, SIGKILL);
    // Reaps the child, so that its process id is gone before the next run starts.
    waitpid(other, nullptr, 0);
    // Exactly the child's draft and one run record: the /O run in between has left nothing of its
    // own.
    EXPECT_THAT(left,
                UnorderedElementsAre(EndsWith("FILES/A1/.halvex-new-NOTES.TXT"), HasSubstr("/.halvex-run-")));
    // The same two files now belong to a dead run, and the next start removes them.
    runProgram(board, {"/O"});
    EXPECT_THAT(leftovers(board), IsEmpty());
}

}  // namespace
}  // namespace halvex::test
