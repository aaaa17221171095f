// An area's database is three files that the board reads together. Whatever the system refuses or a kill
// interrupts while they are replaced, the sysop is told, and the next start makes them agree again.
#include "support/faults.h"
#include "support/program.h"

namespace halvex::test {
namespace {

using namespace testing;

const std::vector<Lines> AREAS = {{"TWO.ZIP      second", "GONE.ZIP     missing", "ONE.ZIP      first"}};

struct Database {
    std::string headers, texts, index;
    bool operator==(const Database&) const = default;
};

void PrintTo(const Database& database, std::ostream* stream) {
    *stream << PrintToString(database.texts) << " with " << database.headers.size()
            << " bytes of headers and " << database.index.size() << " of index";
}

Database databaseOf(const Board& board) {
    return {board.read("BBS/FDB/HDR/FDB1.HDR"), board.read("BBS/FDB/TXT/FDB1.TXT"),
            board.read("BBS/FDB/IDX/FDB1.IDX")};
}

Lines hiddenFiles(const Board& board) {
    Lines found;
    for (const char* directory : {"BBS/FDB/HDR", "BBS/FDB/TXT", "BBS/FDB/IDX", "HALVEX"}) {
        for (const std::string& name : board.names(directory)) {
            if (name.starts_with('.')) found.push_back(std::string(directory) + '/' + name);
        }
    }
    return found;
}

// What the work gives when nothing stands in its way.
Database unhindered(const Lines& command) {
    Board board(BBS_RA_200, AREAS);
    EXPECT_EQ(runProgram(board, command), 0);
    return databaseOf(board);
}

TEST(DatabaseCommit, ThatCannotBeSettledEndsTheRunAndIsSettledWholeByTheNextStart) {
    // The first time the call meets the file: a journal read, the mark looked for, made and removed. Only
    // the last leaves no doubt: all is new, and the mark waits for the next start to clear it away.
    const std::tuple<const char*, const char*, bool> faults[] = {
        {"read", "HDR/.halvex-journal", true},
        {"read", "TXT/.halvex-journal", true},
        {"lstat", "-commit", true},
        {"open", "-commit", true},
        {"unlink", "-commit", false},
    };
    for (const Lines& command : {Lines{"/K"}, Lines{"/S"}}) {
        const Database after = unhindered(command);
        for (const auto& [call, file, endsTheRun] : faults) {
            const std::string where = command[0] + " with EIO at " + call + " of " + file;
            Board board(BBS_RA_200, AREAS);
            const Database before = databaseOf(board);
            ASSERT_NE(before, after);
            host.faultOnFile = [&, seen = false](const std::string& made, const std::string& path) mutable {
                if (seen || made != call || !path.ends_with(file)) return 0;
                seen = true;
                return EIO;
            };
            const int exitCode = runProgram(board, command);
            host.faultOnFile = nullptr;
            if (endsTheRun) {
                EXPECT_EQ(exitCode, 1) << where;
                EXPECT_THAT(
                    board.messages,
                    ElementsAre("Cannot finish writing C:\\BBS\\FDB\\HDR\\FDB1.HDR (Input/output error); "
                                "the next start of Halvex finishes or undoes it"))
                    << where;
            } else {
                // All is new; the mark is left over, as a hidden file that cannot be removed is.
                EXPECT_EQ(exitCode, 1) << where;
                EXPECT_THAT(
                    board.messages,
                    ElementsAre(AllOf(StartsWith("Cannot remove C:\\BBS\\FDB\\HDR\\.halvex-"),
                                      EndsWith("-commit (Input/output error); the next start of Halvex "
                                               "tries again"))))
                    << where;
                EXPECT_EQ(databaseOf(board), after) << where;
                EXPECT_THAT(hiddenFiles(board), Contains(HasSubstr("-commit"))) << where;
            }

            EXPECT_EQ(runProgram(board, {"/O"}), 0) << where;
            EXPECT_THAT(databaseOf(board), AnyOf(before, after)) << where;
            EXPECT_THAT(hiddenFiles(board), IsEmpty()) << where;
        }
    }
}

// Once the files are replaced, what the group made beside them is garbage that holds the old files' space.
// What the system would not remove is told, and stays for the next start, which says so if it cannot either.
TEST(DatabaseCommit, AHiddenFileThatCannotBeRemovedIsToldAndClearedByTheNextStart) {
    const Database after = unhindered({"/S"});
    // The unlinks of /S that fail: its 2nd, 3rd, 5th and 8th. /S makes one group in each directory, so
    // its journal stays too.
    const std::pair<const char*, bool> faults[] = {{"-old-FDB1.HDR", true},
                                                   {"HDR/.halvex-journal", true},
                                                   {"-old-FDB1.IDX", true},
                                                   {"-old-FDB1.TXT", true}};
    for (const auto& [file, stays] : faults) {
        Board board(BBS_RA_200, AREAS);
        const auto failing = [&](bool always) {
            host.faultOnFile = [&, always, seen = false](const std::string& call,
                                                         const std::string& path) mutable {
                const std::string named = std::filesystem::path(path).lexically_normal();
                if (call != "unlink" || !named.ends_with(file) || (seen && !always)) return 0;
                seen = true;
                return EIO;
            };
        };
        const auto told = AllOf(StartsWith("Cannot remove C:\\BBS\\FDB\\"),
                                HasSubstr(std::filesystem::path(file).filename().string()),
                                EndsWith(" (Input/output error); the next start of Halvex tries again"));
        failing(false);
        EXPECT_EQ(runProgram(board, {"/S"}), stays ? 1 : 0) << file;
        const Matcher<Lines> toldOnce = ElementsAre(told), leftThere = Contains(HasSubstr(file));
        EXPECT_THAT(board.messages, stays ? toldOnce : IsEmpty()) << file;
        EXPECT_EQ(databaseOf(board), after) << file;
        EXPECT_THAT(hiddenFiles(board), stays ? leftThere : Not(leftThere)) << file;

        // This run's own copies cannot be removed either.
        board.messages.clear();
        failing(true);
        EXPECT_EQ(runProgram(board, {"/O"}), 1) << file;
        host.faultOnFile = nullptr;
        // A journal that stays keeps its directory's files from being read, for nobody can tell whether its
        // group is under way; the run says so too, and does not take itself for another run.
        const auto cannotRead = Eq("Cannot open C:\\BBS\\FDB\\HDR\\FDB1.HDR (a change there that Halvex "
                                   "could not finish stands in the way), please check!");
        const bool journal = std::string_view(file).ends_with("journal");
        EXPECT_THAT(board.messages,
                    AllOf(Contains(told), Each(journal ? Matcher<std::string>(AnyOf(told, cannotRead))
                                                       : Matcher<std::string>(told))))
            << file;
        EXPECT_THAT(hiddenFiles(board), Contains(HasSubstr(file))) << file;

        EXPECT_EQ(runProgram(board, {"/O"}), 0) << file;
        EXPECT_EQ(databaseOf(board), after) << file;
        EXPECT_THAT(hiddenFiles(board), IsEmpty()) << file;
    }
}

TEST(DatabaseCommit, KilledAtAnyStepLeavesEachFileWholeAndTheNextStartMakesThemAgree) {
    const Database after = unhindered({"/K"});
    for (int step = 0;; ++step) {
        Board board(BBS_RA_200, AREAS);
        const Database before = databaseOf(board);
        const bool reached = killAt(step, [&] { runProgram(board, {"/K"}); });
        const std::string where = "killed at step " + std::to_string(step);
        // The board reads the three one after the other, and so may find them disagreeing while they are
        // renamed; but each of them is whole.
        const Database found = databaseOf(board);
        EXPECT_THAT(found.headers, AnyOf(before.headers, after.headers)) << where;
        EXPECT_THAT(found.texts, AnyOf(before.texts, after.texts)) << where;
        EXPECT_THAT(found.index, AnyOf(before.index, after.index)) << where;

        EXPECT_EQ(runProgram(board, {"/O"}), 0) << where;
        EXPECT_THAT(databaseOf(board), AnyOf(before, after)) << where;
        EXPECT_THAT(hiddenFiles(board), IsEmpty()) << where;
        if (!reached) {
            EXPECT_EQ(databaseOf(board), after);
            EXPECT_GT(step, 10);
            break;
        }
    }
}

TEST(RunRecord, ThatCannotBeMadeIsToldAndNothingIsWritten) {
    Board board(BBS_RA_200, AREAS);
    const Database before = databaseOf(board);
    host.faultOnFile = [](const std::string& call, const std::string& path) {
        return call == "open" && path.find("/.halvex-run-") != std::string::npos ? EROFS : 0;
    };
    const int exitCode = runProgram(board, {"/K"});
    host.faultOnFile = nullptr;
    EXPECT_EQ(exitCode, 1);
    EXPECT_THAT(board.printed,
                HasSubstr("Cannot make the run record in C:\\HALVEX\\ (Read-only file system); "
                          "Halvex changes no file without it.\n"));
    EXPECT_EQ(databaseOf(board), before);
    EXPECT_THAT(hiddenFiles(board), IsEmpty());
}

}  // namespace
}  // namespace halvex::test
