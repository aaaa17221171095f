// A list that another run holds, that changes on disk while it is worked on, or that cannot be read.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/files/change_lock.h"
#include "support/faults.h"
#include "support/program.h"

namespace halvex::test {
namespace {

using namespace testing;
using namespace std::chrono_literals;

using HeldList = EachFormat;
INSTANTIATE_TEST_SUITE_P(, HeldList, ValuesIn(ONE_PACKAGE_PER_FORMAT), nameOfPackage);

// Holds a list's lock as another run would, naming its process.
class OtherRun {
public:
    OtherRun(const Board& board, int area, const std::string& process) {
        const std::filesystem::path list = board.host(board.listPath(area));
        const std::string lock = (list.parent_path() / (".halvex-lock-" + list.filename().string())).string();
        file_ = open(lock.c_str(), O_RDWR | O_CREAT, 0666);
        EXPECT_EQ(flock(file_, LOCK_EX | LOCK_NB), 0);
        EXPECT_EQ(::write(file_, process.data(), process.size()), static_cast<ssize_t>(process.size()));
        platform::setChangeLockPatience(0ms);
    }
    ~OtherRun() {
        close(file_);
        platform::setChangeLockPatience(10s);
    }

private:
    int file_ = -1;
};

TEST_P(HeldList, IsLeftAsItIsAndTheRunThatHoldsItIsNamed) {
    Board board(GetParam(), {{"ONE.ZIP      a"}, {"TWO.ZIP      b"}});
    board.addFile(1, "NEW1.TXT", "");
    board.addFile(2, "NEW2.TXT", "");
    const std::string before = board.read(board.listPath(1));
    {
        const OtherRun other(board, 1, "4242");
        EXPECT_EQ(runProgram(board, {"/O"}), 1);
    }
    EXPECT_EQ(board.read(board.listPath(1)), before);
    EXPECT_THAT(board.list(2), Contains(StartsWith("NEW2.TXT")));
    const std::string list = programConfig.bbsType == BBS_RA_200 ? "BBS\\FDB\\HDR\\FDB1.HDR"
                             : programConfig.isPcboard()         ? "BBS\\MAIN\\DIR1"
                                                                 : "FILES\\A1\\FILES.BBS";
    EXPECT_THAT(board.messages, ElementsAre("Cannot write C:\\" + list +
                                            " (Halvex run 4242 is changing it); the old list is kept"));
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

}  // namespace
}  // namespace halvex::test
