/*
 * Drives the file list editor with scripted keys over a board built for each test, then compares
 * what is left: lists, directories, messages, screens and calls of outside programs. The first
 * part moves and copies files between areas. Its sweeps repeat one run with a fault or a kill at
 * step 0, 1, 2 and so on, until a run ends before its step is reached. The rest deletes, views,
 * packs and converts files. programConfig, host and the areas are shared by the board and the code
 * under test, so a test sets them after it has made its Board and before the keys that depend on
 * them.
 */
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <utility>

#include "filelists/operations/hurl.h"
#include "support/faults.h"
#include "support/lists.h"
#include "toolkit/fatal_jump.h"

namespace halvex::test {
namespace {

using namespace testing;

// The name is padded to 13 columns and the description follows: ONE.ZIP is 7 characters and 6
// blanks.
const std::string ONE = "ONE.ZIP      first";
const std::string TWO = "TWO.ZIP      second";
const std::string OLD = "OLD.ZIP      old";

using Hurl = EachFormat;
// Runs each TEST_P of this suite once per package in the list. The plain TESTs below name their
// package themselves, since what they check is tied to it.
INSTANTIATE_TEST_SUITE_P(, Hurl, ValuesIn(ONE_PACKAGE_PER_FORMAT), nameOfPackage);

TEST_P(Hurl, TakesWholeDescriptionsAlongInTheOrderOfTagging) {
    Board board(GetParam(), {{TWO, ONE, MORE + "more", "SIX.ZIP      stays"}, {OLD}});
    // ONE.ZIP is tagged first although it stands below TWO.ZIP, so the order ONE, TWO in the
    // target can only come from the tagging. <Up> moves the insert position above OLD.ZIP.
    edit(board, 1, "<Down><F2><Ctrl-Home><F2><F5>" + pickKeys(2) + "<Up><Enter><Look> <Look><Esc>");
    EXPECT_THAT(board.joinedList(2), ElementsAre(ONE + " more", TWO, OLD));
    EXPECT_THAT(board.list(1), ElementsAre("SIX.ZIP      stays"));
    EXPECT_THAT(board.files(2), ElementsAre("OLD.ZIP", "ONE.ZIP", "TWO.ZIP"));
    EXPECT_THAT(board.look(0), HasSubstr("Hurling TWO.ZIP       <ren> OK"));
    EXPECT_THAT(board.look(1), HasSubstr("Area 1 - Area 1"));
}

TEST_P(Hurl, CopyLeavesTheSourceAndAsksBeforeOverwriting) {
    // The target describes ONE.ZIP and OLD.ZIP, but all three files are put there. TWO.ZIP is thus
    // an orphan in area 2, and the only one that takes its description from the source.
    Board board(GetParam(), {{ONE, TWO, OLD}, {"ONE.ZIP      theirs", "OLD.ZIP      theirs"}});
    for (const char* name : {"ONE.ZIP", "TWO.ZIP", "OLD.ZIP"}) board.addFile(2, name, "theirs");
    edit(board, 1, "<F2><F2><F2><F6>" + pickKeys(2) + "<Enter><Left><Left><Enter><Right><Enter> <Esc>");
    EXPECT_THAT(board.list(1), ElementsAre(ONE, TWO, OLD));
    EXPECT_THAT(board.list(2), ElementsAre("ONE.ZIP      theirs", "OLD.ZIP      theirs", TWO))
        << "an orphan had no description to keep";
    // A file that the board makes by itself holds its own name. The two contents joined therefore
    // show that ONE.ZIP was kept ("theirs") and that OLD.ZIP was overwritten ("OLD.ZIP"), while
    // both kept their old descriptions.
    EXPECT_EQ(board.read("FILES/A2/ONE.ZIP") + board.read("FILES/A2/OLD.ZIP"), "theirsOLD.ZIP");
}

TEST_P(Hurl, LosesNoDescriptionAndNoFileWhateverStepFails) {
    // The loop has no bound of its own. It ends after the first run that finishes without reaching
    // its step, and that faultless run goes through the same checks before the break.
    for (int step = 0;; ++step) {
        Board board(GetParam(), {{ONE}, {}});
        const bool reached = failAt(step, [&] { edit(board, 1, "<F5>" + pickKeys(2) + "<Enter> <Alt-X>"); });
        // A failed step may leave the file on either side, so the test asks where it is and
        // demands the description there.
        const int home = board.files(2).empty() ? 1 : 2;
        EXPECT_THAT(textsOf(Loaded(home, 0)), ElementsAre(ONE, "")) << step;
        // The other area: 3 - 1 is 2 and 3 - 2 is 1. A description left here as well would be a
        // second one for the same file.
        EXPECT_THAT(textsOf(Loaded(3 - home, 0)), ElementsAre("")) << step;
        EXPECT_THAT(board.files(home), ElementsAre("ONE.ZIP"));
        if (!reached) break;
    }
}

// The target's list is written ahead of each file; until the file is there, another run (a /K) must not take
// the list, or it would find the description without its file.
TEST_P(Hurl, KeepsTheTargetsListFromOtherRunsUntilItsFilesAreThere) {
    Board board(GetParam(), {{ONE, TWO}, {OLD}});
    const std::filesystem::path list = board.host(board.listPath(2));
    // The lock lies beside the list that it guards, under a hidden name made from the list's own:
    // .halvex-lock-FILES.BBS for FILES.BBS.
    const std::filesystem::path lock = list.parent_path() / (".halvex-lock-" + list.filename().string());
    Lines moved;
    host.faultOnFile = [&](const std::string& call, const std::string& path) {
        // Only a rename out of area 1's directory counts, and only while the lock exists. A file
        // moved after the list was let go would be absent from moved, and the comparison below
        // would fail.
        if (call == "rename" && path.ends_with(".ZIP") && path.find("/FILES/A1/") != std::string::npos &&
            std::filesystem::exists(lock))
            moved.push_back(path.substr(path.rfind('/') + 1));
        // Zero means no fault: the hook only watches, and the call goes ahead.
        return 0;
    };
    edit(board, 1, "<F2><F2><F5>" + pickKeys(2) + "<Enter> <Esc>");
    // The hook refers to locals of this test, so it is taken off before they go.
    host.faultOnFile = nullptr;
    EXPECT_THAT(moved, ElementsAre("ONE.ZIP", "TWO.ZIP")) << "moved with the target's list let go";
    EXPECT_FALSE(std::filesystem::exists(lock));
    EXPECT_THAT(board.files(2), ElementsAre("OLD.ZIP", "ONE.ZIP", "TWO.ZIP"));
}

TEST(HurlLog, MovesNoFileWhoseDescriptionCannotGoAhead) {
    Board board(BBS_RA_111, {{ONE, " comment", TWO}, {OLD}}, 50);
    // The description goes ahead of the file, so a target list that cannot be written has to stop
    // the move before the file is touched.
    board.makeReadOnly(board.listPath(2));
    edit(board, 1, "<F2><F2><F2><F5>" + pickKeys(2) + "<Enter><Look> <Esc>");
    EXPECT_THAT(board.look(0),
                ContainsRegex("Hurling ONE.ZIP      ERROR: can't hurl.*\n.*\n.*ERROR! Press any key"));
    // Hurling by hand stops at the first error, so TWO.ZIP is never begun although it was tagged
    // too.
    EXPECT_THAT(board.look(0), Not(HasSubstr("Hurling TWO.ZIP")));
    EXPECT_THAT(board.files(1), ElementsAre("ONE.ZIP", "TWO.ZIP"));
    EXPECT_THAT(board.list(1), ElementsAre(ONE, " comment", TWO));
    EXPECT_THAT(
        board.messages,
        ElementsAre("Cannot write C:\\FILES\\A2\\FILES.BBS (Permission denied); the old list is kept"));

    // The same obstacle met by the rules: AutoHurl reports ONE.ZIP and goes on to TWO.ZIP. Neither
    // file leaves area 1 this way either.
    programConfig.autoHurlRules[0] = {"*.ZIP", 2};
    board.messagesTakeKeys = true;
    board.press("<Enter><Look><Enter>");
    autoHurlArea(Board::area(1));
    EXPECT_THAT(board.look(1),
                ContainsRegex("AutoHurling ONE.ZIP      ERROR: can't hu.*\n.*AutoHurling TWO.ZIP"));
    EXPECT_THAT(board.files(2), ElementsAre("OLD.ZIP"));
    EXPECT_THAT(board.list(1), ElementsAre(ONE, " comment", TWO));
}

// A drive of its own whose file system holds `free` bytes more; not made where this process may not mount.
class SmallDrive {
public:
    // The new file system is mounted over the directory that serves as drive D:, so paths on D:
    // reach it with no change to the board. The user is checked first, and mount is not run at all
    // without root.
    SmallDrive(const Board& board, int64_t free) : root_(board.host("../d")) {
        mounted_ =
            geteuid() == 0 &&
            std::system(("mount -t tmpfs -o size=64k halvex-small-drive " + root_.string() + " 2>/dev/null")
                            .c_str()) == 0;
        // Without the mount, freeBytes() would measure the disk that holds the board, and the
        // filler below would be sized to fill that disk.
        if (!mounted_) return;
        // The filler takes what is free beyond the wanted rest: with 65536 bytes free and 8192
        // wanted, it is 57344 bytes long. The free space must not be less than the wanted rest, or
        // the size would wrap around to a huge number.
        board.write("../d/FILL", std::string(static_cast<size_t>(freeBytes() - free), 'f'));
    }
    // Unmounts only what the constructor mounted. The drive must go before the board whose
    // directory it covers, so declare it after the board.
    ~SmallDrive() {
        if (mounted_) {
            EXPECT_EQ(std::system(("umount " + root_.string()).c_str()), 0);
        }
    }
    // A copy would unmount the same directory a second time.
    SmallDrive(const SmallDrive&) = delete;
    SmallDrive& operator=(const SmallDrive&) = delete;

    bool mounted() const { return mounted_; }
    // The blocks open to ordinary users times the block size, or -1 where the file system cannot
    // be asked.
    int64_t freeBytes() const {
        struct statvfs disk {};
        return statvfs(root_.c_str(), &disk) == 0 ? static_cast<int64_t>(disk.f_bavail * disk.f_frsize) : -1;
    }

private:
    std::filesystem::path root_;
    bool mounted_ = false;
};

// A file that has no room to go to is never described there, even when the list can no longer be written.
TEST(HurlLog, ToANearlyFullDriveDescribesEachFileWhereItLies) {
    Board board(BBS_RA_111, {{"BIG1.ZIP     one", "BIG2.ZIP     two"}, {}});
    board.addFile(1, "BIG1.ZIP", std::string(6145, '1'));
    board.addFile(1, "BIG2.ZIP", std::string(6144, '2'));
    const SmallDrive drive(board, 8192);
    if (!drive.mounted()) GTEST_SKIP() << "a small file system needs the right to mount one";
    // The results below depend on the exact room left, so a file system that rounds otherwise ends
    // the test here instead of failing it in a misleading way further down.
    ASSERT_EQ(drive.freeBytes(), 8192);
    // Area 2 is pointed at the small drive only now, and its list does not exist there yet.
    Board::area(2).path = "D:\\";
    Board::area(2).listFile = "D:\\FILES.BBS";
    edit(board, 1, "<F2><F2><F5>" + pickKeys(2) + "<Enter><Look> <Esc>");
    // The target's lock, held until each file is there, takes room too: no copy fits, and no list is
    // written.
    EXPECT_THAT(board.look(0), AllOf(HasSubstr("Hurling BIG1.ZIP     ERROR: can't hurl"),
                                     HasSubstr("Hurling BIG2.ZIP     ERROR: can't hurl")));
    EXPECT_THAT(board.messages, ElementsAre("Cannot find FILES.BBS or DIR: D:\\FILES.BBS"));
    EXPECT_THAT(board.files(1), ElementsAre("BIG1.ZIP", "BIG2.ZIP"));
    EXPECT_THAT(board.list(1), ElementsAre("BIG1.ZIP     one", "BIG2.ZIP     two"));
    // Nothing but the filler remains: no list, no lock and no part of a copy.
    EXPECT_THAT(board.names("../d"), ElementsAre("FILL"));
}

TEST(HurlLog, NamesATargetDirectoryRemovedWhileThePositionIsPicked) {
    Board board(BBS_RA_111, {{ONE}, {OLD}});
    bool removed = false;
    host.faultOnFile = [&](const std::string& call, const std::string& path) {
        // std::exchange stands last in the condition, so it is reached only for area 2's list. It
        // gives the old value and sets the flag, and the directory is removed at the first such
        // read alone.
        if (call == "read" && path.ends_with("/FILES/A2/FILES.BBS") && !std::exchange(removed, true))
            std::filesystem::remove_all(board.host(Board::directory(2)));
        return 0;
    };
    edit(board, 1, "<F5>" + pickKeys(2) + "<Enter> <Esc>");
    host.faultOnFile = nullptr;
    // Guards the test itself: had the list never been read, nothing would have been removed and
    // the checks below would say nothing about that case.
    EXPECT_TRUE(removed);
    EXPECT_THAT(board.messages, ElementsAre("Path C:\\FILES\\A2\\ does not exist"));
    EXPECT_THAT(board.list(1), ElementsAre(ONE));
    EXPECT_THAT(board.files(1), ElementsAre("ONE.ZIP"));
}

// The names that an area's list describes, as the board reads them. The database's texts may belong to the
// headers of a moment before: its three files cannot all change at once.
Lines describedNames(const Board& board, int area) {
    Lines names;
    if (programConfig.bbsType == BBS_RA_200) {
        const std::string headers = board.read(board.listPath(area));
        // Here a list is a row of records of 194 bytes, each beginning with the length of the name
        // and then the name: a 7 and ONE.ZIP. The bound leaves out a record that is cut short at
        // the end of the file.
        for (size_t at = 0; at + 194 <= headers.size(); at += 194)
            names.push_back(headers.substr(at + 1, static_cast<size_t>(headers[at])));
        return names;
    }
    // The name ends at the first blank, so "ONE.ZIP      first" gives ONE.ZIP, and a line without
    // a blank is taken whole. A line that begins with a blank gives an empty name, which matches
    // no file.
    for (const std::string& line : board.list(area)) names.push_back(line.substr(0, line.find(' ')));
    return names;
}

// The board reads the lists while files move: each file is described in its own directory's list at every
// moment, and the second description of a moment before goes at the next /K.
TEST_P(Hurl, DescribesEachFileWhereItIsWhereverTheRunIsKilled) {
    // A run without keys stands for AutoHurl, which is called directly and not through the editor.
    const std::pair<const char*, std::string> runs[] = {
        {"Hurl", "<F2><F2><F5>" + pickKeys(2) + "<Enter> <Alt-X>"},
        {"Copy", "<F2><F2><F6>" + pickKeys(2) + "<Enter> <Alt-X>"},
        {"AutoHurl", ""},
    };
    for (const auto& [name, keys] : runs) {
        for (int step = 0;; ++step) {
            Board board(GetParam(), {{ONE, TWO}, {OLD}});
            programConfig.autoHurlRules[0] = {"*.ZIP", 2};
            const bool reached = killAt(step, [&] {
                if (keys.empty()) {
                    autoHurlArea(Board::area(1));
                } else {
                    edit(board, 1, keys);
                }
            });
            for (const int area : {1, 2}) {
                // The check goes from file to list only. A description whose file is not there
                // yet, or no longer, passes, since that is the state a kill may leave behind.
                for (const std::string& file : board.files(area)) {
                    if (file.starts_with('.')) continue;  // what Halvex hides from the board
                    EXPECT_THAT(describedNames(board, area), Contains(file))
                        << name << " step " << step << ": " << file << " undescribed in area " << area;
                }
            }
            if (!reached) break;
        }
    }
}

// To another drive a file is copied: its copy stands whole under a hidden name before it is described there.
TEST(Killed, AtAnyStepOfAHurlToAnotherDriveLeavesEachFileDescribedWhereItLies) {
    for (int step = 0;; ++step) {
        Board board(BBS_RA_111, {{ONE, TWO}, {}});
        // D: is a plain directory of the test here. The other drive letter alone makes the hurl
        // copy the file instead of renaming it.
        Board::area(2).path = "D:\\";
        Board::area(2).listFile = "D:\\FILES.BBS";
        const bool reached =
            killAt(step, [&] { edit(board, 1, "<F2><F2><F5>" + pickKeys(2) + "<Enter><Enter> <Alt-X>"); });
        const std::pair<std::string, std::string> areas[] = {{Board::directory(1), board.listPath(1)},
                                                             {"../d", "../d/FILES.BBS"}};
        for (const auto& [directory, list] : areas) {
            Lines described;
            // A kill before the first write leaves no list on D:. The names then stay empty, and
            // any visible file there fails the check.
            if (board.exists(list)) {
                for (const std::string& line : board.lines(list))
                    described.push_back(line.substr(0, line.find(' ')));
            }
            for (const std::string& file : board.names(directory)) {
                if (file.starts_with('.') || file == "FILES.BBS") continue;
                EXPECT_THAT(described, Contains(file))
                    << "step " << step << ": " << file << " in " << directory;
            }
        }
        if (!reached) {
            // The run that was not killed must have moved both files, or a hurl that does nothing
            // would pass the whole sweep.
            EXPECT_THAT(board.names("../d"), ElementsAre("FILES.BBS", "ONE.ZIP", "TWO.ZIP"));
            break;
        }
    }
}

TEST_P(Hurl, RefusesTheAreasOwnDirectoryAndList) {
    Board board(GetParam(), {{ONE}, {}});
    edit(board, 1, "<F5>" + pickKeys(1) + "<Esc>");
    EXPECT_THAT(board.messages, ElementsAre(HasSubstr("own directory or list")));
    EXPECT_THAT(board.list(1), ElementsAre(ONE));
}

TEST_P(Hurl, AltQWhilePickingSavesTheSourceAlone) {
    Board board(GetParam(), {{ONE}, {OLD}});
    // Area 2's list is read-only so that an attempt to save it would leave a message. The empty
    // messages at the end thus prove that the text typed there was never written.
    board.makeReadOnly(board.listPath(2));
    EXPECT_THROW(edit(board, 1, "<End>!<F5>" + pickKeys(2) + "x<Ctrl-Y><Alt-Q>"), FatalJump);
    EXPECT_THAT(board.list(1), ElementsAre(ONE + '!'));
    EXPECT_THAT(board.messages, IsEmpty());
}

TEST(HurlUnderPcboard, NeverTearsOrSplitsADescription) {
    Board board(BBS_PCB_150, {{ONE, MORE + "one", " heading", TWO, MORE + "two"}, {OLD, MORE + "old"}});
    // The position picked is the second line of the target, in the middle of OLD.ZIP's
    // description. What is hurled has to land below that description, not inside it.
    const std::string intoOld = "<F5>" + pickKeys(2) + "<Ctrl-Home><Down><Enter> ";
    // <F2> tags a line and steps down. The first hurl starts on the second line of ONE.ZIP and
    // takes its whole entry. The second has the heading tagged and, after <Down>, only the second
    // line of TWO.ZIP; the heading goes, while that line stays with its entry. The heading lands
    // above ONE.ZIP because both hurls aim at the same place.
    edit(board, 1, "<Down>" + intoOld + "<Ctrl-Home><F2><Down><F2>" + intoOld + "<Esc>");
    EXPECT_THAT(board.list(1), ElementsAre(TWO, MORE + "two"));
    EXPECT_THAT(board.list(2), ElementsAre(OLD, MORE + "old", " heading", ONE, MORE + "one"));
}

TEST(HurlUnderPcboard, GivesAnOverwrittenFilesEntryItsNewSizeAndKeepsTextTypedOnAnOrphan) {
    Board board(BBS_PCB_150, {{ONE}, {"ONE.ZIP      theirs"}});
    // Size and date differ from those of the file in area 2, so the entry shows whose it took: 3
    // bytes for "123" and 01-01-96, with the description "theirs" kept.
    board.addFile(1, "ONE.ZIP", "123", "1996-01-01 00:00");
    board.addFile(1, "NEW.TXT", "");
    programConfig.autoAddOrphans = true;
    edit(board, 1, "<Down><Down><End>typed<Ctrl-Home><F5>" + pickKeys(2) + "<Enter><Enter> <Alt-X>");
    EXPECT_THAT(board.lines(board.listPath(2)), ElementsAre("ONE.ZIP             3  01-01-96  theirs"));
    EXPECT_THAT(board.list(1), Contains(EndsWith("typed")));
}

TEST(HurlUnderPcboard, ComesBackToItsOwnConference) {
    Board board(BBS_PCB_150, {{ONE}, {}, {}});
    board.press("<Enter><Enter><F5><Down><Enter><Enter><Enter> <Alt-X><Look><Esc><Esc>");
    menuFileDescriptions();
    // The 7 is the size of a file that holds just its own name, ONE.ZIP.
    EXPECT_THAT(board.lines(board.listPath(3)), ElementsAre("ONE.ZIP             7  01-02-95  first"));
    EXPECT_THAT(board.look(), AllOf(HasSubstr("[Main Board]"), HasSubstr("[  2] Area 2")));
}

TEST_P(Hurl, AutoHurlFollowsTheFirstRuleThatItCan) {
    Board board(GetParam(), {{ONE, MORE + "more", "NODELIST.002 new", "STAYS.TXT    here"},
                             {OLD, MORE + "too", "LAST.TXT     x"},
                             {"NODELIST.001 old", MORE + "week"}});
    // Rules are tried in order, and one that cannot be followed is passed over. "*.*" to area 1 is
    // the source itself, and the board has no area 99, so ONE.ZIP goes by the third rule to area 2
    // and never gets to "ONE.*". STAYS.TXT matches only the first two and stays. The last rule
    // drops the description of NODELIST.001 from area 3's list but leaves its file.
    programConfig.autoHurlRules = {
        {{"*.*", 1}, {"*.*", 99}, {"*.ZIP", 2}, {"ONE.*", 3}, {"NODELIST.*", 3, false, true}}};
    autoHurlArea(Board::area(1));
    EXPECT_THAT(board.list(1), ElementsAre("STAYS.TXT    here"));
    EXPECT_THAT(board.joinedList(2), ElementsAre(OLD + " too", ONE + " more", "LAST.TXT     x"));
    EXPECT_THAT(board.list(3), ElementsAre("NODELIST.002 new"));
    EXPECT_THAT(board.files(3), ElementsAre("NODELIST.001", "NODELIST.002"));
    // Rules that could not be followed do not count as a failure of the run.
    EXPECT_FALSE(runHasFailed);
}

TEST(Delete, AsksForEachFileAndTakesContinuationLinesOnce) {
    Board board(BBS_RA_111,
                {{ONE, MORE + "a", TWO, MORE + "b", " comment", OLD, "SIX.ZIP      locked", "END.ZIP"}});
    board.makeReadOnly("FILES/A1/SIX.ZIP");
    // One answer for each file, none for continuation or comment lines: yes to ONE.ZIP, no to
    // TWO.ZIP, yes to OLD.ZIP and SIX.ZIP, and <Esc> ahead of END.ZIP. SIX.ZIP cannot be deleted,
    // so its description stays.
    edit(board, 1, "<Alt-F2><F7><Enter><Right><Enter><Enter><Enter><Esc><Alt-X>");
    EXPECT_THAT(board.list(1), ElementsAre(TWO, MORE + "b", " comment", "SIX.ZIP      locked", "END.ZIP"));
    EXPECT_THAT(board.files(1), ElementsAre("END.ZIP", "SIX.ZIP", "TWO.ZIP"));
    EXPECT_THAT(board.messages, ElementsAre("Cannot delete SIX.ZIP"));
}

TEST(Delete, OffLineKeepsTheDescriptionAndUnwantedLeavesARecord) {
    Board board(BBS_RA_111, {{"ONE.ZIP      [05] first", MORE + "more", TWO, OLD, "SIX.ZIP"}});
    programConfig.counterFormat = "[00]";
    // Neither path is set yet, so both keys only give a message and the list stays as it is for
    // the steps below.
    edit(board, 1, "<Shift-F7><Alt-F7><Esc>");
    programConfig.offlinePath = programConfig.deletedPath = "D:\\";
    board.write("../d/FILES.BBS", "");
    edit(board, 1, "<F2><F2><Shift-F7><Enter><Alt-M><Alt-F7><Enter><Alt-X>");
    // The first pass deletes OLD.ZIP and records it in BAD.CTL. The second cannot make its record
    // because the directory is missing; SIX.ZIP leaves the list all the same, with a message.
    for (const char* badFiles : {"C:\\BAD.CTL", "C:\\NONE\\BAD.CTL"}) {
        programConfig.badFilesCtl = badFiles;
        edit(board, 1, "<Down><Down><Alt-F7><Enter><Alt-X>");
    }
    // The mark goes behind the download counter, which keeps its place at the start of the
    // description.
    EXPECT_THAT(board.list(1), ElementsAre("ONE.ZIP      [05] [OFFLINE]first", MORE + "more"));
    EXPECT_THAT(board.names("../d"), ElementsAre("FILES.BBS", "ONE.ZIP", "TWO.ZIP"));
    EXPECT_EQ(board.read("../d/FILES.BBS") + board.read("BAD.CTL"),
              dosText({"TWO.ZIP      [DELETED] by Halvex 3.01", "OLD.ZIP"}));
    EXPECT_THAT(board.messages, ElementsAre("Cannot OFFLINE: Path not setup", "Cannot DELETE: Path not setup",
                                            "Cannot make C:\\NONE\\BAD.CTL (No such file or directory)"));
}

TEST(Delete, UnderPcboardKeepsDescriptionsApartAndAsksBeforeReplacingAnOffLineFile) {
    Board board(BBS_PCB_150, {{ONE, TWO, "Sizeless line", MORE + "its own"}});
    programConfig.offlinePath = programConfig.deletedPath = "D:\\";
    board.write("../d/FILES.BBS", "");
    board.write("../d/TWO.ZIP", "another");
    // ONE.ZIP is moved to D: and recorded there. TWO.ZIP exists on D: already, and <Right><Enter>
    // declines to replace it, so its entry stays. <F7> then removes the line without a size
    // together with its own continuation line, and TWO.ZIP above it is not touched.
    edit(board, 1, "<Alt-F7><Enter><Shift-F7><Enter><Right><Enter><Down><F7><Alt-X>");
    EXPECT_THAT(board.list(1), ElementsAre(TWO));
    EXPECT_EQ(board.read("../d/TWO.ZIP"), "another");
    EXPECT_THAT(board.lines("../d/FILES.BBS"),
                ElementsAre(StartsWith("ONE.ZIP             0  03-15-96  [DELETED]")));
}

TEST(InvalidNames, ReachNoFileAndNoProgram) {
    // By DOS rules the first three would lead to the real ONE.ZIP, through a directory, a drive
    // and a wildcard. The last holds a character that a shell takes for a pipe.
    for (const char* name : {"A\\..\\ONE.ZIP", "C:ONE.ZIP", "O*.ZIP", "A|B.ZIP"}) {
        Board board(BBS_RA_111, {{ONE}, {}});
        // Written over the list after the board was made, so that ONE.ZIP lies in the directory
        // but the bad name has no file of its own.
        board.write(board.listPath(1), dosText({name}));
        Board::area(1).cdRom = true;  // so that it counts as existing
        board.addRecorder("tool");
        programConfig.externalCommands[0].command = programConfig.packerDefs[1].packCommand = "tool %F %R";
        programConfig.packerDefs[1].extractCommand = programConfig.mtaPath = "tool";
        programConfig.useMta = true;
        // The keys try viewing, deleting, renaming, packing, converting and hurling in one go. One
        // of them that took the name as it stands would show in the directory or among the
        // recorded calls.
        edit(board, 1,
             "<F8><F7><Enter><Alt-N><End><Backspace>X<Enter><Alt-P>N.ZIP<Enter><Alt-S>" + command(4, 0) +
                 "<F5>2<Enter><Enter> <Esc>");
        EXPECT_THAT(board.files(1), ElementsAre("ONE.ZIP")) << name;
        EXPECT_THAT(board.calls(), IsEmpty()) << name;
    }
}

TEST(Viewer, RunsInTheAreasDirectoryWithItsMacrosFilled) {
    Board board(BBS_RA_111, {{ONE, "README"}});
    board.addFile(1, "README", "");
    board.addRecorder("view");
    // The first command whose pattern fits is run: "zip" takes ONE.ZIP whatever the case, and
    // README falls through to "*". The recorder notes its current directory and then each
    // argument, so %F gives the whole path, %f the name, %P the directory with its slash and %p
    // without it, while %x% leaves no argument.
    programConfig.externalCommands = {{{"zip", "view %F %f %P %p %x%"}, {"*", "view %f"}}};
    const Environment shell("SHELL", board.host("../bin/view").c_str());
    edit(board, 1, "<F8><Down><F8>" + command(0, 11) + "<Esc>");
    EXPECT_THAT(board.calls(),
                ElementsAre("[/c/FILES/A1][/c/FILES/A1/ONE.ZIP][ONE.ZIP][/c/FILES/A1/][/c/FILES/A1]",
                            "[/c/FILES/A1][README]", "[/c/FILES/A1]"));
    // The command is short as it is set up and grows too long only once ten whole paths are filled
    // in, so the limit has to be applied to the filled line.
    programConfig.externalCommands[0].command = "view " + times(10, "%F");
    edit(board, 1, "<F8><Esc>");
    EXPECT_THAT(board.messages, ElementsAre(StartsWith("Command line too long")));
}

TEST(Viewer, SaysWhyItRunsNothingButRunsOnAMissingFile) {
    Board board(BBS_RA_111, {{}});
    board.write(board.listPath(1), dosText({" comment", "A|B.ZIP      odd", "GONE.ZIP     missing"}));
    board.addRecorder("view");
    programConfig.externalCommands[0] = {"*", "view %f"};
    edit(board, 1, "<F8><Down><F8><Down><F8><Esc>");
    EXPECT_THAT(board.messages, ElementsAre("Cannot view; this line names no file!",
                                            "Cannot view; A|B.ZIP is not a file name"));
    // A single call: the comment line and the odd name were stopped before a program was started,
    // while the missing file was handed to the viewer.
    EXPECT_THAT(board.calls(), ElementsAre("[/c/FILES/A1][GONE.ZIP]"));
}

TEST(Viewer, NamesAProgramThatIsNotOnThePath) {
    Board board(BBS_RA_111, {{"PICTURE.GIF  a"}});
    board.addFile(1, "PICTURE.GIF", "");
    programConfig.externalCommands[0] = {"GIF", "vgif %F"};
    edit(board, 1, "<F8><Esc>");
    EXPECT_THAT(board.messages, ElementsAre("Cannot run vgif: it was not found on the PATH"));
}

TEST(Packing, MakesARealArchiveWithTheFirstFilesDescription) {
    for (const auto& [keys, archive] :
         {std::pair{"new.zip<Enter>", "NEW.ZIP"}, {"new<Enter><Enter>", "NEW.ARJ"}}) {
        Board board(BBS_RA_111,
                    {{"A.TXT        a", MORE + "goes", " comment", "B.TXT        b", MORE + "stays", OLD}});
        // B.TXT is tagged before A.TXT, so it counts as the first file and its entry becomes the
        // archive's, with its second line kept. The entry of A.TXT goes whole, and the comment
        // tagged along with it stays.
        edit(board, 1,
             std::string("<Down><Down><Down><F2><Ctrl-Home><F2><F2><F2><Alt-P>") + keys + "<Alt-X>");
        EXPECT_THAT(board.list(1),
                    ElementsAre(" comment", archive + std::string("      b"), MORE + "stays", OLD));
        EXPECT_THAT(board.files(1), ElementsAre(archive, "OLD.ZIP"));
    }
}

TEST(Packing, IntoAListedArchiveShowsItsTwoEntriesAsDuplicates) {
    Board board(BBS_RA_111, {{"A.TXT        a", OLD}});
    // The packer does nothing and reports success, so the list changes as after a real run:
    // A.TXT's entry is renamed to OLD.ZIP, a name that the list already has.
    programConfig.packerDefs[1].packCommand = "true %O %R";
    edit(board, 1, "<Alt-P>old.zip<Enter><Look><Alt-X>");
    EXPECT_EQ(board.looks.at(0).attrOf("OLD.ZIP      a"), defaultPalette[SLOT_EDIT_DUPLICATE]);
}

TEST(Packing, NamesAnArchiveNameThatIsNoFileNameAsTyped) {
    Board board(BBS_RA_111, {{ONE}});
    edit(board, 1, "<Alt-P>..\\..\\ev<Enter><Down><Enter><Alt-P>a|b.zip<Enter><Esc><Right><Enter>");
    EXPECT_THAT(board.messages, ElementsAre("..\\..\\EV is not a file name", "A|B.ZIP is not a file name"));
    EXPECT_THAT(board.files(1), ElementsAre("ONE.ZIP"));
}

TEST(Packing, ThatFailsLeavesTheEntries) {
    Board board(BBS_RA_111, {{ONE, TWO}});
    // The packer notes its call and then fails. Both a new archive and one that is listed already
    // are tried, and neither may cost an entry.
    board.addRecorder("packer", "exit 1");
    programConfig.packerDefs[1].packCommand = "packer %O @%F";
    edit(board, 1, "<Alt-P>new.zip<Enter><Alt-P>two.zip<Enter><Alt-X>");
    // A directory in the place of the response file keeps that file from being written. The packer
    // is then not started at all, which is why two calls are expected and not three.
    board.makeDirectory("FILES/A1/RESPFILE.@@@");
    edit(board, 1, "<Alt-P>new.zip<Enter><Alt-X>");
    EXPECT_THAT(board.list(1), ElementsAre(ONE, TWO));
    EXPECT_THAT(board.calls(), SizeIs(2));
    EXPECT_THAT(board.messages, ElementsAre("Cannot make C:\\FILES\\A1\\RespFile.@@@ (Is a directory)"));
}

TEST(Mta, GetsItsCommandLineAndResponseFileAndTheListFollows) {
    Board board(BBS_RA_111, {{"A.ARJ        a", "B.ARJ        b"}});
    // The response file is copied while the program runs, for the check afterwards. The second
    // argument is /SIM only in the trial run; in the real one it is /F, and A.ARJ is converted.
    board.addRecorder("mta", "cp RESPFILE.@@@ ../response; [ $2 = /SIM ] || mv A.ARJ A.ZIP");
    // MTA is not switched on yet, so this gives the message checked at the end and adds no call.
    edit(board, 1, "<Alt-S><Esc>");
    programConfig.useMta = true;
    edit(board, 1, "<Alt-S><F2><F2><Alt-R><Down><Enter><Alt-X>");
    const std::string where = "[/F][/W/c/FILES/A1/][/@/c/FILES/A1/RESPFILE.@@@]";
    EXPECT_THAT(board.calls(),
                ElementsAre("[/c/FILES/A1][/MAR][/SIM]" + where, "[/c/FILES/A1][/MAR]" + where + "[/ZIP]"));
    EXPECT_THAT(board.lines("FILES/response"), ElementsAre("C:\\FILES\\A1\\A.ARJ", "C:\\FILES\\A1\\B.ARJ"));
    // The entry follows the file that changed its extension. B.ARJ was handed over as well but is
    // still there under its name, so its entry stays.
    EXPECT_THAT(board.list(1), ElementsAre("A.ZIP        a", "B.ARJ        b"));
    EXPECT_THAT(board.files(1), ElementsAre("A.ZIP", "B.ARJ"));
    EXPECT_THAT(board.messages, ElementsAre("MTA is not set up. Please run Setup"));
}

TEST(AdoptFileIdDiz, ReportsWhyThereIsNone) {
    Board board(BBS_RA_111, {{ONE, "A.TXT", "B.ARJ"}});
    programConfig.packerDefs[0].extractCommand = "no-such-program";
    // Each of the three tagged files gives its own message, so a failure on one does not keep the
    // next from being tried.
    edit(board, 1, "<F2><F2><F2>" + command(4, 0) + "<Esc>");
    EXPECT_THAT(board.messages, ElementsAre("Packer returned error: 9", "Cannot find Pack pgm for: A.TXT",
                                            "Cannot find Pack pgm for: B.ARJ"));
}

}  // namespace
}  // namespace halvex::test
