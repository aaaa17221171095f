/*
 * Damages a board's area files or Halvex's own settings, runs batch operations on them and expects
 * a refusal: exit code 1, an exact message and no byte changed. Each case builds a Board,
 * overwrites one file with the result of a damage function, and takes a snapshot with boardBytes()
 * before the run to compare with one taken after it. The snapshot has to follow the damage, or the
 * damage itself would count as a change.
 */
#include <filesystem>
#include <map>

#include "support/program.h"

namespace halvex::test {
namespace {

using namespace testing;
using namespace std::string_literals;

// Every byte of the board's files and lists, by path.
std::map<std::string, std::string> boardBytes(const Board& board) {
    std::map<std::string, std::string> bytes;
    // The HALVEX directory is not part of the snapshot, so a test that cares about it must look
    // there itself. Keying by path means that a file added or removed shows up as well as one
    // rewritten, leftover temporary files included.
    for (const char* top : {"BBS", "FILES"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(board.host(top))) {
            if (entry.is_regular_file()) bytes[entry.path()] = board.read(entry.path());
        }
    }
    return bytes;
}

// Repeatable garbage: byte n is start + n * step, cut to 8 bits. The messages depend on these
// values. With step 7 and start 3, byte 95 is 668, which wraps to 156, the sort setting that the
// DIR.LST case reports.
std::string pattern(size_t size, unsigned step, unsigned start) {
    std::string bytes(size, '\0');
    for (size_t at = 0; at < size; ++at) bytes[at] = static_cast<char>(start + at * step);
    return bytes;
}

// One way to spoil one file. The damage function gets the file's valid bytes and returns what to
// write instead; as a plain function pointer it accepts only lambdas without captures. The message
// is compared whole.
struct Damage {
    BbsType type;
    const char* file;
    std::string (*damage)(const std::string& bytes);
    const char* message;
    size_t areas = 5;  // one where a single area's list is refused, so that there is no other to work on
};

TEST(DamagedAreaFiles, AreRefusedByNameWithWhatIsWrongAndChangeNothing) {
    // The sizes choose which check fails. For AREA.NDX, 100 bytes are seven 14-byte records and 2
    // bytes over, so the size is refused; 98 bytes are exactly seven, so the reader gets as far as
    // the offsets in them. An empty file is not always damage: AREA.DAT is reported as damaged,
    // but an empty AREA.NDX, FILES.RA or DIR.LST as holding no file areas.
    const Damage cases[] = {
        {BBS_MAX_200, "BBS/AREA.DAT", [](const std::string& bytes) { return pattern(bytes.size(), 7, 3); },
         "C:\\BBS\\AREA.DAT is damaged: none of the areas that C:\\BBS\\AREA.NDX names is an area record "
         "there; it is left as it is"},
        {BBS_MAX_200, "BBS/AREA.DAT", [](const std::string&) { return std::string(); },
         "C:\\BBS\\AREA.DAT is damaged: it is empty; it is left as it is"},
        {BBS_MAX_200, "BBS/AREA.NDX", [](const std::string&) { return pattern(100, 29, 0x41); },
         "C:\\BBS\\AREA.NDX is damaged: its 100 bytes are not a whole number of 14-byte records; it is "
         "left as it is"},
        {BBS_MAX_200, "BBS/AREA.NDX", [](const std::string&) { return pattern(98, 29, 0x41); },
         "C:\\BBS\\AREA.NDX is damaged: every area it names lies past the end of C:\\BBS\\AREA.DAT; it is "
         "left as it is"},
        {BBS_RA_200, "BBS/FILES.RA", [](const std::string& bytes) { return bytes.substr(0, 500); },
         "C:\\BBS\\FILES.RA is damaged: its 500 bytes are not a whole number of 168-byte records; it is "
         "left as it is"},
        {BBS_RA_200, "BBS/FILES.RA", [](const std::string&) { return std::string(); },
         "C:\\BBS\\FILES.RA holds no file areas"},
        // Area 2's name begins with a zero byte while its length byte says 6.
        {BBS_RA_200, "BBS/FILES.RA",
         [](const std::string& bytes) { return std::string(bytes).replace(168 + 5, 1, 1, '\0'); },
         "C:\\BBS\\FILES.RA is damaged: the name of record 2 holds a zero byte within its 6 characters; it "
         "is left as it is"},
        // Area 1's path with a zero byte among the 12 characters that its length byte counts.
        {BBS_RA_111, "BBS/FILES.RA",
         [](const std::string& bytes) { return std::string(bytes).replace(32 + 5, 1, 1, '\0'); },
         "C:\\BBS\\FILES.RA is damaged: the path of record 1 holds a zero byte within its 12 characters; it "
         "is left as it is"},
        {BBS_MAX_200, "BBS/AREA.NDX", [](const std::string&) { return std::string(); },
         "C:\\BBS\\AREA.NDX holds no file areas"},
        {BBS_PCB_150, "BBS/MAIN/DIR.LST", [](const std::string&) { return std::string(); },
         "C:\\BBS\\MAIN\\DIR.LST holds no file areas"},
        {BBS_RA_200, "BBS/FDB/HDR/FDB1.HDR", [](const std::string& bytes) { return bytes.substr(0, 1000); },
         "C:\\BBS\\FDB\\HDR\\FDB1.HDR is damaged: its 1000 bytes are not a whole number of 194-byte records; "
         "it is left as it is",
         1},
        {BBS_RA_200, "BBS/FDB/HDR/FDB1.HDR", [](const std::string&) { return pattern(200 * 1024, 11, 13); },
         "C:\\BBS\\FDB\\HDR\\FDB1.HDR is damaged: its 204800 bytes are not a whole number of 194-byte "
         "records; it is left as it is",
         1},
        {BBS_PCB_150, "BBS/MAIN/DIR.LST", [](const std::string& bytes) { return bytes.substr(0, 100); },
         "C:\\BBS\\MAIN\\DIR.LST is damaged: its 100 bytes are not a whole number of 96-byte records; it is "
         "left as it is"},
        {BBS_PCB_145, "BBS/MAIN/DIR.LST",
         [](const std::string& bytes) { return pattern(bytes.size(), 7, 3); },
         "C:\\BBS\\MAIN\\DIR.LST is damaged: record 1 has the sort setting 156, where 0 to 5 belong; it is "
         "left as it is"},
    };
    // Work for every switch: an orphan to add, a missing file to drop, lines to sort.
    const Lines list = {"B.ZIP        second", "A.ZIP        first",  "GONE.ZIP     missing",
                        "C.ZIP        third",  "D.ZIP        fourth", "E.ZIP        fifth"};
    for (const auto& [type, file, damage, message, areas] : cases) {
        for (const char* operation : {"/O", "/K", "/S"}) {
            // A new board for each switch, so that no operation sees what an earlier one left.
            Board board(type, std::vector<Lines>(areas, list));
            board.addFile(1, "ORPHAN.ZIP", "new");
            board.write(file, damage(board.read(file)));
            const auto before = boardBytes(board);
            EXPECT_EQ(runProgram(board, {operation}), 1) << file << operation;
            // Exactly one message: the run may neither report the same damage twice nor go on to
            // report other work.
            EXPECT_THAT(board.messages, ElementsAre(message)) << operation;
            // Compared inside EXPECT_TRUE so that a failure does not print the contents of every
            // file.
            EXPECT_TRUE(boardBytes(board) == before) << file << operation;
        }
    }
}

TEST(DamagedSettings, EndABatchRunThatChangesNothing) {
    // The expected versions follow from bytes 4 and 5, read as a 16-bit number with the low byte
    // first. Putting 0x47 in byte 4 gives 71. In pattern(100, 13, 5) these bytes are 57 and 70,
    // and 70 * 256 + 57 is 17977.
    const std::pair<std::string (*)(std::string), const char*> cases[] = {
        {[](std::string bytes) { return bytes.replace(4, 1, "\x47"); }, "its version is 71, where 7 belongs"},
        {[](std::string) { return std::string(); }, "it is empty"},
        {[](std::string) { return pattern(100, 13, 5); }, "its version is 17977, where 7 belongs"},
    };
    for (const auto& [damage, what] : cases) {
        Board board(BBS_RA_111, {{"ONE.ZIP      here", "GONE.ZIP     missing"}});
        board.addFile(1, "ORPHAN.ZIP", "new");
        // Valid settings are written first, so that the damage function has real bytes to alter.
        board.writer.writeSettings(programConfig);
        const std::string bytes = damage(board.read("HALVEX/HALVEX.CFG"));
        board.write("HALVEX/HALVEX.CFG", bytes);
        const auto before = boardBytes(board);
        // This state outlives a single run. It is cleared so that the areas and the failure flag
        // come from the runs below and not from setting up the board or from an earlier case.
        fileAreaList.clear();
        xmsHeap.release();
        runHasFailed = false;
        // All three operations use the same board, which works because none may change it. Their
        // messages add up, hence the three equal ones expected below.
        for (const char* operation : {"/K", "/O", "/L:1"})
            EXPECT_EQ(runHalvex({board.host("HALVEX/halvex"), operation}, Build::SOLID), 1) << what;
        EXPECT_EQ(board.read("HALVEX/HALVEX.CFG"), bytes);
        // No new settings, backup or temporary file may appear beside the damaged one.
        EXPECT_THAT(board.names("HALVEX"), ElementsAre("HALVEX.CFG"));
        EXPECT_TRUE(boardBytes(board) == before) << what;
        EXPECT_THAT(
            board.messages,
            AllOf(SizeIs(3), Each("Cannot read old config file C:\\HALVEX\\HALVEX.CFG ("s + what +
                                  "). It is left as it is; start Halvex without switches to create new "
                                  "settings")));
        // Leaves none of this board's areas in the shared list for the next case or test.
        fileAreaList.clear();
    }
}

}  // namespace
}  // namespace halvex::test
