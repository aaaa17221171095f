/*
 * Runs the area, group and conference editors from the keyboard inward and judges them by what
 * they leave on disk, in messages and on the screen. A test makes a Board with the area files of
 * one BBS type, queues keys with press, and then calls a menu function, which takes those keys;
 * the keys must therefore be queued before the call. One test skips the keys and changes the
 * loaded areas directly before it calls saveFileAreas. Areas travel through the global
 * fileAreaList, and settings through programConfig and bbsInfo, so a change to these counts for
 * the calls that follow it.
 */
#include "areas/editors/editors.h"

#include "areas/packages/bbs_info.h"
#include "areas/packages/maximus_areas.h"
#include "support/board.h"
#include "support/faults.h"

namespace halvex::test {
namespace {

using namespace testing;
using namespace std::string_literals;

// Each area's name, with the description that its database begins with.
Lines areasWithTheirFiles() {
    // Loading again from disk fills fileAreaList with what was saved, so that the result does not
    // depend on what the editor left in memory.
    EXPECT_TRUE(loadFileAreas(AreaLoad::FOR_EDITING));
    Lines areas;
    for (const FileArea& area : fileAreaList) {
        // The file name comes from the area's present number, so a database that did not move
        // along with its area shows up as a wrong description. The text is taken up to its first
        // zero byte, and an area without a database gives nothing after the colon.
        const auto texts = platform::readFile(formatString("C:\\BBS\\FDB\\TXT\\FDB%d.TXT", area.number));
        areas.push_back(std::string(area.name) + ':' + texts.bytes.c_str());
    }
    return areas;
}

// Each area's name, with the first line of the list that it opens.
Lines areasWithTheirLists() {
    EXPECT_TRUE(loadFileAreas(AreaLoad::NORMAL));
    Lines areas;
    for (const FileArea& area : fileAreaList) {
        // Areas without a positive number are left out, so the expected lists need not name them.
        if (area.number <= 0) continue;
        const std::string list = platform::readFile(area.listFile).bytes;
        // A list without a line end is taken whole, because find then gives npos; an empty list
        // gives an empty text.
        areas.push_back(std::string(area.name) + ':' + list.substr(0, list.find('\r')));
    }
    return areas;
}

// The digit in each description is the number that the area starts with. "Area 4:4" thus says that
// area 4 still has its own file, wherever it now stands in the list.
const std::vector<Lines> FOUR_AREAS = {
    {"A.ZIP        1"}, {"B.ZIP        2"}, {"C.ZIP        3"}, {"D.ZIP        4"}};

// Area 1 keeps its list in its directory, and the others have theirs in the directory of numbered lists.
constexpr int FIRST_NUMBERED_LIST = 2;
constexpr BbsType WITH_NUMBERED_LISTS[] = {BBS_RA_111, BBS_PROBOARD};

TEST(AreaEditor, EachAreaKeepsItsFilesAndFlagsThroughMovesInsertsAndDeletes) {
    Board board(BBS_RA_200, FOUR_AREAS);
    // The flags are kept in a table by area number. Area 4 ends up first, so the value set here
    // for 4 has to be found at area 1 after the save.
    programConfig.areaFlagTable[4] = 0x0002;
    // F2 picks up area 4 and then area 3, and F4 puts them down before area 1 in that order: 4, 3,
    // 1, 2. F10 saves this, so the second save starts from files that have been renumbered once
    // already. Two steps down is area 1, which is deleted, and the insert goes before area 2: 4,
    // 3, New, 2.
    board.press("<PgDn><F2><Up><F2><PgUp><F4><F10><Down><Down><Del><Ins><Enter>New<Enter><F10><Alt-X>");
    menuFileAreas();
    EXPECT_THAT(areasWithTheirFiles(), ElementsAre("Area 4:4", "Area 3:3", "New:", "Area 2:2"));
    EXPECT_EQ(board.area(1).flags, 0x0002);
    // The new area in third place has no database, hence the gap at 3. The other databases carry
    // the places that their areas now have.
    EXPECT_THAT(board.names("BBS/FDB/IDX"), ElementsAre("FDB1.IDX", "FDB2.IDX", "FDB4.IDX"));
}

TEST(AreaEditor, NumberedListsFollowTheirAreasThroughMovesInsertsAndDeletes) {
    for (const BbsType type : WITH_NUMBERED_LISTS) {
        Board board(type, FOUR_AREAS, 25, FIRST_NUMBERED_LIST);
        // Here F2 is pressed twice without moving in between, and takes areas 3 and 4. After F4
        // the order is 3, 4, 1, 2; then area 1 is deleted and the new one takes its place.
        board.press("<Down><Down><F2><F2><PgUp><F4><F10><Down><Down><Del><Ins><Enter>New<Enter><F10><Alt-X>");
        menuFileAreas();
        EXPECT_THAT(areasWithTheirLists(), ElementsAre("Area 3:C.ZIP        3", "Area 4:D.ZIP        4",
                                                       "New:", "Area 2:B.ZIP        2"))
            << type;
        // The deleted area 1 had its list in its own directory, yet the areas that now stand in
        // places 1 and 2 have numbered lists there. The new area in place 3 has none.
        EXPECT_THAT(board.names("BBS/LISTS"), ElementsAre("FILES.1", "FILES.2", "FILES.4"));
        EXPECT_TRUE(board.exists("FILES/A1/FILES.BBS")) << "a removed area's own directory is not touched";
    }
}

// The save deletes area 1 and so moves every numbered file.
void expectAllOldOrAllNew(BbsType type, int numberedListsFrom, const std::function<Lines()>& areasWithFiles,
                          const Lines& before, const Lines& after) {
    // The two ways differ in what the program can still do: after a failed step it goes on and can
    // report, but after a kill it cannot.
    for (const auto interrupt : {failAt, killAt}) {
        // There is no fixed number of steps. The loop goes on until a run ends before its step is
        // reached, and that undisturbed run is still checked, since the break comes after the
        // expectation.
        for (int step = 0;; ++step) {
            // Each step needs a fresh board, because the interrupted save before it may have left
            // changed files behind.
            Board board(type, FOUR_AREAS, 25, numberedListsFrom);
            const bool reached = interrupt(step, [&] {
                // The Ins after F10 leaves an unsaved change whether or not the save worked. Esc
                // therefore asks its question in both cases, and Right and Enter answer it by
                // leaving without a save.
                board.press("<Del><F10><Ins><Esc><Right><Enter>");
                menuFileAreas();
            });
            // A first message about HALVEX.CFG does not count as a failed save of the areas. Any
            // other first message promises that the old areas are still there.
            const bool reported =
                !board.messages.empty() && board.messages[0].find("HALVEX.CFG") == std::string::npos;
            // A reported failure must leave the old areas, and silence means the new ones. A
            // killed run has had no chance to report, so the old areas are accepted from it
            // without a message. A mixture of old and new fails in either case.
            EXPECT_THAT(areasWithFiles(),
                        AnyOf(Eq(reported ? before : after), Eq(interrupt == killAt ? before : Lines{})))
                << type << " step " << step;
            if (!reached) break;
        }
    }
}

TEST(AreaEditor, ASaveThatFailsOrIsKilledAtAnyStepLeavesEachAreaItsFiles) {
    // Area 2 becomes number 1, 3 becomes 2 and 4 becomes 3, so a database left behind would pair a
    // name with the wrong digit, such as "Area 3:4".
    expectAllOldOrAllNew(BBS_RA_200, 0, areasWithTheirFiles, {"Area 1:1", "Area 2:2", "Area 3:3", "Area 4:4"},
                         {"Area 2:2", "Area 3:3", "Area 4:4"});
    for (const BbsType type : WITH_NUMBERED_LISTS) {
        expectAllOldOrAllNew(type, FIRST_NUMBERED_LIST, areasWithTheirLists,
                             {"Area 1:A.ZIP        1", "Area 2:B.ZIP        2", "Area 3:C.ZIP        3",
                              "Area 4:D.ZIP        4"},
                             {"Area 2:B.ZIP        2", "Area 3:C.ZIP        3", "Area 4:D.ZIP        4"});
    }
}

TEST(AreaEditor, StaysOpenWhenTheSaveFails) {
    Board board(BBS_PCB_150, {{}, {}});
    board.makeReadOnly("BBS/MAIN/DIR.LST");
    // The save is tried twice: by Alt-X, and by Enter at the question that follows Esc. Both tries
    // fail, which accounts for the two messages, and the last three keys leave without a save.
    board.press("<Enter><Del><Alt-X><Esc><Enter><Esc><Right><Enter>");
    menuFileAreas();
    EXPECT_THAT(
        board.messages,
        AllOf(SizeIs(2),
              Each("Cannot write C:\\BBS\\MAIN\\DIR.LST (Permission denied); the old areas are kept")));
}

TEST(AreaEditor, RefusesPcboardsUploadAreas) {
    Board board(BBS_PCB_150, {{}});
    // The first Enter opens the conference. It has one area, so Down goes past that to the entry
    // which the message calls Extra areas.
    board.press("<Enter><Down><Enter><Esc>");
    menuFileAreas();
    EXPECT_THAT(board.messages, ElementsAre("Edit of Extra areas not allowed"));
}

TEST(AreaEditor, SavesWhileTheDatabasesDriveIsNotMappedIfNoAreaMoves) {
    Board board(BBS_RA_200, {{}});
    // One more record of zero bytes, 168 being the length of a RemoteAccess 2.00 record. An unused
    // record at the end must not be taken for an area that moves.
    board.write("BBS/FILES.RA", board.read("BBS/FILES.RA") + std::string(168, '\0'));
    // The databases would have to be renamed on this drive if a number changed. None does, so the
    // save must get by without it.
    bbsInfo.fdbPath = "Q:\\FDB\\";
    board.press("<F10><Esc>");
    menuFileAreas();
    EXPECT_THAT(board.messages, IsEmpty());
}

TEST(AreaEditor, WritesNoMaximusAreaWhoseTagSiltWouldLoseOrCut) {
    Board board(BBS_MAX_200, {{}, {}});
    // The first save finds the blank that " X" put into the tag of area 2. The insert then puts an
    // area without a tag in front of it, as the new number 2, and the second save stops at that
    // one before it gets to the old blank.
    board.press("<Down><Enter><End> X<Enter><F10><F10><Ins><F10><Esc><Right><Enter>");
    menuFileAreas();
    EXPECT_FALSE(board.exists("BBS/FILEAREA.CTL"));
    EXPECT_THAT(board.messages, ElementsAre("Not saved. Area 2 (Area 2) has a blank in its tag",
                                            "Not saved. Area 2 has no tag"));
}

TEST(AreaEditor, WritesNoMaximusAreaOfWhichSiltWouldCutOrSplitAField) {
    Board board(BBS_MAX_200, {{}, {}});
    // Each case breaks one rule in the second area. The lengths are well past the limit or just
    // past it: 200 characters against 40, and "C:\" with 80 letters, which makes 83, against 79.
    const std::pair<std::function<void(FileArea&)>, std::string> cases[] = {
        {[](FileArea& area) { area.tag = std::string(200, 'T'); },
         "Not saved. Area 2 (Area 2) has a tag of 200 characters; the most is 40"},
        {[](FileArea& area) { area.path = "C:\\FILES\\DOOR GAMES\\"; },
         "Not saved. Area 2 (Area 2) has a blank in its file path"},
        {[](FileArea& area) { area.listFile = "C:\\" + std::string(80, 'L'); },
         "Not saved. Area 2 (Area 2) has a FILES.BBS of 83 characters; the most is 79"},
        {[](FileArea& area) {
             // The menu name is not a member of the area but of its Maximus record, so it is read,
             // changed and written back. The tab shows that a blank here means more than the space
             // character.
             MaximusAreaRecord record = readMaximusRecord(area);
             record.menuName = "FILE\tMENU";
             ASSERT_TRUE(writeMaximusRecord(area, record));
         },
         "Not saved. Area 2 (Area 2) has a blank in its menu name"},
        {[](FileArea& area) {
             MaximusAreaRecord record = readMaximusRecord(area);
             record.overrides[3].key = " ";
             ASSERT_TRUE(writeMaximusRecord(area, record));
         },
         "Not saved. Area 2 (Area 2) has a blank for a key of its Key Security"},
    };
    for (const auto& [change, message] : cases) {
        // The board serves all the cases, so the messages of the one before must go first.
        board.messages.clear();
        // Loading again drops the change of the case before, which was never saved.
        ASSERT_TRUE(loadFileAreas(AreaLoad::FOR_EDITING));
        // The list counts from 0, so this is the area that the messages call Area 2.
        change(*fileAreaList.at(1));
        EXPECT_FALSE(saveFileAreas());
        // The check has to come before the file is opened, since even an empty control file would
        // count as written here.
        EXPECT_FALSE(board.exists("BBS/FILEAREA.CTL"));
        EXPECT_THAT(board.messages, ElementsAre(message));
    }
}

TEST(AreaEditor, RemoteAccess111KeepsItsNumberOfRecords) {
    Board board(BBS_RA_111, {{}, {}});
    board.press("<Ins><Ins><Del><Alt-X>");
    menuFileAreas();
    // The editor adds and removes areas, but the file stays at 200 records of 126 bytes, which is
    // 25200 bytes.
    EXPECT_EQ(board.read("BBS/FILES.RA").size(), 200 * 126);
    // Two inserts less one delete leave one free record in front, so the first area in use now has
    // number 2.
    EXPECT_EQ(board.area(1).number, 2);
}

// RemoteAccess 1.11 keeps its number of records, so that an insert pushes the last one out.
TEST(AreaEditor, RemoteAccess111InsertsOnlyWhereTheLastAreaIsFree) {
    {
        Board board(BBS_RA_111, {{}, {}});
        std::string areas = board.read("BBS/FILES.RA");
        // Record 200 begins at 199 * 126 = 25074. Its name is a length byte of 9 and nine
        // characters, which is enough to put the record in use.
        areas.replace(199 * 126, 10, "\x09Last Area");
        board.write("BBS/FILES.RA", areas);
        board.press("<Ins><F10><Esc>");
        menuFileAreas();
        const std::string after = board.read("BBS/FILES.RA");
        // The size and the last name are compared together: an insert that went ahead would either
        // lengthen the file or push this name out.
        EXPECT_EQ(std::pair(after.size(), after.substr(199 * 126, 10)),
                  std::pair(areas.size(), "\x09Last Area"s));
        EXPECT_THAT(board.messages,
                    ElementsAre("No area can be inserted: RemoteAccess 1.11 keeps its number of "
                                "areas, and the last one, 200 (Last Area), is in use"));
    }
    Board board(BBS_RA_111, {{}, {}, {"A.ZIP        3"}, {"B.ZIP        4"}, {"C.ZIP        5"}}, 25, 3);
    // Cut to five records, the file has its last record in use by area 5. The limit is thus the
    // number of records found in the file, not a fixed 200.
    board.write("BBS/FILES.RA", board.read("BBS/FILES.RA").substr(0, 5 * 126));
    const std::string areas = board.read("BBS/FILES.RA");
    board.press("<Ins><F10><Esc>");
    menuFileAreas();
    EXPECT_TRUE(board.read("BBS/FILES.RA") == areas);
    // The refused insert must not have moved the numbered lists either.
    EXPECT_EQ(board.lines("BBS/LISTS/FILES.5"), Lines{"C.ZIP        5"});
    EXPECT_THAT(board.messages, ElementsAre("No area can be inserted: RemoteAccess 1.11 keeps its number of "
                                            "areas, and the last one, 5 (Area 5), is in use"));
    // With the last one free, the insert takes its place.
    board.press("<PgDn><Del><PgUp><Ins><F10><Esc>");
    menuFileAreas();
    EXPECT_EQ(board.read("BBS/FILES.RA").size(), 5 * 126);
    // Deleting area 5 frees the last record. The insert at the top then moves area 4 to place 5,
    // and its list goes along, in place of the deleted area's.
    EXPECT_EQ(board.lines("BBS/LISTS/FILES.5"), Lines{"B.ZIP        4"});
}

// A line end in an area's name would break its row and its form's frame.
TEST(AreaEditor, ShowsControlBytesInANameAsBlanks) {
    Board board(BBS_MAX_200, {{}});
    std::string records = board.read("BBS/AREA.DAT");
    // The new name is as long as the old one, six bytes, so the fields behind it keep their
    // offsets.
    records.replace(records.find("Area 1"), 6, "Tw\r\no1");
    board.write("BBS/AREA.DAT", records);
    board.useXms(programConfig.xmsKb);
    // Look takes a picture of the screen at that point in the keys; look(0) is the first picture,
    // here the list, and look(1) is the second, the form.
    board.press("<Look><Enter><Look><Esc><Esc>");
    menuFileAreas();
    // The carriage return and the line feed become one blank each, so the name keeps its width and
    // the columns stay in line.
    EXPECT_THAT(board.look(0), HasSubstr("] Tw  o1      "));
    EXPECT_THAT(board.look(1), AllOf(HasSubstr("[Editing: Tw  o1]"), HasSubstr("│ Area Name Tw  o1   ")));
}

TEST(AreaForm, PutsEachRemoteAccessFieldAtItsOffset) {
    // The number of screen rows must have no influence on what is stored.
    for (const int rows : {24, 25, 50}) {
        Board board(BBS_RA_200, {{}}, rows);
        const std::string before = board.read("BBS/FILES.RA");
        // Enter goes from field to field without typing, through the whole form. Saving after that
        // must give back the file byte for byte.
        board.press("<Enter>" + times(35, "<Enter>") + "<F10><Alt-X>");
        menuFileAreas();
        EXPECT_EQ(board.read("BBS/FILES.RA"), before);

        // The fields get different numbers where they can, so that two values stored in each
        // other's places would be noticed.
        board.press("<Enter><Tab><Tab>pw<Look><Enter>1<Enter>2<Enter>3<Enter>4<Enter>5<Enter>6<Enter>7<Enter>"
                    "8<Enter>" +
                    times(4, "y<Enter>n<Enter>") +
                    "y<Enter>65000<Enter>x-o<Enter><Tab><Tab><Tab>9<Enter><Tab>-x<Enter>" +
                    "<Tab><Tab>10<Enter><Tab><Tab><Tab>o<Enter><Look><F10><Alt-X>");
        menuFileAreas();
        // The password is shown as one X for each character, while the file gets the text in
        // capitals.
        EXPECT_THAT(board.look(0), HasSubstr("Password     XX "));
        EXPECT_THAT(board.look(1), HasSubstr("D flags O-------"));
        // The pieces are laid over the old record, so any byte not named must be unchanged.
        // Numbers are stored low byte first: 65000 is FDE8 in hexadecimal, hence E8 FD at 128. The
        // four pairs of y and n set every other bit of one byte from the lowest up, 01010101,
        // which is 55 at offset 45.
        EXPECT_EQ(board.read("BBS/FILES.RA"), recordWith(168, {{0, before},
                                                               {45, "\x55"},
                                                               {87, "\1\0\2\0\2PW"s},
                                                               {107, "\3\0\4\5\1\0\1\6\0\7\0\x0A"s},
                                                               {127, "\1\xE8\xFD\1"},
                                                               {134, "\4"},
                                                               {138, "\x09\0\0\2"s},
                                                               {154, "\x08"}}));
    }
}

TEST(AreaForm, QuitLeavesTheAreaAsItWasBeforeTheFormOpened) {
    for (const BbsType type : {BBS_RA_200, BBS_MAX_200, BBS_PCB_150}) {
        Board board(type, {{}});
        // With the directory gone, leaving the path field brings up the question whose Skip
        // empties the path. Quitting the form has to undo that as well as the typed name.
        std::filesystem::remove_all(board.host() / "FILES/A1");
        const std::string nameAndPath = type == BBS_MAX_200 ? "<Down>X<Enter><Down>" : "X<Enter>";
        // The name changed, the path that is not there emptied by Skip, the form quit and the list saved.
        board.press((type == BBS_PCB_150 ? "<Enter><Enter>" : "<Enter>") + nameAndPath +
                    "<Enter><Esc><Esc><Right><Enter><F10><Esc>" + (type == BBS_MAX_200 ? "<Esc>" : ""));
        menuFileAreas();
        // For Maximus the save writes FILEAREA.CTL and not AREA.DAT, so a new load would show the
        // old areas whatever the form did. The control file is read instead.
        if (type == BBS_MAX_200) {
            EXPECT_THAT(board.lines("BBS/FILEAREA.CTL"),
                        IsSupersetOf({"  FileInfo        Area 1", "  Download        C:\\FILES\\A1\\"}));
            continue;
        }
        // A load on PCBoard takes an Enter first, as the menu did above.
        if (type == BBS_PCB_150) board.press("<Enter>");
        ASSERT_TRUE(loadFileAreas(AreaLoad::FOR_EDITING));
        EXPECT_EQ(board.area(1).name, "Area 1") << type;
        EXPECT_THAT(std::string(board.area(1).path), StartsWith("C:\\FILES\\A1")) << type;
    }
}

// A path without a drive and its root is no place that the board can find.
TEST(AreaForm, AsksAboutEveryPathThatLeadsNowhere) {
    for (const std::string path : {"NOSUCH", "QQ:\\NOSUCH", "D:\\NOWHERE", "C:NOSUCH", "C:\\FILES\\A1"}) {
        Board board(BBS_RA_200, {{}});
        // The last path exists and is the counter-example: no question may appear for it.
        const bool leadsNowhere = path != "C:\\FILES\\A1";
        // The twelve Dels clear the old path, "C:\FILES\A1\", which has twelve characters. The Esc
        // that closes the question is sent only where one is expected, or it would go to the form.
        board.press("<Enter><Down>" + times(12, "<Del>") + path + "<Enter><Look>" +
                    (leadsNowhere ? "<Esc>" : "") + "<Esc><Right><Enter><Esc>");
        menuFileAreas();
        const std::string question = "Directory " + path + "\\ does not exist";
        EXPECT_EQ(board.look().find(question) != std::string::npos, leadsNowhere) << path;
    }
}

TEST(AreaForm, EditsMaximusAndPcboardAreas) {
    {
        Board board(BBS_MAX_200, {{}});
        // End picks the last level in the list, Hidden. Shift-Tab then goes back past the first
        // field to the ones at the end, where the typed z becomes the key of an override, in
        // capitals.
        board.press("<Enter><Tab><Tab><Enter><End><Enter><Shift-Tab><Shift-Tab><Shift-Tab><Shift-Tab>z<Enter>"
                    "<F10><Alt-X><Esc>");
        menuFileAreas();
        EXPECT_THAT(board.lines("BBS/FILEAREA.CTL"),
                    IsSupersetOf({"  FileAccess      Hidden", "  FileOverride    Z Disgrace"}));
    }
    Board board(BBS_PCB_150, {{}});
    board.press("<Enter><Enter>[DOS] <Enter><Enter><End>x<Enter><F10><Alt-X>");
    menuFileAreas();
    // One record of 96 bytes: 30 for the list file, 30 for the directory, 35 for the description
    // and a last byte of 1. Texts are filled up with blanks, and the directory is written without
    // its closing backslash.
    EXPECT_EQ(board.read("BBS/MAIN/DIR.LST"),
              "C:\\BBS\\MAIN\\DIR1X             C:\\FILES\\A1                   "
              "[DOS] Area 1                       \1");
}

TEST(GroupEditor, AMovedGroupKeepsItsMembersHoweverManyAreas) {
    Board board(BBS_RA_200, std::vector<Lines>(405));
    board.press(
        "<Down><Enter><Tab><Enter><End> <F10><Tab>7<Enter>x<Enter><F10><Up><F2><Ins><Down><F4><Alt-X>");
    menuFileGroups();
    // The inserted group comes first and is empty, which moves the two old ones to places 2 and 3.
    // The literal "\x0A" is kept apart from "Everything" because E is a hexadecimal digit and
    // would be read as part of the escape.
    EXPECT_EQ(board.read("BBS/FGROUPS.RA"), recordWith(153, {}) +
                                                recordWith(153, {{2, "\x0A"
                                                                     "Everything"}}) +
                                                recordWith(153, {{2, "\x0CMembers only"}, {43, "\7\0\1"s}}));
    // The last of the 405 areas begins at 404 * 168. Its references at 111 and 148 must name the
    // groups by their new places, 2 and 3.
    const std::string last = board.read("BBS/FILES.RA").substr(404 * 168);
    EXPECT_EQ(last.substr(111, 2) + last.substr(148, 4), "\2\0\3\0\0\0"s);
}

TEST(GroupEditor, WritesBothFilesOrNeither) {
    Board board(BBS_RA_200, {{}});
    const std::string before = board.read("BBS/FGROUPS.RA");
    // Deleting a group changes references in FILES.RA too. When that file cannot be written,
    // FGROUPS.RA must stay old, or the areas would point to the wrong groups.
    board.makeReadOnly("BBS/FILES.RA");
    board.press("<Del><F10><Esc><Right><Enter>");
    menuFileGroups();
    EXPECT_EQ(board.read("BBS/FGROUPS.RA"), before);
    EXPECT_THAT(board.messages,
                ElementsAre("Cannot write C:\\BBS\\FILES.RA (Permission denied); the old areas are kept"));
}

TEST(Editors, NameTheAreaFileThatCannotBeWrittenAndKeepIt) {
    const std::tuple<BbsType, const char*, const char*, std::string, const char*> cases[] = {
        {BBS_RA_200, "BBS/FGROUPS.RA", "<Del><F10><Esc><Right><Enter>", "groups",
         "Cannot write C:\\BBS\\FGROUPS.RA (Permission denied); the old groups are kept"},
        {BBS_PCB_150, "BBS/MAIN/CNAMES.@@@", "<Right><Del><F10><Esc><Right><Enter>", "conferences",
         "Cannot write C:\\BBS\\MAIN\\CNAMES.@@@ (Permission denied); the old conferences are kept"},
        {BBS_MAX_200, "BBS/FILEAREA.CTL", "<Del><F10><Esc><Right><Enter>", "areas",
         "Cannot write C:\\BBS\\FILEAREA.CTL (Permission denied); the old FILEAREA.CTL is kept"},
    };
    for (const auto& [type, file, keys, editor, message] : cases) {
        Board board(type, {{}, {}});
        // A board need not have each of these files from the start. One is made then, so that
        // there is something to protect and to compare.
        if (!board.exists(file)) board.write(file, "old");
        const std::string before = board.read(file);
        board.makeReadOnly(file);
        board.press(keys);
        if (editor == "groups") menuFileGroups();
        if (editor == "conferences") editConferences();
        if (editor == "areas") menuFileAreas();
        EXPECT_EQ(board.read(file), before) << file;
        EXPECT_THAT(board.messages, ElementsAre(message)) << file;
    }
}

TEST(ConferenceEditor, LongRecordsTravelWholeAndTheFileShrinks) {
    Board board(BBS_PCB_150, {{}});
    // The name is repeated at 590, past the first 548 bytes, so that a record moved without its
    // tail would be found out.
    const auto conference = [](const char* name) { return recordWith(600, {{0, name}, {590, name}}); };
    // The file begins with its record length, low byte first: 58 02 is 0258 in hexadecimal, or
    // 600.
    board.write("BBS/MAIN/CNAMES.@@@",
                "\x58\2" + conference("Main") + conference("Gone") + conference("Last"));
    board.press("<Right><Del><Enter><Tab>y<Enter>" + times(3, "<Shift-Tab>") +
                "paths<Enter><F10><Esc><Enter>");
    editConferences();
    // Three records become two, and nothing of the old third may remain at the end. "Last" now
    // stands second with its tail, changed in just the edited fields.
    EXPECT_EQ(board.read("BBS/MAIN/CNAMES.@@@"),
              "\x58\2" + conference("Main") +
                  recordWith(600, {{0, conference("Last")}, {14, "\1"}, {515, "paths"}}));
}

TEST(ConferenceEditor, FillsANewConferenceAsTheSetupSays) {
    Board board(BBS_PCB_150, {{}}, 24);
    board.write("BBS/MAIN/DOORS", "doors");
    programConfig.pcbNewConfDefaults = PROVIDE_DEFAULTS;
    programConfig.pcbUploadDefs = programConfig.pcbDoorsDef = OWN_FILES;
    board.press("<Right><Ins><Enter>my ..\\sales<Enter><Look><F10><F10><Esc>");
    editConferences();
    // The directory's name is made from the conference's: the blank, the dots and the backslash of
    // "my ..\sales" are dropped, and the rest is put in capitals.
    const std::string home = "C:\\BBS\\MYSALES\\";
    // Two bytes of record length and the main conference's 548 come first, so the new record
    // begins at 550.
    EXPECT_EQ(board.read("BBS/MAIN/CNAMES.@@@").substr(550, 548),
              recordWith(548, {{0, "my ..\\sales"},
                               {14, "\1"},
                               {20, "\x0A\0\0\0\2\0\4"s},
                               {27, home + "MSGS"},
                               {123, home + "NEWS"},
                               {156, home + "UPLD"},
                               {185, home + "UPLOAD\\"},
                               {212, home + "PRIVATE"},
                               {241, home + "PRIVUPLD\\"},
                               {267, home + "DOORS"},
                               {296, home + "DOORS.LST"},
                               {482, "C:\\BBS\\MAIN\\DIR.LST"}}));
    // The two upload directories are made and the DOORS file is there. The other names in the
    // record are just written down, with nothing made for them.
    EXPECT_THAT(board.names("BBS/MYSALES"), ElementsAre("DOORS", "PRIVUPLD", "UPLOAD"));
    EXPECT_THAT(board.look(), HasSubstr("Download Paths (listing only)"));

    programConfig.pcbNewConfDefaults = NO_DEFAULTS;
    // With no defaults, and the insert at the top of the list, the form opens on conference 0 with
    // an empty name.
    board.press("<Ins><Enter><Look><Esc><Esc><Right><Enter>");
    editConferences();
    EXPECT_THAT(board.look(1), HasSubstr("Conference #0 ''"));
}

TEST(ListEditors, SurviveEveryKeyOnAnEmptyList) {
    // Four deletes are more than these small lists hold, so the remaining keys meet a list with
    // nothing in it.
    const std::string keys = times(4, "<Del>") + "<F2><F4><F3><Up><Down><Left><Right><PgUp><PgDn><Enter>";
    {
        Board board(BBS_RA_200, {});
        board.press(keys + "<Ins><Alt-X>");
        menuFileGroups();
        EXPECT_EQ(board.read("BBS/FGROUPS.RA").size(), 153);
        board.press(keys + "<Ins><Del><Alt-X>");
        menuFileAreas();
        // The area file still has one record of 168 bytes, although the inserted area was deleted
        // again.
        EXPECT_EQ(board.read("BBS/FILES.RA").size(), 168);
    }
    Board board(BBS_PCB_150, {});
    board.press(keys + "<Alt-X>");
    editConferences();
    // Without a conference, just the record length is left: 24 02 is 0224 in hexadecimal, or 548.
    EXPECT_EQ(board.read("BBS/MAIN/CNAMES.@@@"), "\x24\2");
}

}  // namespace
}  // namespace halvex::test
