#include "areas/screens/status_displays.h"
#include "support/board.h"

namespace halvex::test {
namespace {

using namespace testing;
using namespace std::string_literals;

Lines loadedAreas() {
    Lines areas;
    for (const FileArea& area : fileAreaList) {
        areas.emplace_back(formatString("%d|%s|%s|%s", area.number, area.name, area.path, area.listFile));
    }
    return areas;
}

TEST(FilesRa, KeepsGapsAndNormalisesPaths) {
    Board board(BBS_RA_200, {});
    board.write("BBS/CONFIG.RA", recordWith(6331, {{1056, "\4\\bbs"}, {2630, "\6\\lists"}}));
    board.write("LISTS/FILES.3", "");
    board.write("BBS/FILES.RA", recordWith(168, {{0, "id"},
                                                 {4, "\3One"},
                                                 {45, "\x08"},
                                                 {46, "\x0D"
                                                      "d:\\files\\util"},
                                                 {160, "end"}}) +
                                    recordWith(168, {{46, "\4junk"}}) +
                                    recordWith(168, {{4, "\5Three"}, {46, "\3rel"}}) +
                                    recordWith(168, {{4, "\7No path"}}));
    programConfig.offlinePath = "D:\\OFF\\";
    EXPECT_TRUE(loadBoard());
    EXPECT_THAT(loadedAreas(), ElementsAre("1|One|D:\\FILES\\UTIL\\|D:\\FILES\\UTIL\\FILES.BBS",
                                           "3|Three|C:REL\\|C:\\LISTS\\FILES.3", "4|No path||C:\\FILES.BBS",
                                           "-1|\xFE\xFE OFFLINE area|D:\\OFF\\|D:\\OFF\\FILES.BBS"));
    EXPECT_TRUE(board.area(1).cdRom);

    ASSERT_TRUE(loadFileAreas(AreaLoad::FOR_EDITING) && saveFileAreas());
    EXPECT_EQ(board.read("BBS/FILES.RA"), recordWith(168, {{0, "id"},
                                                           {4, "\3One"},
                                                           {45, "\x08"},
                                                           {46, "\x0E"
                                                                "D:\\FILES\\UTIL\\"},
                                                           {160, "end"}}) +
                                              recordWith(168, {{46, "\3C:\\"}}) +
                                              recordWith(168, {{4, "\5Three"}, {46, "\6C:REL\\"}}) +
                                              recordWith(168, {{4, "\7No path"}}));
}

TEST(FilesRa, CutsALongNameButNeverAPath) {
    Board board(BBS_PROBOARD, {});
    const std::string fullPath = "\x28\\" + std::string(39, 'p');
    const std::string access = "\1\0ABCD\2\0EFGH\3\0IJKL"s;
    board.write(
        "BBS/FILES.RA",
        recordWith(
            126,
            {{0, "\xFF" + std::string(30, 'n')}, {31, "\x81"}, {32, fullPath}, {80, "x"}, {108, access}}));
    ASSERT_TRUE(loadFileAreas(AreaLoad::FOR_EDITING));
    EXPECT_EQ(board.area(1).security, 2);
    board.area(1).name = String('N', 45);
    EXPECT_TRUE(saveFileAreas());
    const std::string written =
        recordWith(126, {{0, "\x1E" + std::string(30, 'N')}, {31, "\x81"}, {32, fullPath}, {108, access}});
    EXPECT_EQ(board.read("BBS/FILES.RA"), written);

    board.area(1).path += "MORE\\";
    EXPECT_FALSE(saveFileAreas());
    EXPECT_EQ(board.read("BBS/FILES.RA"), written);
    EXPECT_THAT(board.messages, ElementsAre(StartsWith("Not saved. Path too long in NNN")));
}

TEST(FilesRa, IsNotLoadedInPartWhenTheHeapIsFull) {
    Board board(BBS_RA_200, std::vector<Lines>(7));
    fileAreaList.clear();
    xmsHeap.release();
    ASSERT_TRUE(xmsHeap.init(1));
    EXPECT_FALSE(loadFileAreas(AreaLoad::FOR_EDITING));
    EXPECT_THAT(loadedAreas(), IsEmpty());
    EXPECT_THAT(board.messages, ElementsAre(HasSubstr("XMS")));
}

TEST(Maximus, ReadsThroughTheIndexAndWritesTheControlFile) {
    Board board(BBS_MAX_200, {});
    board.addRecorder("silt");
    board.write("LISTS/A.LST", "");
    board.write(
        "BBS/AREA.DAT",
        recordWith(
            1120,
            {{0, "ADAT"}, {8, "B"}, {398, "\\b"}, {638, "c:\\gone.lst"}, {718, "Second"}, {798, "\x63"}}) +
            recordWith(1120, {{0, "ADAT"},
                              {8, "A1"},
                              {398, "d:\\a\\"},
                              {478, "D:\\UP"},
                              {558, "BAR"},
                              {638, "c:\\lists\\a.lst"},
                              {718, "Fi\nr\tst"},
                              {798, "\xFE\xFF"},
                              {815, "MENU"},
                              {988, "\x0A"},
                              {994, "U"}}));
    board.write("BBS/AREA.NDX", recordWith(14, {{0, "\x60\4"}, {4, "A1"}}) + recordWith(14, {{4, " "}}) +
                                    recordWith(14, {{0, "\xFF\xFF\xFF\x7F"}, {4, "X"}}) +
                                    recordWith(14, {{4, "B"}}));
    ASSERT_TRUE(loadFileAreas(AreaLoad::FOR_EDITING));
    board.press("<Enter>");
    EXPECT_TRUE(saveFileAreas());
    EXPECT_THAT(board.lines("BBS/FILEAREA.CTL"),
                ElementsAreArray({"% FILEAREA.CTL - Automatically created by Halvex 3.01",
                                  "% ",
                                  "",
                                  "Area A1",
                                  "  FileAccess      Twit",
                                  "  FileInfo        Fi r st",
                                  "  Download        D:\\A\\",
                                  "  Upload          D:\\UP",
                                  "  FileBarricade   BAR",
                                  "  FileMenuname    MENU",
                                  "  FileOverride    U SysOp",
                                  "  Filelist        C:\\LISTS\\A.LST",
                                  "End Area",
                                  "",
                                  "Area B",
                                  "  FileAccess      Hidden",
                                  "  FileInfo        Second",
                                  "  Download        C:\\B\\",
                                  "  Upload          ",
                                  "  Filelist        C:\\B\\FILES.BBS",
                                  "End Area",
                                  ""}));
    EXPECT_THAT(board.calls(), ElementsAre("[/c/BBS][max]"));

    board.makeReadOnly("BBS/FILEAREA.CTL");
    EXPECT_FALSE(saveFileAreas()) << "and SILT is not asked about";
}

TEST(Pcboard, ReadsConferencesAndTheirAreasAsStored) {
    Board board(BBS_PCB_145, {});
    board.write("BBS/MAIN/CNAMES.@@@",
                "\x58\2" + recordWith(600, {{0, "Main"}}) + recordWith(600, {}) +
                    recordWith(600, {{0, "Club"}, {156, "up.dir"}, {185, "up\\ "}, {482, "c:\\club.lst"}}));
    const std::string full = "c:\\thirty\\characte\\rs\\exactl.y";
    const std::string records =
        std::string(formatString("%-30s%-30s%-35s\3", "c:\\gen\\dir1", "c:\\dl1", "[DOS] Two  words")) +
        std::string(formatString("%s%-30s%-35s\5", full, "", "No path [DOS]"));
    board.write("CLUB.LST", records);
    ASSERT_TRUE(loadBoard());
    ASSERT_EQ(conferenceList.count(), 2);
    board.press("<Down><Look><Enter>");
    ASSERT_TRUE(loadFileAreas(AreaLoad::FOR_EDITING));
    EXPECT_THAT(board.look(), HasSubstr("│   2 Club"));
    EXPECT_THAT(loadedAreas(),
                ElementsAre("1|[DOS] Two  words|c:\\dl1|c:\\gen\\dir1", "2|No path [DOS]||" + full,
                            "0|+Conference Upload|up\\|up.dir", "0|+Conference P-Upload||"));
    EXPECT_TRUE(saveFileAreas() && saveFileAreas());
    EXPECT_EQ(board.read("CLUB.LST"), records);
}

TEST(Pcboard, ReadsControlCharactersInTheDirectoryListAsBlanksAndKeepsTheText) {
    Board board(BBS_PCB_150, {});
    const std::string record = std::string(
        formatString("%-30s%-30s%-35s\3", "c:\\gen\tdir1", "c:\\dl1\x1a", "\2Door\tGames\x05 & more"));
    board.write("BBS/MAIN/DIR.LST", record);
    ASSERT_TRUE(loadBoard());
    board.press("<Enter>");
    ASSERT_TRUE(loadFileAreas(AreaLoad::FOR_EDITING));
    EXPECT_THAT(loadedAreas(), Contains("1|Door Games  & more|c:\\dl1|c:\\gen"));
    EXPECT_TRUE(saveFileAreas());
    EXPECT_EQ(board.read("BBS/MAIN/DIR.LST"),
              std::string(formatString("%-30s%-30s%-35s\3", "c:\\gen", "c:\\dl1", "Door Games  & more")));
}

TEST(BbsConfig, AShortOrForeignFileIsAFailedRead) {
    Board board(BBS_RA_111, {});
    board.write("BBS/CONFIG.RA", recordWith(2695, {{1374, "\2Al"}}));
    board.write("BBS/PCBOARD.DAT", "*** PCBoard Version 15.0\r\n");
    board.write("BBS/MAX.PRM", recordWith(792, {}));
    BbsInfo info;
    const std::pair<BbsType, ConfigRead> cases[] = {{BBS_NONE, ConfigRead::NOT_SET_UP},
                                                    {BBS_RA_200, ConfigRead::TOO_SHORT},
                                                    {BBS_PCB_150, ConfigRead::OTHER_VERSION},
                                                    {BBS_MAX_200, ConfigRead::TOO_SHORT},
                                                    {BBS_PROBOARD, ConfigRead::DONE}};
    for (const auto& [type, outcome] : cases)
        EXPECT_EQ(readBbsConfig(info, type, "C:\\BBS\\"), outcome) << type;
    EXPECT_EQ(info.sysopName + info.areaAuxPath, "Al");
    for (const BbsType type : {BBS_RA_111, BBS_PCB_145, BBS_MAX_200})
        EXPECT_EQ(readBbsConfig(info, type, "C:\\NONE\\"), ConfigRead::CANNOT_OPEN) << type;
}

TEST(AreaPicker, JumpsToATypedNumberAndOpensWhereItWasLeft) {
    Board board(BBS_RA_200, std::vector<Lines>(120));
    board.press("<Right>11<Look><Backspace><Down><Enter>");
    EXPECT_EQ(chooseArea()->number, 4);
    EXPECT_THAT(board.look(), HasSubstr("└─[Scan: 11]─"));
    EXPECT_EQ(board.looks[0].attrOf("Area 11 "), 0x4F);

    programConfig.areaColumns = 3;
    board.press("101<Enter><PgUp><Enter><End><Enter><Esc>");
    for (const int expected : {101, 47, 120}) EXPECT_EQ(chooseArea()->number, expected);
    fileAreaList.clear();
    EXPECT_EQ(chooseArea(), nullptr);
}

TEST(StatusDisplays, ShowTheHeapsAndTheVersion) {
    Board board(BBS_RA_200, {{}, {}});
    board.messagesTakeKeys = true;
    board.press("<Look><Enter>");
    showCurrentStatus();
    EXPECT_THAT(board.look(), AllOf(HasSubstr("Used by File Areas     :    146"), HasSubstr("4194304/340 "),
                                    HasSubstr(": B800")));
    drawTopStatusLine();
    EXPECT_THAT(Screen().row(1), AllOf(StartsWith(" F1-Help ■ Memory: "), EndsWith("│ Halvex 3.01")));
}

}  // namespace
}  // namespace halvex::test
