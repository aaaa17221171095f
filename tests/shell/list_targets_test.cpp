// A list path may name any file: one typed in an area form, or read from the package's own files. Halvex
// writes a list only over a file that can be one, and says which area's path names which file.
#include <filesystem>

#include "support/program.h"

namespace halvex::test {
namespace {

using namespace testing;

const Lines AREA_1 = {"ONE.ZIP      first", "ANT.ZIP      second"};
const Lines AREA_2 = {"TWO.ZIP      uploaded by a caller"};

// Gives area 1 another list path in the package's own area file, as a sysop's typing might.
void pointListOfArea1At(Board& board, const std::string& listPath) {
    if (programConfig.isPcboard()) {
        std::string records = board.read("BBS/MAIN/DIR.LST");
        records.replace(0, 30, formatString("%-30s", listPath).view());
        board.write("BBS/MAIN/DIR.LST", records);
    } else {
        constexpr size_t LIST_FILE_AT = 638;
        constexpr size_t LIST_FILE_ROOM = 80;
        std::string records = board.read("BBS/AREA.DAT");
        std::string field = listPath;
        field.resize(LIST_FILE_ROOM, '\0');
        records.replace(LIST_FILE_AT, LIST_FILE_ROOM, field);
        board.write("BBS/AREA.DAT", records);
    }
}

struct NamedFile {
    BbsType type;
    std::string listPath;  // as area 1 names it
    std::string file;      // what it names, in the sandbox
    std::string shown;     // how the message names it
};

TEST(ListTargets, AListPathThatNamesAnotherFileLeavesItAsItWas) {
    const NamedFile cases[] = {
        {BBS_PCB_150, "C:\\BBS\\MAIN\\DIR.LST", "BBS/MAIN/DIR.LST", "C:\\BBS\\MAIN\\DIR.LST"},
        {BBS_PCB_150, "C:\\BBS\\PCBOARD.DAT", "BBS/PCBOARD.DAT", "C:\\BBS\\PCBOARD.DAT"},
        {BBS_PCB_150, "C:\\BBS\\MAIN\\CNAMES.@@@", "BBS/MAIN/CNAMES.@@@", "C:\\BBS\\MAIN\\CNAMES.@@@"},
        {BBS_PCB_150, "C:\\BBS\\CLUB\\DIR.LST", "BBS/CLUB/DIR.LST", "C:\\BBS\\CLUB\\DIR.LST"},
        // A caller's upload, spelled in another case.
        {BBS_PCB_150, "c:\\files\\a2\\two.zip", "FILES/A2/TWO.ZIP", "c:\\files\\a2\\two.zip"},
        {BBS_PCB_145, "C:\\HALVEX\\HALVEX.CFG", "HALVEX/HALVEX.CFG", "C:\\HALVEX\\HALVEX.CFG"},
        {BBS_MAX_200, "C:\\BBS\\AREA.DAT", "BBS/AREA.DAT", "C:\\BBS\\AREA.DAT"},
        {BBS_MAX_200, "C:\\BBS\\AREA.NDX", "BBS/AREA.NDX", "C:\\BBS\\AREA.NDX"},
        {BBS_MAX_200, "C:\\BBS\\MAX.PRM", "BBS/MAX.PRM", "C:\\BBS\\MAX.PRM"},
    };
    for (const NamedFile& named : cases) {
        Board board(named.type, {AREA_1, AREA_2});
        pointListOfArea1At(board, named.listPath);
        board.writer.writeSettings(programConfig);  // as each run of the test finds them
        const std::string before = board.read(named.file);
        const std::string where = nameOfPackage({named.type, 0}) + ", " + named.listPath;
        for (const char* operation : {"/S", "/K", "/A", "/O"}) {
            EXPECT_EQ(runProgram(board, {operation}), 1) << where << ' ' << operation;
            EXPECT_EQ(board.read(named.file), before) << where << ' ' << operation;
        }
        EXPECT_THAT(board.messages, Contains(AllOf(HasSubstr("area 1 (Area 1)"), HasSubstr(named.shown))))
            << where;
        // The other areas are done all the same.
        EXPECT_THAT(board.list(2), ElementsAre(AREA_2[0])) << where;
    }
}

TEST(ListTargets, ALinkOrAnotherSpellingNamesTheFileAllTheSame) {
    Board board(BBS_RA_111, {AREA_1, AREA_2});
    board.makeDirectory("LISTS");
    std::filesystem::create_symlink(board.host("BBS/FILES.RA"), board.host("LISTS/LINKED.BBS"));
    std::filesystem::create_directory_symlink(board.host("HALVEX"), board.host("SETTINGS"));
    programConfig.extraAreas[0] = {"Linked", "C:\\LISTS\\", "C:\\LISTS\\LINKED.BBS"};
    programConfig.extraAreas[1] = {"Settings", "C:\\LISTS\\", "C:\\settings\\Halvex.Cfg"};
    programConfig.extraAreas[2] = {"Upload", "C:\\LISTS\\", "C:\\FILES\\A2\\NEWLIST.TXT"};
    board.writer.writeSettings(programConfig);
    const std::string areas = board.read("BBS/FILES.RA");
    const std::string settings = board.read("HALVEX/HALVEX.CFG");
    EXPECT_EQ(runProgram(board, {"/S"}), 1);
    EXPECT_EQ(board.read("BBS/FILES.RA"), areas);
    EXPECT_EQ(board.read("HALVEX/HALVEX.CFG"), settings);
    EXPECT_TRUE(std::filesystem::is_symlink(board.host("LISTS/LINKED.BBS")));
    EXPECT_THAT(board.messages, Contains(HasSubstr("Cannot write the list of area Linked over "
                                                   "C:\\LISTS\\LINKED.BBS, a file of the board's package")));
    EXPECT_THAT(board.messages, Contains(HasSubstr("C:\\settings\\Halvex.Cfg, a file of Halvex's own")));
    // Not there yet, but the scan of area 2 would offer it for download once it were.
    EXPECT_THAT(board.messages, Contains(HasSubstr("C:\\FILES\\A2\\NEWLIST.TXT, a file of area 2 (Area 2)")));
    EXPECT_FALSE(board.exists("FILES/A2/NEWLIST.TXT"));
}

TEST(ListTargets, TheDatabasesFilesAreNoOtherAreasList) {
    Board board(BBS_RA_200, {AREA_1, AREA_2});
    board.makeDirectory("SHELF");
    programConfig.extraAreas[0] = {"Shelf", "C:\\SHELF\\", "C:\\BBS\\FDB\\HDR\\FDB2.HDR"};
    const std::string before = board.read("BBS/FDB/HDR/FDB2.HDR");
    EXPECT_EQ(runProgram(board, {"/S"}), 1);
    EXPECT_EQ(board.read("BBS/FDB/HDR/FDB2.HDR"), before);
    EXPECT_THAT(board.messages,
                Contains(HasSubstr("C:\\BBS\\FDB\\HDR\\FDB2.HDR, a file of the board's package")));
}

TEST(ListTargets, AreasThatShareOneListStayAllowed) {
    Board board(BBS_RA_111, {AREA_1, AREA_2});
    board.makeDirectory("SHARED");
    board.write("SHARED/FILES.BBS", "ONE.ZIP      first\r\n");
    programConfig.extraAreas[0] = {"First", "C:\\SHARED\\", "C:\\SHARED\\FILES.BBS"};
    programConfig.extraAreas[1] = {"Second", "C:\\SHARED\\", "c:\\shared\\files.bbs"};
    // A list in its own area's directory, which the scan never takes for a download.
    EXPECT_EQ(runProgram(board, {"/S"}), 0);
    EXPECT_THAT(board.messages, IsEmpty());
}

TEST(ListTargets, HurlWritesNoTargetListOverAnotherFile) {
    Board board(BBS_RA_111, {AREA_1, AREA_2});
    board.write("HALVEX/HALVEX.CFG", "settings");
    Board::area(2).listFile = "C:\\HALVEX\\HALVEX.CFG";
    edit(board, 1, "<F5>" + pickKeys(2) + "<Enter> <Esc>");
    EXPECT_EQ(board.read("HALVEX/HALVEX.CFG"), "settings");
    EXPECT_THAT(board.list(1), ElementsAre(AREA_1[0], AREA_1[1]));
    EXPECT_THAT(board.files(1), ElementsAre("ANT.ZIP", "ONE.ZIP"));
    EXPECT_THAT(
        board.messages,
        Contains(HasSubstr("Cannot write the list of area 2 (Area 2) over C:\\HALVEX\\HALVEX.CFG, a file "
                           "of Halvex's own; that file is kept")));
}

TEST(ListTargets, GlobalBackupWritesNoBackupOverAnotherFile) {
    // Without the unwanted-file masks, a backup's name is one that an area may offer for download.
    Board board(BBS_RA_111, {AREA_1, {"TWO.BAK      a caller's upload"}});
    programConfig.crapMasks = {};
    board.makeDirectory("SHELF");
    board.write("FILES/A2/TWO.LST", "X.ZIP        shelved\r\n");
    programConfig.extraAreas[0] = {"Shelf", "C:\\SHELF\\", "C:\\FILES\\A2\\TWO.LST"};
    runMenuItem(board, 2, 6);
    EXPECT_EQ(board.read("FILES/A2/TWO.BAK"), "TWO.BAK");
    EXPECT_THAT(board.messages,
                Contains("Cannot write the backup of area Shelf over C:\\FILES\\A2\\TWO.BAK, a "
                         "file of area 2 (Area 2); that file is kept"));
}

}  // namespace
}  // namespace halvex::test
