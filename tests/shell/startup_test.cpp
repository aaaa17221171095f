/*
 * Starts the program on throwaway boards and checks its exit code, its printed text, its messages
 * and the files it leaves, from the reading of switches to drives, memory, help and damaged files.
 * A typical test makes a Board, then changes the global programConfig or the environment, and
 * calls runProgram with switches and, for the menus, keys. Messages and printed text gather over
 * the runs of one Board unless a test clears them, so expected lists follow the order of the runs.
 * A <Look> among the keys keeps the screen of that moment for look().
 */
#include <map>
#include <random>
#include <regex>
#include <sstream>

#include "platform/far_heap.h"
#include "platform/machine.h"
#include "platform/xms_driver.h"
#include "shell/command_line.h"
#include "support/program.h"

namespace halvex::test {
namespace {

using namespace testing;

// Switches may stand apart, behind one slash or run together, in either case, and their effects
// add up. Words such as /VGA and the bare slashes in "/A//" are accepted without setting a batch
// flag.
TEST(CommandLine, ReadsItsSwitches) {
    // After the arguments come the flags, the mask of listings and the Auto Hurl area. Listing n
    // sets bit n - 1: listings 1, 10 and 3 give 0x001 + 0x200 + 0x004 = 0x205, and 007 is listing
    // 7, so 0x40.
    const std::tuple<Lines, int, int, int> cases[] = {
        {{"/a", "/K"}, BATCH_ADJUST | BATCH_KILL_MISSING, 0, 0},
        {{"/AK"}, BATCH_ADJUST | BATCH_KILL_MISSING, 0, 0},
        {{"/L:1/l:10", "/L:3"}, BATCH_LISTINGS, 0x205, 0},
        {{"/H:5/U"}, BATCH_AUTOHURL | BATCH_UPDATE_HEADERS, 0, 5},
        {{"/H:0000001"}, BATCH_AUTOHURL, 0, 1},
        {{"/L:007"}, BATCH_LISTINGS, 0x40, 0},
        {{"/VGA", "/M", "/C", "/A//"}, BATCH_ADJUST, 0, 0},
    };
    // The arguments are taken as a copy, because the program's own name is put in front of them.
    for (auto [arguments, flags, mask, area] : cases) {
        arguments.insert(arguments.begin(), "/usr/local/bin/halvex");
        const CommandLine parsed = parseCommandLine(arguments);
        EXPECT_EQ(std::tuple(int{parsed.batchFlags}, int{parsed.listingMask}, int(parsed.autoHurlArea)),
                  std::tuple(flags, mask, area))
            << arguments[1];
        EXPECT_EQ(parsed.refusal, "") << arguments[1];
    }
}

// Every file of the board, by its path.
std::map<std::string, std::string> bytesOf(const Board& board) {
    // Two of these maps are equal only if no file was added, removed or altered between them.
    // Directories are left out, so an empty one that appears goes unnoticed.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(board.host())) {
        if (entry.is_regular_file()) {
            const std::string path = entry.path().lexically_relative(board.host());
            files[path] = board.read(path);
        }
    }
    return files;
}

// A line with one bad switch is refused as a whole, even where a good one stands beside it, as in
// "/O /K/Q". Of several operations one runs, whatever their order on the line: /A goes before /K,
// and /K before /O.
TEST(CommandLine, AMistypedLineChangesNothingAndOnlyOneOperationRuns) {
    const std::string banner = "Halvex 3.01.\n";
    const std::string usage(USAGE_TEXT);
    const auto refused = [&](const std::string& why) { return banner + why + "\n" + usage; };
    // GONE.ZIP is listed without a file, and NEW.ZIP, added below, is a file without an entry. So
    // /K and /O each leave a list of their own, and the list tells which of them ran.
    const Lines untouched = {"ONE.ZIP x", "GONE.ZIP y"};
    const Lines killed = {"ONE.ZIP x"};
    const Lines orphaned = {"ONE.ZIP x", "GONE.ZIP y", "", "NEW.ZIP      [00] (new file)"};
    // What is printed, whole where the board must stay as it was (no list given), else in part.
    const std::tuple<Lines, int, std::string, std::optional<Lines>> cases[] = {
        {{"foo"}, 1, refused("\"foo\" is not a switch of Halvex."), {}},
        {{"ok"}, 1, refused("\"ok\" is not a switch of Halvex."), {}},
        {{"/srv/bbs/c"}, 1, refused("\"/srv/bbs/c\" is not a switch of Halvex."), {}},
        {{"C:\\BBS"}, 1, refused("\"C:\\BBS\" is not a switch of Halvex."), {}},
        {{"/X"}, 1, refused("\"/X\" is not a switch of Halvex."), {}},
        {{"/"}, 1, refused("\"/\" is not a switch of Halvex."), {}},
        {{"//"}, 1, refused("\"//\" is not a switch of Halvex."), {}},
        {{"/O", "/K/Q"}, 1, refused("\"/K/Q\" is not a switch of Halvex."), {}},
        {{"/H:"}, 1, refused("\"/H:\" is not a switch of Halvex."), {}},
        {{"--verbose"}, 1, refused("\"--verbose\" is not a switch of Halvex."), {}},
        {{"/L:0"}, 1, refused("\"/L:0\" names no listing: they are numbered 1 to 10."), {}},
        {{"/L:11"}, 1, refused("\"/L:11\" names no listing: they are numbered 1 to 10."), {}},
        {{"/L:"}, 1, refused("\"/L:\" names no listing: they are numbered 1 to 10."), {}},
        {{"/L:1", "/L:99999999999999999999"},
         1,
         refused("\"/L:99999999999999999999\" names no listing: they are numbered 1 to 10."),
         {}},
        {{"/K", "/?"}, 0, banner + usage, {}},
        {{"--help"}, 0, banner + usage, {}},
        {{"-h"}, 0, banner + usage, {}},
        {{"--version"}, 0, banner, {}},
        {{"/K"}, 0, "", killed},
        {{"/O"}, 0, "", orphaned},
        {{"/O", "/K"}, 0, "One operation to a run: /K runs; /O is left for another run.\n", killed},
        {{"/OK"}, 0, "One operation to a run: /K runs; /O is left for another run.\n", killed},
        {{"/o/k"}, 0, "One operation to a run: /K runs; /O is left for another run.\n", killed},
        {{"/O /K"}, 0, "One operation to a run: /K runs; /O is left for another run.\n", killed},
        {{"/O", "/K", "/A"},
         0,
         "One operation to a run: /A runs; /K and /O are left for another run.\n",
         untouched},
    };
    for (const auto& [arguments, exitCode, printed, list] : cases) {
        Board board(BBS_RA_111, {untouched});
        board.addFile(1, "NEW.ZIP", "new");
        // The settings are written before the snapshot, so that they are part of the state that a
        // refused line must leave alone.
        board.writer.writeSettings(programConfig);
        const auto before = bytesOf(board);
        EXPECT_EQ(runProgram(board, arguments), exitCode) << arguments.back();
        if (list) {
            EXPECT_THAT(board.printed, HasSubstr(printed)) << arguments.back();
            // Needed for the plain /K and /O: their expected text is empty, which HasSubstr finds
            // in any output. Here the notice must be absent exactly when none is expected.
            EXPECT_EQ(board.printed.find("One operation") == std::string::npos, printed.empty());
            EXPECT_EQ(board.joinedList(1), *list) << arguments.back();
        } else {
            // Compared whole, so that a refusal or a help text with anything printed before or
            // after it fails.
            EXPECT_EQ(board.printed, printed);
            EXPECT_EQ(bytesOf(board), before) << arguments.back();
        }
    }
}

// The lines of the README that install Halvex, with its board's drive C: in the sandbox.
std::string installLines(const Board& board) {
    std::istringstream readme(Sandbox().read(SOURCE_DIRECTORY "/README.md"));
    std::string commands;
    for (std::string line; std::getline(readme, line);) {
        // Only lines indented by four spaces that begin with these two commands are taken. An
        // install step that the README words in another way has to be added here, or the test runs
        // without it.
        if (!line.starts_with("    mkdir /srv/") && !line.starts_with("    cp build/")) continue;
        for (const auto& [from, to] :
             {std::pair<std::string, std::string>{"/srv/bbs/c/", board.host().string() + "/"},
              {"build/", BUILD_DIRECTORY "/"}}) {
            // The search goes on behind the inserted text. A build directory that itself ends in
            // "build/" would otherwise be found again in its own replacement, and the loop would
            // not end.
            for (size_t at = 0; (at = line.find(from, at)) != std::string::npos; at += to.size())
                line.replace(at, from.size(), to);
        }
        commands += line + '\n';
    }
    return commands;
}

// Follows the README's own commands, so a file that the program needs but the README does not copy
// shows up here as a failed run.
TEST(StartUp, AnInstallAsTheReadmeHasItWritesHeadersAndListings) {
    Board board(BBS_RA_200, {{"ONE.ZIP      first"}});
    // Takes away the program directory that came with the Board, so that whatever /U and /L:1 find
    // in it was put there by the install lines.
    std::filesystem::remove_all(board.host("HALVEX"));
    const std::string install = installLines(board);
    // Stops the test if the README no longer yields both kinds of command, before an incomplete
    // install is tried.
    ASSERT_THAT(install, AllOf(HasSubstr("mkdir "), HasSubstr("cp ")));
    board.shell("", install);

    EXPECT_EQ(runProgram(board, {"/U"}), 0);
    // The header's four lines and an empty one go in front of the entry, which itself stays as it
    // was.
    EXPECT_THAT(board.list(1), ElementsAre(StartsWith("\xC9\xCD"), HasSubstr("Area 1"), _, StartsWith("\xC8"),
                                           "", "ONE.ZIP      first"));
    EXPECT_EQ(runProgram(board, {"/L:1"}), 0);
    EXPECT_THAT(
        board.read("FILELIST.TXT"),
        AllOf(StartsWith("The files of this board on "), HasSubstr("\xC4[    1 ]\xC4\xC4 Area 1 "),
              HasSubstr("ONE.ZIP              7 95-01-02  first"), HasSubstr("     1 files in    1 areas")));
    EXPECT_THAT(board.messages, IsEmpty());

    // Kept from the good run, to be compared after the same listing has failed for want of its
    // template.
    const std::string listing = board.read("FILELIST.TXT");
    std::filesystem::remove(board.host("HALVEX/AREA_H.HVX"));
    std::filesystem::remove(board.host("HALVEX/INFBBS.HVX"));
    EXPECT_EQ(runProgram(board, {"/L:1"}), 1);
    EXPECT_EQ(runProgram(board, {"/U"}), 1);
    // One message from each failed run, in the order of the runs; the check for no messages above
    // makes sure that neither is left from the good ones.
    EXPECT_THAT(
        board.messages,
        ElementsAre("Listing 1 needs C:\\HALVEX\\AREA_H.HVX, which is not there; the old listing is kept",
                    "Cannot open C:\\HALVEX\\infbbs.hvx, please check!"));
    EXPECT_EQ(board.read("FILELIST.TXT"), listing);
}

// An operation with nothing selected counts as a failure with exit code 1, and its message names
// the setup screen where areas are selected for it.
TEST(StartUp, ABatchRunWithNoAreaSelectedSaysSoAndKeepsTheListing) {
    Board board(BBS_RA_111, {{"ONE.ZIP first", "GONE.ZIP gone"}});
    // This file gives /O something to add, as GONE.ZIP gives /K something to remove. The unchanged
    // list at the end therefore shows that neither touched the area.
    board.addFile(1, "NEW.ZIP", "new");
    board.write("HALVEX/INFBBS.HVX", "%A____\r\n");
    board.write("FILELIST.TXT", "last night's\r\n");
    // Clears the selections of every operation at once, so the one table serves all five cases.
    std::ranges::fill(programConfig.areaFlagTable, 0);
    const std::pair<const char*, const char*> cases[] = {
        {"/O",
         "No area is selected for Add Orphans: select them under Orphan/Missing check in Setup / System"},
        {"/K",
         "No area is selected for Delete Missing files: select them under Orphan/Missing check in Setup / "
         "System"},
        {"/A",
         "No area is selected for Adjust Listing: select them under Orphan/Missing check in Setup / System"},
        {"/U",
         "No area is selected for Update Headers: select them under Limited Action Areas in Setup / System"},
        {"/L:1",
         "No area is selected for listing 1: select them in Setup / Setup Listing; the old listing is kept"},
    };
    for (const auto& [line, message] : cases) {
        // One Board serves all the cases, so the message of the case before has to go first.
        board.messages.clear();
        EXPECT_EQ(runProgram(board, {line}), 1) << line;
        EXPECT_THAT(board.messages, ElementsAre(message));
    }
    EXPECT_THAT(board.list(1), ElementsAre("ONE.ZIP first", "GONE.ZIP gone"));
    EXPECT_EQ(board.read("FILELIST.TXT"), "last night's\r\n");
}

TEST(StartUp, ABatchRunSaysThatItTakesALongerLineThanTheSetupHas) {
    const std::tuple<BbsType, int, std::string> cases[] = {
        {BBS_RA_111, 45,
         "Max line length is 45 in Setup / System, too short for the lines of RemoteAccess "
         "1.11; this run takes 53.\n"},
        {BBS_PCB_150, 53,
         "Max line length is 53 in Setup / System, too short for the lines of PCBoard 15.0; "
         "this run takes 54.\n"},
        {BBS_PROBOARD, 40, ""},
        {BBS_MAX_200, 53, ""},
    };
    for (const auto& [type, length, message] : cases) {
        Board board(type, {{"ONE.ZIP      one"}});
        programConfig.maxLineLength = static_cast<int16_t>(length);
        EXPECT_EQ(runProgram(board, {"/A"}), 0);
        // Catches a notice where none is due, which the check below cannot do: an empty message is
        // found in any text.
        EXPECT_EQ(board.printed.find("Max line length") == std::string::npos, message.empty());
        EXPECT_THAT(board.printed, HasSubstr(message));
    }
}

// The first run leaves the setup with <Esc> and ends with a request to restart. The second picks a
// package there, goes on to the menu, and finds the board's area.
TEST(StartUp, WithoutAPackageLeadsToTheSetup) {
    Board board(BBS_RA_111, {{}});
    programConfig.bbsType = BBS_NONE;
    EXPECT_EQ(runProgram(board, {}, "<Esc>"), 0);
    EXPECT_THAT(board.messages, ElementsAre("BBS Program and System not setup. Press ENTER.",
                                            "Must set up BBS program. Please restart and try again"));
    runProgram(board, {}, "<Enter><Enter><F10><Enter><Look><Esc><End><Enter>");
    EXPECT_THAT(board.look(), HasSubstr("[  1] Area 1"));
}

// The setup tries the new path when it is saved, so the message comes at once and not at the next
// start.
TEST(SystemSetup, AWrongPathIsReportedAndLeavesNoOldBoardBehind) {
    Board board(BBS_RA_111, {{}});
    runMenuItem(board, 4, 0, "<Down>" + times(7, "<Del>") + "D:\\<Enter><F10>");
    // Drive D: lies beside the directory of drive C:, hence "../d"; lexically_normal folds the
    // "..", so that the path reads as the program prints it.
    EXPECT_THAT(board.messages, ElementsAre("Cannot open D:\\CONFIG.RA, please check! D: is " +
                                            board.host("../d").lexically_normal().string() +
                                            " (HALVEX_DRIVE_D), which is empty."));
}

// Its first 30 lines, without the one that names the conference file.
std::string thirtyLinesOfPcboardDat() {
    std::string lines = "*** PCBoard Version 14.5 data file ***\r\n";
    for (int line = 2; line <= 30; ++line) lines += "0\r\n";
    return lines;
}

TEST(StartUp, NamesWhatIsWrongWithAFileThatOpens) {
    // The package, the file to overwrite, its new bytes and the whole message. PCBoard 15.0 too
    // wants "14.5" in the first line. A line that is quoted back shows a dot for each unprintable
    // byte and stops after 60 characters: the 11 of "..1PCBoard " and 49 of the 60 dashes, then
    // "...". The literal is split before that 1 because "\xFB1" would be read as a single escape.
    const std::tuple<BbsType, const char*, std::string, std::string> cases[] = {
        {BBS_RA_200, "BBS/CONFIG.RA", std::string(2695, '\0'),
         "C:\\BBS\\CONFIG.RA is too short for RemoteAccess 2.00!"},
        {BBS_MAX_200, "BBS/MAX.PRM", std::string(792, '\0'),
         "C:\\BBS\\MAX.PRM is too short for Maximus 2.00!"},
        {BBS_PCB_150, "BBS/PCBOARD.DAT", "*** PCBoard Version 15.0 data file ***\r\n",
         "C:\\BBS\\PCBOARD.DAT is of another version than PCBoard 15.0 uses: its first line lacks \"*** "
         "PCBoard Version 14.5\", it holds \"*** PCBoard Version 15.0 data file ***\""},
        {BBS_PCB_145, "BBS/PCBOARD.DAT",
         "\t\xFB"
         "1PCBoard " +
             std::string(60, '-'),
         "C:\\BBS\\PCBOARD.DAT is of another version than PCBoard 14.5a uses: its first line lacks \"*** "
         "PCBoard Version 14.5\", it holds \"..1PCBoard " +
             std::string(49, '-') + "...\""},
        {BBS_PCB_150, "BBS/PCBOARD.DAT", thirtyLinesOfPcboardDat(),
         "C:\\BBS\\PCBOARD.DAT has no line 31, which names the conference file!"},
        {BBS_PCB_145, "BBS/MAIN/CNAMES.@@@", "",
         "C:\\BBS\\MAIN\\CNAMES.@@@ holds no PCBoard 14.5a conferences!"},
        {BBS_PCB_145, "BBS/MAIN/CNAMES.@@@", "\0\0",
         "C:\\BBS\\MAIN\\CNAMES.@@@ holds no PCBoard 14.5a conferences!"},
    };
    for (const auto& [type, file, bytes, message] : cases) {
        Board board(type, {{}});
        // Replaces a file of a board that was complete, so the single message expected below is
        // about this file alone.
        board.write(file, bytes);
        EXPECT_EQ(runProgram(board, {"/K"}), 1) << file;
        EXPECT_THAT(board.messages, ElementsAre(message)) << file;
    }
}

TEST(StartUp, NamesTheWholePathOfAConfigurationThatIsNotThere) {
    Board board(BBS_PCB_150, {{}});
    // Two bytes and nothing behind them: the file opens, but yields no conference.
    board.write("BBS/MAIN/CNAMES.@@@", "\x58\2");
    runProgram(board, {"/K"});
    // With no directory to go in front, the second run looks for the file in the root of C:, and
    // its message still gives drive and root.
    programConfig.bbsPath = "";
    runProgram(board, {"/K"});
    EXPECT_THAT(board.messages, ElementsAre("C:\\BBS\\MAIN\\CNAMES.@@@ holds no PCBoard 15.0 conferences!",
                                            "Cannot open C:\\PCBOARD.DAT, please check!"));
}

TEST(StartUp, SaysWhereADriveIsAndWhatIsWrongWithIt) {
    // The note is added to the same "Cannot open" message in each case. The text in the third
    // field is printed at the start, ahead of the program's banner.
    const std::string cannotOpen = "Cannot open C:\\BBS\\CONFIG.RA, please check! ";
    // The variable, its value, what the start prints and what the failure says; <E> stands for an empty
    // directory, <F> for a file.
    const std::tuple<const char*, std::string, std::string, std::string> cases[] = {
        {"HALVEX_DRIVE_C", "/nonexistent", "", "C: is /nonexistent (HALVEX_DRIVE_C), which does not exist."},
        {"HALVEX_DRIVE_C", "<F>", "", "C: is <F> (HALVEX_DRIVE_C), which is not a directory."},
        {"HALVEX_DRIVE_C", "<E>", "", "C: is <E> (HALVEX_DRIVE_C), which is empty."},
        {"HALVEX_DRIVE_C", "", "HALVEX_DRIVE_C is empty, and maps no drive.\n",
         "C: is no drive: HALVEX_DRIVE_C gives it no directory."},
        {"HALVEX_DRIVE_c", "",
         "HALVEX_DRIVE_c names no drive: the drives are HALVEX_DRIVE_A to HALVEX_DRIVE_Z.\n",
         "C: is no drive: HALVEX_DRIVE_C gives it no directory."},
        {"HALVEX_DRIVE_CC", "",
         "HALVEX_DRIVE_CC names no drive: the drives are HALVEX_DRIVE_A to HALVEX_DRIVE_Z.\n",
         "C: is no drive: HALVEX_DRIVE_C gives it no directory."},
    };
    // Taken as copies, since the markers in the value and the note are replaced by this Board's
    // own paths.
    for (auto [variable, value, printed, note] : cases) {
        Board board(BBS_RA_111, {{"ONE.ZIP one"}});
        board.makeDirectory("../e");
        board.write("../f", "");
        // The value and the note name the same place, so both are filled in. The 3 below is the
        // length of a marker.
        for (std::string* text : {&value, &note}) {
            for (const auto& [marker, path] : {std::pair{"<E>", "../e"}, {"<F>", "../f"}}) {
                if (const size_t at = text->find(marker); at != std::string::npos)
                    text->replace(at, 3, board.host(path).lexically_normal().string());
            }
        }
        // The order matters: C: is unmapped first, and the case's variable is set after it. The
        // other way round, the cases that set HALVEX_DRIVE_C would lose their value again.
        const Environment unsetC("HALVEX_DRIVE_C", nullptr);
        const Environment given(variable, value.c_str());
        EXPECT_EQ(runProgram(board, {"/K"}), 1) << variable << '=' << value;
        // Where nothing is expected in front, this also shows that the banner comes first.
        EXPECT_THAT(board.printed, StartsWith(printed + "Halvex 3.01.\n"));
        EXPECT_THAT(board.messages, ElementsAre(cannotOpen + note)) << variable << '=' << value;
    }
}

// The current directory stands in for C: only if no drive at all is mapped. That is why D: is
// unset here too; in the test above, C: without a variable is "no drive".
TEST(StartUp, SaysThatCIsTheCurrentDirectoryWhenNoVariableMapsADrive) {
    Board board(BBS_RA_111, {{"ONE.ZIP one"}});
    const Environment unsetC("HALVEX_DRIVE_C", nullptr);
    const Environment unsetD("HALVEX_DRIVE_D", nullptr);
    // Points at the real board, yet the lower-case name maps nothing: the run still takes the
    // current directory and fails to find CONFIG.RA.
    const Environment misspelt("HALVEX_DRIVE_c", board.host().c_str());
    const std::string here = std::filesystem::current_path().string();
    EXPECT_EQ(runProgram(board, {"/K"}), 1);
    EXPECT_THAT(board.printed, StartsWith("HALVEX_DRIVE_c names no drive: the drives are HALVEX_DRIVE_A to "
                                          "HALVEX_DRIVE_Z.\nC: is the current directory, " +
                                          here + ".\nHalvex 3.01.\n"));
    EXPECT_THAT(board.messages, ElementsAre("Cannot open C:\\BBS\\CONFIG.RA, please check! C: is the current "
                                            "directory, " +
                                            here + ", as no HALVEX_DRIVE_ variable maps a drive."));
}

TEST(StartUp, TakesADriveOnARelativePath) {
    Board board(BBS_RA_111, {{"GONE.ZIP gone"}});
    const Environment relative("HALVEX_DRIVE_C",
                               board.host().lexically_relative(std::filesystem::current_path()).c_str());
    // The entry without a file is gone afterwards, so the run did reach this board's list by the
    // relative path.
    EXPECT_EQ(runProgram(board, {"/K"}), 0);
    EXPECT_THAT(board.list(1), IsEmpty());
}

TEST(SystemSetup, UnderPcboardSelectsAmongTheFirstConferencesAreas) {
    // Two empty lists make two areas. Area 2 on the screen shows that the selection goes beyond
    // the first one.
    Board board(BBS_PCB_150, {{}, {}});
    runMenuItem(board, 4, 0, times(6, "<Down>") + "<Enter><Look><Esc><F10>");
    EXPECT_THAT(board.look(), HasSubstr("Area 2"));
}

TEST(AutoHurlSetup, UnderPcboardOffersTheFirstConferencesAreas) {
    Board board(BBS_PCB_150, {{}, {}});
    // The rule stores only the number 2; the screen has to find the name that goes with it.
    programConfig.autoHurlRules[0] = {"*.GIF", 2};
    runMenuItem(board, 4, 12, "<Look><Esc>");
    EXPECT_THAT(board.look(), HasSubstr("(  2) Area 2"));
}

TEST(StartUp, MonochromeAndExitQuestion) {
    Board board(BBS_RA_111, {{}});
    programConfig.verifyOnExit = true;
    // The <Look> comes before the last <Enter>, while the question is still on the screen; that
    // <Enter> answers it and lets the run end with 0.
    EXPECT_EQ(runProgram(board, {"/M"}, "<Esc><Esc><Esc><Esc><Esc><Look><Enter>"), 0);
    EXPECT_THAT(board.look(), HasSubstr("Exit Halvex?"));
    // 0xB000 is the segment of monochrome text memory, which /M selects.
    EXPECT_EQ(screenState.videoSegment, 0xB000);
}

TEST(StartUp, AnnouncesWhatTheMachineHas) {
    Board board(BBS_RA_111, {});
    // The pretended machine has a multitasker of version 2, 6, which is printed as v2.06: the
    // minor number is filled up to two digits.
    const Temporarily machine(platform::machine, {platform::Multitasker{2, 6, 0x9000, [] {}}, true});
    runProgram(board, {"/S"});
    // The same switch with the overlaid build, which has one more line to print, about EMS. The
    // pattern below covers the output of both runs in order.
    runHalvex({board.host("HALVEX/halvex"), "/S"}, Build::OVERLAID);
    EXPECT_THAT(
        board.printed,
        ContainsRegex("3.01.\nRunning under DESQview v2.06\n.*3.01.\nSwapping to EMS memory\nRunning"));
}

TEST(Memory, TooLittleXmsEndsTheRun) {
    Board board(BBS_RA_111, {});
    // Without a driver there is no extended memory to be had, and the run ends with 2, where a
    // failed operation ends with 1.
    const Temporarily noDriver(platform::xmsDriver.installed, false);
    EXPECT_EQ(runProgram(board, {}), 2);
    EXPECT_THAT(board.printed, EndsWith("\nCannot allocate32000kB of XMS!\n"));
}

// Prints where a death test can see it.
struct LoudBoard : Board {
    using Board::Board;
    // A death test runs in a child process and matches only what that writes to stderr. Text
    // gathered in the Board would be lost with the child.
    void print(std::string_view text) override { std::cerr << text; }
};

TEST(Memory, RunningOutLeavesAReportAndALog) {
    LoudBoard board(BBS_RA_111, {Lines(5000, " text")});
    const auto run = [&] {
        // Leaves 200,000 bytes above what is in use now, too little for the work on 5000 lines.
        // The limit is set inside the child, so later tests keep their heap.
        platform::setHeapCapacity(platform::heapBytesUsed() + 200'000);
        runProgram(board, {"/S"});
    };
    EXPECT_EXIT(run(), ExitedWithCode(2),
                "Coreleft:    [0-9]+\nFarCoreLeft: [0-9]+\n\nGenerating Debug file MEMORY.LOG... Ready!");
    // The child's memory is gone, but the log that it wrote to the board's directory can be read
    // here.
    EXPECT_THAT(board.lines("MEMORY.LOG").at(0), MatchesRegex("USED +[0-9]+ [0-9A-F]{4}:[0-9A-F]{4} \".*"));
}

// The heap is damaged before the program starts, and the run has to notice it and end with 2
// instead of working on.
TEST(Memory, ADamagedHeapEndsTheRunAtTheTopLine) {
    LoudBoard board(BBS_RA_111, {{}});
    const auto run = [&] {
        {
            // The byte right behind the block is overwritten, through a volatile pointer so that
            // the compiler keeps the store. The block is released at the end of this scope, before
            // the run begins.
            std::vector<char> block(40);
            *static_cast<volatile char*>(block.data() + block.size()) = 'x';
        }
        // Hands a returned code on as the exit status, and skips the clean-up at exit, which would
        // work on the damaged heap. The report is not lost by this, as cerr does not hold text
        // back.
        _exit(runProgram(board, {}, "<Enter><Enter>"));
    };
    EXPECT_EXIT(run(), ExitedWithCode(2), "Internal Memory Allocation Error.*Coreleft    : ");
}

// Takes the topic numbers from the header itself, so a topic added there is tested without a
// change here.
TEST(Help, EveryTopicThatTheProgramNamesIsItsOwn) {
    Board board(BBS_RA_111, {});
    std::filesystem::copy(BUILD_DIRECTORY "/HALVEX.HLP", board.host());
    std::filesystem::copy(SOURCE_DIRECTORY "/src/areas/help_topics.h", board.host());
    openHelpFile("HALVEX.HLP");
    const std::string names = board.read("help_topics.h");
    // Finds numbers written as "= 12,". A topic without the comma behind its number would be
    // passed over.
    const std::regex number("= ([0-9]+),");
    for (auto topic = std::sregex_iterator(names.begin(), names.end(), number);
         topic != std::sregex_iterator(); ++topic) {
        // The keys are queued first, since showHelp reads them before it returns: one keeps the
        // screen, the next closes the help.
        board.press("<Look><Esc>");
        showHelp(std::stoi((*topic)[1]));
        EXPECT_THAT(board.looks.back().row(3), AllOf(HasSubstr("["), Not(HasSubstr("Help on Help"))))
            << (*topic)[1];
    }
    // Guards the loop: if the header were laid out differently and the pattern found nothing, no
    // check in the loop would run.
    EXPECT_THAT(board.looks, SizeIs(Gt(80)));
}

using DamagedFiles = EachFormat;
INSTANTIATE_TEST_SUITE_P(, DamagedFiles, ValuesIn(ALL_PACKAGES), nameOfPackage);

std::string damaged(std::string bytes, std::mt19937& random) {
    // One time in four the file is cut short, to any length from nothing to the whole. An empty
    // file always ends here, which keeps the remainders by size below from dividing by zero.
    if (random() % 4 == 0 || bytes.empty()) return bytes.substr(0, random() % (bytes.size() + 1));
    // Half of the damage starts at the first byte, the rest anywhere in the file.
    const size_t start = random() % 2 == 0 ? 0 : random() % bytes.size();
    // Between 4 << 0 = 4 and 4 << 11 = 8192 bytes, but not beyond the end of the file.
    const size_t length = std::min<size_t>(bytes.size() - start, size_t{4} << random() % 12);
    const unsigned kind = random() % 4;
    // Kind 0 puts random bytes 1 to 9 places apart, so much between them stays whole. Kind 1 fills
    // the stretch with 0xFF, and the other two fill it with random bytes.
    for (size_t at = start; at < start + length; at += kind == 0 ? 1 + random() % 9 : 1)
        bytes[at] = static_cast<char>(kind == 1 ? 0xFF : random());
    return bytes;
}

// The run simply ends where its keys run out.
struct Impatient : Board {
    using Board::Board;
    std::vector<platform::BiosKey> readKeys(int timeout) override {
        // Only an endless wait with no keys left ends the run; a wait with a timeout goes on as
        // usual. Damaged files can lead the keys to another screen than planned, where the program
        // would otherwise wait for good.
        if (timeout == platform::FOREVER && allKeysUsed()) throw platform::NoKeyboard();
        return Board::readKeys(timeout);
    }
    // Throws away the keys that a run ended without reading, so that the next run starts with its
    // own. It asks before each read and so does not set off the exception above.
    void dropKeys() {
        while (!allKeysUsed()) readKeys(platform::FOREVER);
    }
};

// Each file of the board is damaged in turn, and every run in the table is tried on it, with batch
// switches as well as with keys.
TEST_P(DamagedFiles, NeverCrashOrHangTheProgram) {
    const Lines list = {"ONE.ZIP      [01] " + words(20), MORE + "more", "P.GIF        x", " comment"};
    const std::pair<Lines, std::string> runs[] = {
        {{"/A"}, ""},
        {{"/S"}, ""},
        {{"/K"}, ""},
        {{"/O"}, ""},
        {{"/U"}, ""},
        {{"/L:1/L:2"}, ""},
        {{"/H:1"}, ""},
        {{}, "<F1><Tab><Enter><Esc><Enter><Enter><Enter><Alt-G><Alt-J><Esc><Alt-W><F10><F1>"},
        {{}, "<Down><Enter><Enter><Enter><F10><F10>"},
        {{}, "<Down><Down><Enter><Enter><F10><F10><Esc><Down><Enter><Enter><F10><F10>"},
    };
    // Seeded with the package, so the same damage comes again on each run of the test and a
    // failure can be repeated.
    std::mt19937 random(GetParam());
    Impatient board(GetParam(), {list, list});
    programConfig.useAutoWrap = true;
    programConfig.counterFormat = "[00]";
    programConfig.autoHurlRules[0] = {"*.GIF", 2};
    programConfig.packerDefs = {};
    // The settings, the templates and the help file are put in place before the files are
    // collected below.
    board.writer.writeSettings(programConfig);
    for (const char* name : {"INFBBS.HVX", "AREA_H.HVX"})
        board.write(std::string("HALVEX/") + name, "\xC9%A___ %B___ %N_\r\n");
    std::filesystem::copy(BUILD_DIRECTORY "/HALVEX.HLP", board.host("HALVEX"));

    // The undamaged bytes of each file, by its full path on the host, whereas bytesOf above has
    // paths relative to the board.
    std::map<std::string, std::string> sound;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(board.host())) {
        if (entry.is_regular_file()) sound[entry.path()] = board.read(entry.path());
    }
    for (const auto& [path, bytes] : sound) {
        for (auto [switches, keys] : runs) {
            // Every file is put back before each run, as the run before may have rewritten others
            // than the damaged one. Only then does the new damage go in, so one file at a time is
            // bad.
            for (const auto& [other, otherBytes] : sound) board.write(other, otherBytes);
            board.write(path, damaged(bytes, random));
            board.press(keys);
            switches.insert(switches.begin(), board.host("HALVEX/halvex"));
            // These two outlive a run. What an interrupted run left in them must not reach the
            // next one.
            fileAreaList.clear();
            xmsHeap.release();
            // Success and a reported failure are both fine. The 2 that ends a run for lack of
            // memory is not, whatever sizes a damaged file claims.
            EXPECT_THAT(runHalvex(switches, Build::SOLID), AnyOf(0, 1)) << path;
            board.dropKeys();
        }
    }
}

}  // namespace
}  // namespace halvex::test
