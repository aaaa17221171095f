// A list that another run holds, that changes on disk while it is worked on, or that cannot be read.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <ctime>
#include <optional>
#include <tuple>

#include "platform/files/change_lock.h"
#include "platform/machine.h"
#include "support/faults.h"
#include "support/program.h"

namespace halvex::test {
namespace {

using namespace testing;
using namespace std::chrono_literals;

using HeldList = EachFormat;
INSTANTIATE_TEST_SUITE_P(, HeldList, ValuesIn(ONE_PACKAGE_PER_FORMAT), nameOfPackage);

std::string dosPathOf(const std::string& path) {
    std::string dos = "C:\\" + path;
    std::ranges::replace(dos, '/', '\\');
    return dos;
}

// Another run, in a process of its own, that holds a list's lock until it is stopped or killed.
class OtherRun {
public:
    OtherRun(const Board& board, int area) {
        std::array<int, 2> ready{};
        EXPECT_EQ(pipe(ready.data()), 0);
        process_ = fork();
        if (process_ == 0) {
            platform::startUp(board.host("HALVEX/halvex").string());
            const platform::ChangeLock lock(dosPathOf(board.listPath(area)));
            std::ignore = ::write(ready[1], lock.held() ? "!" : "?", 1);
            pause();
            _exit(0);
        }
        char held = 0;
        EXPECT_EQ(read(ready[0], &held, 1), 1);
        EXPECT_EQ(held, '!');
        for (const int end : ready) close(end);
    }
    ~OtherRun() { kill(); }

    // As a run is killed: its lock stays behind.
    void kill() {
        if (process_ <= 0) return;
        ::kill(process_, SIGKILL);
        waitpid(process_, nullptr, 0);
        process_ = 0;
    }
    int process() const { return process_; }

private:
    pid_t process_ = 0;
};

std::string listNameOf(BbsType type) {
    return type == BBS_RA_200                 ? "BBS\\FDB\\HDR\\FDB1.HDR"
           : familyOf(type) == BBS_FAMILY_PCB ? "BBS\\MAIN\\DIR1"
                                              : "FILES\\A1\\FILES.BBS";
}

// With advisory locks and without them, as on a share that has none: the lock file alone keeps the second
// run out.
TEST_P(HeldList, IsLeftAsItIsAndTheRunThatHoldsItIsNamed) {
    for (const std::optional<int> flockError : {std::optional<int>(), std::optional(ENOLCK)}) {
        Board board(GetParam(), {{"ONE.ZIP      a"}, {"TWO.ZIP      b"}});
        board.addFile(1, "NEW1.TXT", "");
        board.addFile(2, "NEW2.TXT", "");
        const std::string before = board.read(board.listPath(1));
        const OtherRun other(board, 1);
        platform::setChangeLockPatience(0ms);
        // The locks of the runs' own files, the list's lock and the run records.
        host.flockFault = [flockError](const std::string& path) {
            return path.find("/.halvex-lock-") != std::string::npos ||
                           path.find("/.halvex-run-") != std::string::npos
                       ? flockError.value_or(0)
                       : 0;
        };
        EXPECT_EQ(runProgram(board, {"/O"}), 1);
        host.flockFault = nullptr;
        platform::setChangeLockPatience(10s);
        EXPECT_EQ(board.read(board.listPath(1)), before);
        EXPECT_THAT(board.list(2), Contains(StartsWith("NEW2.TXT")));
        EXPECT_THAT(board.messages,
                    ElementsAre("Cannot write C:\\" + listNameOf(GetParam()) + " (Halvex run " +
                                std::to_string(other.process()) + " is changing it); the old list is kept"))
            << "advisory locks fail with " << flockError.value_or(0);
    }
}

// The lock of a run that was killed names a run that is gone: the next run takes it at once, and leaves none.
TEST_P(HeldList, ByARunThatWasKilledIsTakenAtOnce) {
    Board board(GetParam(), {{"ONE.ZIP      a"}});
    board.addFile(1, "NEW1.TXT", "");
    OtherRun other(board, 1);
    other.kill();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(runProgram(board, {"/O"}), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s) << "it waited for a run that is gone";
    EXPECT_THAT(board.list(1), Contains(StartsWith("NEW1.TXT")));
    EXPECT_THAT(board.messages, IsEmpty());
    for (const auto& entry : std::filesystem::recursive_directory_iterator(board.host())) {
        EXPECT_THAT(entry.path().filename().string(), Not(StartsWith(".halvex-lock-")));
    }
}

// A run that replaces the list holds the list itself while its new file, in the lock file, names nobody:
// the reader names the writer all the same.
TEST(ListBeingWritten, NamesItsWriterToAReader) {
    Board board(BBS_RA_111, {{"ONE.ZIP      a"}});
    std::array<int, 2> ready{};
    ASSERT_EQ(pipe(ready.data()), 0);
    const pid_t writer = fork();
    if (writer == 0) {
        const int list = open(board.host(board.listPath(1)).c_str(), O_WRONLY);
        std::ignore = ::write(ready[1], flock(list, LOCK_EX) == 0 ? "!" : "?", 1);
        pause();
        _exit(0);
    }
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    DescList list;
    const Load loaded = loadDescList(list, LOAD_FOR_EDITING, Board::area(1));
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
    for (const int end : ready) close(end);
    EXPECT_EQ(held, '!');
    EXPECT_EQ(loaded, Load::FAILED);
    EXPECT_THAT(board.messages, ElementsAre("Cannot open C:\\FILES\\A1\\FILES.BBS (Halvex run " +
                                            std::to_string(writer) + " is changing it), please check!"));
}

// A lock that cannot be made keeps nobody out, so the list is not changed: the run says why and exits 1.
TEST(ListLock, ThatCannotBeMadeLeavesTheListAsItIs) {
    const std::pair<int, std::string> cases[] = {
        {ENOLCK, "its file system cannot lock it"},
        {EINVAL, "its file system cannot lock it"},
        {EACCES, "cannot lock it: Permission denied"},
        {ENOSPC, "cannot lock it: No space left on device"},
    };
    for (const auto& [error, why] : cases) {
        Board board(BBS_RA_111, {{"ZED.ZIP      last", "ABC.ZIP      first"}});
        const std::string before = board.read(board.listPath(1));
        host.faultOnFile = [error](const std::string& call, const std::string& path) {
            return call == "open" && path.ends_with("/.halvex-lock-FILES.BBS") ? error : 0;
        };
        EXPECT_EQ(runProgram(board, {"/S"}), 1) << why;
        host.faultOnFile = nullptr;
        EXPECT_EQ(board.read(board.listPath(1)), before) << why;
        EXPECT_THAT(board.messages,
                    ElementsAre("Cannot write C:\\FILES\\A1\\FILES.BBS (" + why + "); the old list is kept"));
    }
}

// A list saved twice under one lock: the first save's new list is the lock file, and with it the lock goes
// to the run that waits. The second save must neither write while that run holds the list, nor over what it
// wrote.
TEST(ListSavedTwice, WaitsForTheRunThatTookItBetweenAndSeesItsChange) {
    for (const BbsType type : {BBS_RA_111, BBS_PCB_150}) {
        Board board(type, {{"ONE.ZIP      first"}});
        const std::string path = board.listPath(1);
        // Signals: the other run may begin to wait; it holds the list; it may change the list and go.
        std::array<int, 2> begin{};
        std::array<int, 2> held{};
        std::array<int, 2> go{};
        for (std::array<int, 2>* signal : {&begin, &held, &go}) ASSERT_EQ(pipe(signal->data()), 0);
        // Made before this run holds anything, which a child would share.
        const pid_t other = fork();
        if (other == 0) {
            platform::startUp(board.host("HALVEX/halvex").string());
            char next = 0;
            std::ignore = read(begin[0], &next, 1);
            {
                const platform::ChangeLock waited(dosPathOf(path));
                std::ignore = ::write(held[1], waited.held() ? "!" : "?", 1);
                std::ignore = read(go[0], &next, 1);
                board.write(path, board.read(path) + "OTHER.ZIP    the other run's\r\n");
            }
            _exit(0);
        }
        const auto signal = [](const std::array<int, 2>& pipe) { std::ignore = ::write(pipe[1], "!", 1); };
        {
            const ListLock lock = lockListOf(Board::area(1));
            ASSERT_TRUE(lock.held());
            DescList list;
            ASSERT_EQ(loadDescList(list, LOAD_SCAN, Board::area(1)), Load::DONE);
            signal(begin);
            ASSERT_TRUE(list.lines.head()->setText("ONE.ZIP      once"));
            EXPECT_EQ(saveDescListIfUnchanged(list, SAVE_NO_ORPHANS), Saved::WRITTEN);
            char got = 0;
            EXPECT_EQ(read(held[0], &got, 1), 1);
            EXPECT_EQ(got, '!') << "the waiting run got the list";
            const std::string once = board.read(path);

            platform::setChangeLockPatience(100ms);
            ASSERT_TRUE(list.lines.head()->setText("ONE.ZIP      twice"));
            EXPECT_EQ(saveDescListIfUnchanged(list, SAVE_NO_ORPHANS), Saved::FAILED);
            EXPECT_EQ(board.read(path), once) << "written while the other run held it";
            signal(go);
            waitpid(other, nullptr, 0);
            // The other run changed the list meanwhile: that is seen, and kept.
            EXPECT_EQ(saveDescListIfUnchanged(list, SAVE_NO_ORPHANS), Saved::CHANGED_ON_DISK);
            platform::setChangeLockPatience(10s);
            EXPECT_EQ(board.read(path), once + "OTHER.ZIP    the other run's\r\n");
        }
        for (const std::array<int, 2>* pipe : {&begin, &held, &go}) {
            for (const int end : *pipe) close(end);
        }
        EXPECT_THAT(board.messages,
                    ElementsAre("Cannot write C:\\" + listNameOf(type) + " (Halvex run " +
                                std::to_string(other) + " is changing it); the old list is kept"));
        EXPECT_FALSE(std::filesystem::exists(board.host(path).parent_path() /
                                             (".halvex-lock-" + board.host(path).filename().string())));
    }
}

TEST(UnreadableList, IsNamedWithTheSystemsReason) {
    const std::pair<int, const char*> cases[] = {{0, "Is a directory"}, {EIO, "Input/output error"}};
    for (const auto& [error, reason] : cases) {
        Board board(BBS_RA_111, {{"ONE.ZIP      a"}});
        if (error == 0) {
            std::filesystem::remove(board.host(board.listPath(1)));
            board.makeDirectory(board.listPath(1));
        }
        DescList list;
        host.fault = [error](const std::string& call) { return call == "read" ? error : 0; };
        EXPECT_EQ(loadDescList(list, LOAD_FOR_EDITING, Board::area(1)), Load::FAILED);
        host.fault = nullptr;
        EXPECT_THAT(board.messages, ElementsAre(std::string("Cannot open C:\\FILES\\A1\\FILES.BBS (") +
                                                reason + "), please check!"));
    }
}

// An upload lands in the list while Sort works on it: the run reads the list again, sorts what is there, and
// keeps the upload.
TEST(ChangedOnDisk, ABatchRunReadsTheListAgainAndDoesItsWorkOnWhatIsThere) {
    Board board(BBS_RA_111, {{"ZED.ZIP      last", "ABC.ZIP      first"}});
    for (const char* name : {"ZED.ZIP", "ABC.ZIP", "MID.ZIP"}) board.addFile(1, name, "x");
    int listings = 0;
    host.listing = [&](const std::string& path) {
        if (path.find("/FILES/A1") == std::string::npos || ++listings != 1) return;
        board.write(board.listPath(1), board.read(board.listPath(1)) + "MID.ZIP      uploaded\r\n");
    };
    EXPECT_EQ(runProgram(board, {"/S"}), 0);
    host.listing = nullptr;
    EXPECT_GE(listings, 2) << "the list was read and its directory scanned again";
    EXPECT_THAT(board.lines(board.listPath(1)),
                ElementsAre("ABC.ZIP      first", "MID.ZIP      uploaded", "ZED.ZIP      last"));
    EXPECT_THAT(board.messages, IsEmpty());
}

using ChangedList = EachFormat;
INSTANTIATE_TEST_SUITE_P(, ChangedList, ValuesIn(ONE_PACKAGE_PER_FORMAT), nameOfPackage);

// The board writes the list while the new list is on its way to the disk: the run sees that just before the
// new list would take its place, reads it again and sorts in the upload.
TEST_P(ChangedList, JustBeforeTheNewListTakesItsPlaceIsSeen) {
    Board board(GetParam(), {{"ZED.ZIP      last", "ABC.ZIP      first"}});
    board.addFile(1, "MID.ZIP", "MID.ZIP");
    bool uploaded = false;
    host.faultOnFile = [&](const std::string& call, const std::string& path) {
        const bool draft =
            path.find("/.halvex-") != std::string::npos && path.find("/.halvex-run-") == std::string::npos;
        if (call == "fsync" && draft && !uploaded) {
            uploaded = true;
            board.writer.writeBoard({{"Area 1",
                                      Board::directory(1),
                                      {"ZED.ZIP      last", "ABC.ZIP      first", "MID.ZIP      uploaded"}}});
        }
        return 0;
    };
    EXPECT_EQ(runProgram(board, {"/S"}), 0);
    host.faultOnFile = nullptr;
    EXPECT_TRUE(uploaded);
    EXPECT_THAT(board.joinedList(1),
                ElementsAre(StartsWith("ABC.ZIP"), StartsWith("MID.ZIP"), StartsWith("ZED.ZIP")));
    EXPECT_THAT(board.messages, IsEmpty());
}

// On a file system that stamps whole seconds, a change in the same second leaves the time as it was, and
// here the size too: the bytes tell.
TEST(ChangedOnDisk, WithinTheFileSystemsTimeStepIsToldByTheBytes) {
    Board board(BBS_RA_111, {{"ONE.ZIP      first"}});
    const std::string list = board.host(board.listPath(1));
    const auto stampWholeSecond = [&list] {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        const timespec times[] = {{0, UTIME_OMIT}, {now.tv_sec, 0}};
        return utimensat(AT_FDCWD, list.c_str(), times, 0) == 0 ? times[1] : timespec{};
    };
    const timespec stamp = stampWholeSecond();
    DescList read;
    ASSERT_EQ(loadDescList(read, LOAD_SCAN, Board::area(1)), Load::DONE);
    board.write(board.listPath(1), "ONE.ZIP      FIRST\r\n");
    const timespec times[] = {{0, UTIME_OMIT}, stamp};
    ASSERT_EQ(utimensat(AT_FDCWD, list.c_str(), times, 0), 0);

    EXPECT_EQ(saveDescListIfUnchanged(read, SAVE_NO_ORPHANS), Saved::CHANGED_ON_DISK);
    EXPECT_EQ(board.read(board.listPath(1)), "ONE.ZIP      FIRST\r\n");
}

}  // namespace
}  // namespace halvex::test
