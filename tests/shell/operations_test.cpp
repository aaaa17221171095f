/*
 * Runs the batch options and menu items of the program against small boards made for each case,
 * and checks the exit code, the bytes of the lists, the messages and the screen. The tests build a
 * Board first, then change programConfig, files or the host faults, and only then start the
 * program. programConfig, host and the area table outlive a single run, so a fault set on host is
 * cleared again before the checks go on. A list is compared byte by byte where nothing may be
 * rewritten, and through joinedList where the shape of the lines may differ. Files are packed by
 * real archivers, with scripts standing in for those that must fail.
 */
#include <sys/wait.h>
#include <unistd.h>

#include "platform/files/host_path.h"
#include "platform/files/work_directory.h"
#include "shell/command_line.h"
#include "shell/duplicate_scan.h"
#include "support/faults.h"
#include "support/program.h"

namespace halvex::test {
namespace {

using namespace testing;

using Batch = EachFormat;
// The operations run on each package, because each may keep its lists and area records elsewhere;
// Searching below takes one package per format.
INSTANTIATE_TEST_SUITE_P(, Batch, ValuesIn(ALL_PACKAGES), nameOfPackage);

// The first run is checked through joinedList, so that one expectation serves both AutoWrap
// settings, and the second run by the raw bytes, where even a changed line break or blank would
// show.
TEST_P(Batch, EachOperationDoesItsJobAndASecondRunNothing) {
    const std::string two = "TWO.ZIP      [07] b more", gone = "GONE.ZIP     c lost",
                      off = "GONE2.ZIP    [offline] d", one = "ONE.ZIP      a";
    // In /K the entry marked [offline] stays although its file is gone, and so do both ONE.ZIP
    // lines. In /U the template gives "Area 1" in the six places of %A____, a blank, and 2 in the
    // three places of %F_, which makes three blanks before the 2: the files there are TWO.ZIP and
    // ONE.ZIP, though the list has five entries. /A leaves the counter [07] that TWO.ZIP has and
    // gives the others [00].
    const std::pair<const char*, Lines> cases[] = {
        {"/K", {two, off, one, one}},
        {"/S", {one, gone, off, one, two}},
        {"/O", {two, gone, off, one, one, "", "AAA.TXT      [00] (new file)"}},
        // The orphan AAA.TXT is not written, and not counted.
        {"/U", {"\xC9 Area 1   2", "", two, gone, off, one, one}},
        {"/A",
         {two, "GONE.ZIP     [00] c lost", "GONE2.ZIP    [00] [offline] d", "ONE.ZIP      [00] a",
          "ONE.ZIP      [00] a"}},
    };
    for (const auto& [option, expected] : cases) {
        for (const bool autoWrap : {false, true}) {
            // Two of the entries have a continuation line, so that a removed entry must take its
            // second line along: after /K neither "c" nor "lost" may be left.
            Board board(GetParam(), {{"TWO.ZIP      [07] b", MORE + "more", "GONE.ZIP     c", MORE + "lost",
                                      off, one, one}});
            board.addFile(1, "AAA.TXT", "");
            board.write("HALVEX/INFBBS.HVX", dosText({"\xC9 %A____ %F_"}));
            programConfig.counterFormat = "[00]";
            programConfig.useAutoWrap = programConfig.wrapByDefault = autoWrap;
            EXPECT_EQ(runProgram(board, {option}), 0);
            EXPECT_EQ(board.joinedList(1), expected) << option;
            // The reference is what the first run wrote, not the list as the board was built,
            // since that first run is meant to change it.
            const std::string once = board.read(board.listPath(1));
            EXPECT_EQ(runProgram(board, {option}), 0);
            EXPECT_EQ(board.read(board.listPath(1)), once) << option;
            EXPECT_THAT(board.messages, IsEmpty());
        }
    }
}

// One area that fails makes the exit code 1 but does not end the run: GONE.ZIP still leaves the
// list of area 2.
TEST_P(Batch, LeavesAnAreaWhoseDirectoryIsGoneAndSaysSo) {
    Board board(GetParam(), {{"ONE.ZIP      a"}, {"GONE.ZIP     b"}});
    std::filesystem::rename(board.host("FILES/A1"), board.host("FILES/AWAY"));
    // Read after the move, because in some formats the list lies in the directory that has just
    // been renamed.
    const std::string before = board.read(board.listPath(1));
    EXPECT_EQ(runProgram(board, {"/K"}), 1);
    EXPECT_EQ(board.read(board.listPath(1)), before);
    EXPECT_THAT(board.list(2), IsEmpty());
    EXPECT_THAT(board.messages, ElementsAre("No Such Path/Drive Not Ready: C:\\FILES\\A1\\"));

    // A directory behind a loop of links is there, and cannot be entered: the message says why.
    std::filesystem::create_symlink("A1", board.host("FILES/A1"));
    // The first run's message would otherwise satisfy nothing but confuse the next check, which
    // must find the longer text with the reason. The link A1 points to itself, so that opening it
    // fails with ELOOP.
    board.messages.clear();
    EXPECT_EQ(runProgram(board, {"/K"}), 1);
    EXPECT_EQ(board.read(board.listPath(1)), before);
    EXPECT_THAT(board.messages, Contains("No Such Path/Drive Not Ready: C:\\FILES\\A1\\ (Too many levels of "
                                         "symbolic links)"));
}

// The three runs share one board and its messages: the first leaves a file behind, the second
// finds area 2 already the target of the rule and has nothing to move, the third names an area
// that does not exist.
TEST_P(Batch, AutoHurlTakesAnAreaByItsNumber) {
    Board board(GetParam(), {{"ONE.ZIP      a", "TWO.ZIP      b"}, {}});
    programConfig.autoHurlRules[0] = {"*.ZIP", 2};
    // A directory with the name of the file stands in the way of TWO.ZIP, so that its move fails
    // while that of ONE.ZIP succeeds. The entry must stay with its file: TWO.ZIP is still in list
    // 1, and only ONE.ZIP is in list 2.
    board.makeDirectory("FILES/A2/TWO.ZIP");
    EXPECT_EQ(runProgram(board, {"/H:1"}), 1);
    EXPECT_THAT(board.list(1), ElementsAre("TWO.ZIP      b"));
    EXPECT_THAT(board.list(2), ElementsAre("", "ONE.ZIP      a"));
    EXPECT_EQ(runProgram(board, {"/H:2"}), 0);
    EXPECT_EQ(runProgram(board, {"/H:9"}), 1);
    EXPECT_THAT(board.messages, ElementsAre(StartsWith("Cannot hurl TWO.ZIP"), "There is no file area 9"));
}

TEST_P(Batch, NamesTheListThatCannotBeWrittenWithTheReasonAndKeepsIt) {
    const std::pair<int, const char*> faults[] = {{EROFS, "Read-only file system"},
                                                  {ENOSPC, "No space left on device"}};
    for (const auto& [error, reason] : faults) {
        Board board(GetParam(), {{"ONE.ZIP      a"}});
        programConfig.counterFormat = "[00]";  // for /A to add, so that the list is written
        const std::string before = board.read(board.listPath(1));
        // Only the call named "write" fails; opening and reading go on as usual, so that the
        // program gets as far as saving the list. The error is captured by value, as the function
        // is kept in host.
        host.fault = [error](const std::string& call) { return call == "write" ? error : 0; };
        EXPECT_EQ(runProgram(board, {"/A"}), 1);
        host.fault = nullptr;
        EXPECT_EQ(board.read(board.listPath(1)), before);
        std::string list = "C:\\" + board.listPath(1);
        // The board names its files with slashes, the messages with the backslashes of DOS.
        std::ranges::replace(list, '/', '\\');
        EXPECT_THAT(board.messages,
                    ElementsAre("Cannot write " + list + " (" + reason + "); the old list is kept"));
    }
}

// The common upload has no FILE_ID.DIZ; only an archive that its packer calls damaged is a failure.
TEST(AddOrphans, TellsAnArchiveWithoutFileIdDizFromOneThatIsDamaged) {
    Board board(BBS_RA_111, {{"OLD.ZIP      old"}});
    programConfig.autoFileIdOrphans = true;
    programConfig.defaultDescriptions = {};
    // README.TXT goes into all four archives and FILE_ID.DIZ into two of them, so that an archive
    // without a description is a proper archive that merely lacks one member.
    board.write("../d/README.TXT", "no description in here\r\n");
    board.write("../d/FILE_ID.DIZ", "Packed with one\r\n");
    board.shell("../d",
                "zip -q PLAIN.ZIP README.TXT && arj a PLAIN.ARJ README.TXT >/dev/null && "
                "zip -q DIZ.ZIP FILE_ID.DIZ README.TXT && arj a DIZ.ARJ FILE_ID.DIZ README.TXT >/dev/null && "
                "mv *.ZIP *.ARJ ../c/FILES/A1");
    EXPECT_EQ(runProgram(board, {"/O"}), 0);
    EXPECT_THAT(board.messages, IsEmpty());
    const Matcher<std::string> added[] = {"DIZ.ARJ      Packed with one", "DIZ.ZIP      Packed with one",
                                          StartsWith("PLAIN.ARJ"), StartsWith("PLAIN.ZIP")};
    // For the PLAIN archives only the start of the line is checked, since no FILE_ID.DIZ says what
    // follows the name.
    EXPECT_THAT(board.joinedList(1), IsSupersetOf(added));

    // The four good archives are entries by now, so the next run has only the two broken ones to
    // look at. Neither may be added without its description: an entry in the list would no longer
    // be an orphan, and a later run would not try again.
    const std::string before = board.read(board.listPath(1));
    board.write("FILES/A1/BROKEN.ZIP", "PK\3\4 and nothing behind it");
    board.write("FILES/A1/BROKEN.ARJ", "not an archive at all");
    EXPECT_EQ(runProgram(board, {"/O"}), 1);
    EXPECT_EQ(board.read(board.listPath(1)), before) << "each waits for the next run";
    EXPECT_THAT(board.messages,
                ElementsAre("Cannot take FILE_ID.DIZ out of C:\\FILES\\A1\\BROKEN.ARJ: the extractor ended "
                            "with exit code 9",
                            "Cannot take FILE_ID.DIZ out of C:\\FILES\\A1\\BROKEN.ZIP: the extractor ended "
                            "with exit code 9"));
}

// The blank line that ends a FILE_ID.DIZ is no part of the description, in either shape.
TEST(AddOrphans, WriteADescriptionFromFileIdDizAsItsLinesAlone) {
    // The empty line in front sets the new files off from the list, which is empty here.
    const std::pair<bool, std::string> cases[] = {
        {false, "\r\nANSIPAD.ZIP  AnsiPad 0.9 - draws log-on screens\r\n" + std::string(32, ' ') +
                    "with the keypad. Freeware.\r\nBAUDTEST.ZIP BaudTest 1.0\r\n"},
        {true,
         "\r\nANSIPAD.ZIP  AnsiPad 0.9 - draws log-on screens with the keypad. Freeware.\r\nBAUDTEST.ZIP "
         "BaudTest 1.0\r\n"},
    };
    // Without AutoWrap the second line of the DIZ becomes a continuation line behind 32 blanks;
    // with it the two are joined by one blank into a single long line.
    for (const auto& [autoWrap, expected] : cases) {
        Board board(BBS_RA_111, {{}});
        // With no list file to start from, every byte compared at the end was written by this run.
        std::filesystem::remove(board.host(board.listPath(1)));
        programConfig.autoFileIdOrphans = true;
        programConfig.useAutoWrap = autoWrap;
        board.write("../d/BAUDTEST/FILE_ID.DIZ", "BaudTest 1.0\r\n");
        board.write("../d/ANSIPAD/FILE_ID.DIZ",
                    "AnsiPad 0.9 - draws log-on screens\r\nwith the keypad. Freeware.\r\n");
        // Each archive is packed from inside its own directory, so that the member is plain
        // FILE_ID.DIZ without a path. BAUDTEST is made first, yet ANSIPAD must come first in the
        // list: the order of the new entries does not follow that in which the files were made.
        board.shell("../d", "for name in BAUDTEST ANSIPAD; do (cd $name && zip -q ../../c/FILES/A1/$name.ZIP "
                            "FILE_ID.DIZ); done");
        EXPECT_EQ(runProgram(board, {"/O"}), 0);
        EXPECT_EQ(board.read(board.listPath(1)), expected) << "AutoWrap " << autoWrap;
    }
}

TEST(BatchExitCode, IsAFailureWhenNoWorkDirectoryCanBeMadeToldOnce) {
    Board board(BBS_RA_111, {{}});
    programConfig.autoFileIdOrphans = true;
    board.write("../d/file_id.diz", "one\r\n");
    // Two orphans need a work directory, and the message must still come only once for the run.
    board.shell("../d", "zip -q A.ZIP file_id.diz && cp A.ZIP B.ZIP && mv A.ZIP B.ZIP ../c/FILES/A1");
    // The fault is limited to paths inside a work directory; the lists and the board's own files
    // still open.
    host.faultOnFile = [](const std::string& call, const std::string& path) {
        return call == "open" && path.find("/.halvex-work-") != std::string::npos ? EACCES : 0;
    };
    EXPECT_EQ(runProgram(board, {"/O"}), 1);
    host.faultOnFile = nullptr;
    EXPECT_THAT(board.list(1), IsEmpty()) << "both wait for the next run";
    EXPECT_THAT(
        board.messages,
        ElementsAre("Cannot make a directory for FILE_ID.DIZ in C:\\ (Permission denied), please check!"));
    EXPECT_EQ(runProgram(board, {"/O"}), 0);
    EXPECT_THAT(board.list(1), Contains("A.ZIP        one"));
    // The root holds just the board's directories, so the successful run has cleared away the work
    // directory it made there.
    EXPECT_THAT(board.names(), ElementsAre("BBS", "FILES", "HALVEX"));
}

TEST(BatchExitCode, IsAFailureWhenTheExtractorFailsAndTheOrphanWaitsForTheNextRun) {
    // Each case gives the script that stands in for the extractor, a fault to set up or none, and
    // the message. In the second, ulimit lets no file grow beyond zero bytes. Such a write would
    // kill unzip with SIGXFSZ, but a signal that the shell ignores stays ignored across exec, so
    // unzip sees a failed write and ends with code 50.
    const std::tuple<std::string, std::function<void(const Board&)>, std::string> cases[] = {
        {"echo 'write error (disk full?)'; exit 50", nullptr,
         "Cannot take FILE_ID.DIZ out of C:\\FILES\\A1\\A.ZIP: the extractor ended with exit code 50"},
        // A disk that is full for unzip's writes.
        {"ulimit -f 0; trap '' XFSZ; exec unzip \"$@\"", nullptr,
         "Cannot take FILE_ID.DIZ out of C:\\FILES\\A1\\A.ZIP: the extractor ended with exit code 50"},
        {"exec unzip \"$@\"",
         [](const Board&) {
             // Here the extractor succeeds, and it is the program's own reading of the unpacked
             // file that fails; so the message tells of reading and not of an exit code.
             host.faultOnFile = [](const std::string& call, const std::string& path) {
                 return call == "read" && path.ends_with("/file_id.diz") ? EIO : 0;
             };
         },
         "Cannot read FILE_ID.DIZ out of C:\\FILES\\A1\\A.ZIP (Input/output error), please check!"},
        // There, and no program that the system can start.
        {"", [](const Board& board) { board.write("../bin/extract", "#!/nowhere/sh\n"); },
         "Cannot take FILE_ID.DIZ out of C:\\FILES\\A1\\A.ZIP: its extractor cannot be started"},
    };
    for (const auto& [extractor, fault, message] : cases) {
        Board board(BBS_RA_111, {{"OLD.ZIP      old"}});
        programConfig.autoFileIdOrphans = true;
        // The command has a name of its own, which leads to the script added next. The letters are
        // unzip's: overwrite without asking, drop paths, and ignore case in names, as the member
        // is packed here in small letters.
        programConfig.packerDefs[1].extractCommand = "extract -ojC";
        board.addProgram("extract", extractor);
        board.write("../d/file_id.diz", "one\r\n");
        board.shell("../d", "zip -q A.ZIP file_id.diz && mv A.ZIP ../c/FILES/A1");
        const std::string before = board.read(board.listPath(1));
        // Set only now, when the archive is packed and the list is read, so that the fault meets
        // the run alone. A case with nullptr gives an empty function, which tests as false.
        if (fault) fault(board);
        EXPECT_EQ(runProgram(board, {"/O"}), 1) << message;
        host.faultOnFile = nullptr;
        EXPECT_EQ(board.read(board.listPath(1)), before) << message;
        EXPECT_THAT(board.messages, ElementsAre(message));
        // A failed run must clear its work directory as well.
        EXPECT_THAT(board.names(), ElementsAre("BBS", "FILES", "HALVEX")) << message;

        // The same orphan with a working extractor: because the failed run did not list it, this
        // one adds it with its description, behind an empty line that sets it off.
        board.addProgram("extract", "exec unzip \"$@\"");
        EXPECT_EQ(runProgram(board, {"/O"}), 0) << message;
        EXPECT_THAT(board.list(1), ElementsAre("OLD.ZIP      old", "", "A.ZIP        one")) << message;
    }
}

// FILE_ID.DIZ in the work directory, or in C:\\, is the sysop's file: each run unpacks into a directory of
// its own.
TEST(StartUp, LeavesTheSysopsFileIdDizAndClearsOnlyTheWorkDirectoryOfAKilledRun) {
    Board board(BBS_RA_111, {{"OLD.ZIP      old"}});
    programConfig.autoFileIdOrphans = true;
    board.write("FILE_ID.DIZ", "the sysop's own\r\n");
    board.write("TEMP/FILE_ID.DIZ", "the sysop's own too\r\n");
    for (const char* name : {"HEADER.TXT", "AREA_H.HVX", "TOT_T.HVX"})
        board.write(std::string("HALVEX/") + name, "");
    const Environment temporary("TMP", "C:\\TEMP");
    board.write("../d/file_id.diz", "one\r\n");
    board.shell("../d", "zip -q A.ZIP file_id.diz && mv A.ZIP ../c/FILES/A1");
    for (const char* option : {"/L:1", "/K", "/O"}) EXPECT_EQ(runProgram(board, {option}), 0) << option;
    EXPECT_THAT(board.list(1), Contains("A.ZIP        one"));
    EXPECT_EQ(board.read("FILE_ID.DIZ"), "the sysop's own\r\n");
    EXPECT_THAT(board.names("TEMP"), ElementsAre("FILE_ID.DIZ"));

    // A run killed while its extractor works leaves its directory; a run that still lives holds its own.
    board.write("../d/file_id.diz", "two\r\n");
    board.shell("../d", "zip -q B.ZIP file_id.diz && mv B.ZIP ../c/FILES/A1");
    // $PPID is the process that started the extractor, so the script kills the run itself with a
    // signal that it cannot catch and clean up after. The sleep keeps the extractor alive for a
    // while after its run is dead.
    board.addProgram("unzip", "touch FILE_ID.DIZ; kill -KILL $PPID; sleep 5");
    // The run is made in a child process, since the kill would otherwise end the tests themselves.
    // If the child is not killed, _exit ends it with no cleanup of the test framework copied into
    // it, and the check of WIFSIGNALED fails.
    if (const pid_t run = fork(); run == 0) {
        std::ignore = runProgram(board, {"/O"});
        _exit(0);
    } else {
        int status = 0;
        waitpid(run, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
    }
    // Held by this process until the end of the test; it stands for another run at work at the
    // same time.
    const platform::WorkDirectory living(board.host("TEMP"));
    ASSERT_TRUE(living.made());
    // Three names: the sysop's file, the directory the killed run left, and the living one. The
    // next start may take away only the second.
    EXPECT_THAT(board.names("TEMP"), SizeIs(3));
    EXPECT_EQ(runProgram(board, {"/K"}), 0);
    EXPECT_THAT(board.names("TEMP"),
                ElementsAre(std::filesystem::path(living.path()).filename(), "FILE_ID.DIZ"));
    EXPECT_EQ(board.read("TEMP/FILE_ID.DIZ"), "the sysop's own too\r\n");
}

TEST(BatchExitCode, TellsAFailureFromWhatIsMerelyNotThere) {
    Board board(BBS_RA_111, {{"GONE.ZIP     a"}, {}, {"GONE.ZIP     unchecked"}});
    programConfig.extraAreas[0] = {"Floppy", "A:\\", ""};
    // With its flag cleared, area 3 is passed over by /K: its entry GONE.ZIP stays although there
    // is no such file.
    programConfig.areaFlagTable[3] = 0;
    // A missing list and a floppy drive without a disk are no failures, so /S still ends with 0.
    std::filesystem::remove(board.host(board.listPath(2)));
    EXPECT_EQ(runProgram(board, {"/S"}), 0);
    EXPECT_EQ(runProgram(board, {"/U"}), 1) << "there is no template for the header";
    // /K has to take GONE.ZIP out of this list and cannot write it, which is a failure.
    board.makeReadOnly(board.listPath(1));
    EXPECT_EQ(runProgram(board, {"/K"}), 1);
    EXPECT_THAT(board.list(3), SizeIs(1));
    // Without the file of areas there is nothing to make a list from: the run fails and leaves no
    // FILELIST.TXT behind, not even an empty one.
    std::filesystem::remove(board.host("BBS/FILES.RA"));
    EXPECT_EQ(runProgram(board, {"/L:1"}), 1);
    EXPECT_FALSE(board.exists("FILELIST.TXT"));
}

TEST(BatchExitCode, IsQuietOnAFreshInstallAndAFailureWhereAnExtraAreasDirectoryIsGone) {
    Board board(BBS_RA_200, {{"ONE.ZIP      a"}});
    programConfig.extraAreas = defaultConfig().extraAreas;  // Private Upload, Drive A: and Drive B:
    // Private Upload gets its directory, so that only the two drives are not there in the first
    // two runs.
    board.makeDirectory("FILES/UPLOAD");
    EXPECT_EQ(runProgram(board, {"/S"}), 0);
    EXPECT_EQ(runProgram(board, {"/S"}), 0);
    EXPECT_THAT(board.messages, IsEmpty());
    EXPECT_THAT(board.printed, Not(HasSubstr("Not Ready")));
    // Sorting an area without files leaves no empty list file in its directory.
    EXPECT_THAT(board.names("FILES/UPLOAD"), IsEmpty());

    // A drive that is mapped is no floppy drive, and its area is taken like any other.
    board.makeDirectory("../a");
    const Environment driveA("HALVEX_DRIVE_A", board.host("../a").c_str());
    // Now drive A: is there and the upload directory is not, the reverse of before. A directory
    // that is gone on a hard disk is a failure, and the message names only that one.
    std::filesystem::remove(board.host("FILES/UPLOAD"));
    EXPECT_EQ(runProgram(board, {"/S"}), 1);
    EXPECT_THAT(board.messages, ElementsAre("No Such Path/Drive Not Ready: C:\\FILES\\UPLOAD\\"));
    EXPECT_THAT(board.names("../a"), IsEmpty());
}

TEST(GlobalOperations, NameTheDirectoryOfAnAreaWithoutAListFile) {
    Board board(BBS_RA_111, {{}});
    FileArea area;
    area.number = 1;
    area.path = "C:\\FILES\\A1\\";
    DescList list;
    // No list file and nothing to scan for it in: the result is NOT_THERE, and the message names
    // the directory, as there is no file name to give.
    EXPECT_EQ(loadDescList(list, LOAD_SCAN | LOAD_NEEDS_DIRECTORY, area), Load::NOT_THERE);
    // A list that is not there yet is empty, which the screen tells and a batch run need not.
    area.listFile = "C:\\FILES\\A1\\FILES.BBS";
    std::filesystem::remove(board.host(board.listPath(1)));
    EXPECT_EQ(loadDescList(list, LOAD_SCAN, area), Load::DONE);
    // Three loads, but only two messages: with a batch flag set, the same missing list that was
    // reported a moment ago is loaded as empty without a word.
    programConfig.batchFlags = BATCH_SORT;
    EXPECT_EQ(loadDescList(list, LOAD_SCAN, area), Load::DONE);
    EXPECT_THAT(board.messages, ElementsAre("Cannot find FILES.BBS or DIR of C:\\FILES\\A1\\",
                                            "Cannot find FILES.BBS or DIR: C:\\FILES\\A1\\FILES.BBS"));
}

TEST(GlobalOperations, LeaveAnAreaWithoutAPathUnscanned) {
    Board board(BBS_RA_200, {{"ONE.ZIP      a"}});
    // "\1A" is a counted string, the length 1 and the letter A. The record gets that one field and
    // no path.
    board.write("BBS/FILES.RA", recordWith(168, {{4, "\1A"}}));
    EXPECT_EQ(runProgram(board, {"/K"}), 0);
    EXPECT_THAT(board.list(1), SizeIs(1));
}

TEST(GlobalOperations, StopAtEsc) {
    Board board(BBS_RA_200, {{"GONE.ZIP     a"}});
    // The key waits before the run starts, so /K stops before it takes GONE.ZIP out of the list.
    board.typeAhead("<Esc>");
    runProgram(board, {"/K"});
    EXPECT_THAT(board.messages, ElementsAre("Aborted"));
    EXPECT_THAT(board.list(1), SizeIs(1));
}

TEST(GlobalOperations, TakeListsOfMoreThan32767Lines) {
    Board board(BBS_RA_111, {{}});
    Lines lines;
    // The numbers run down from 33000 to 1 and are padded to five digits, so that order by name is
    // order by number and the sort has to turn the whole list round. A line number kept in 16 bits
    // with a sign would overflow past 32767.
    for (int number = 33'000; number > 0; --number)
        lines.emplace_back(formatString("F%05d.ZIP   text", number));
    board.write(board.listPath(1), dosText(lines));
    // The strings carry their length in front: 2 for CD, and 10 for \FILES\A1\.
    board.write("BBS/FILES.RA", recordWith(126, {{0, "\2CD"}, {31, "\x08"}, {32, "\x0A\\FILES\\A1\\"}}));
    board.write("HALVEX/TOT_T.HVX", "%F____");
    board.write("HALVEX/HEADER.TXT", "");
    board.write("HALVEX/AREA_H.HVX", "");
    // Both exit codes must be 0 for the sum to be 0.
    EXPECT_EQ(runProgram(board, {"/S"}) + runProgram(board, {"/L:1"}), 0);
    EXPECT_EQ(board.list(1), Lines(lines.rbegin(), lines.rend()));
    // %F____ is six characters long and so is its result: the five digits of 33000 behind one
    // blank.
    EXPECT_EQ(board.lines("FILELIST.TXT").back(), " 33000");
}

// Lines that a sysop typed into a DIR file: each that begins with the name of a file that no entry names is
// that file's entry, with its own text, whatever the length of the name; the file is not added again.
TEST(AddOrphans, TakesATypedLineThatNamesAFileForItsEntry) {
    Board board(BBS_PCB_150, {{}});
    for (const char* name :
         {"DISKMAP.ARJ", "MODEMS.TXT", "CLOCKSET.ZI", "README.TXT", "ONE.ZIP", "NOTES.TXT"})
        board.addFile(1, name, "x");
    // The header's line begins with the name of a file that is there. It must still count as
    // header, not as an entry, so NOTES.TXT is added at the end as a new file.
    board.write("HALVEX/INFBBS.HVX", "NOTES.TXT are kept here\r\n");
    // The form of a DIR entry: the name in 12 places, a blank, the size in 8, then the date and
    // the text with two blanks before each, so that the text starts after 33 characters. The size
    // is 1 because each file holds the single byte "x".
    const auto dirLine = [](const std::string& name, const std::string& text) {
        return std::string(formatString("%-12s %8d  01-02-95  %s", name, 1, text).view());
    };
    board.write(
        board.listPath(1),
        dosText({"NOTES.TXT are kept here", "", "DISKMAP.ARJ", "MODEMS.TXT  Init strings for forty modems",
                 "CLOCKSET.ZI  1  01-01-26  x", "README.TXT  1  01-01-26  x", "ONE.ZIP is the first",
                 dirLine("ONE.ZIP", "one"), "Modems below"}));
    // CLOCKSET.ZI was typed with the date 01-01-26 and gets that of its file, 01-02-95, while its
    // text x stays. "ONE.ZIP is the first" remains a plain line, because a proper entry already
    // names ONE.ZIP.
    const Lines expected = {"NOTES.TXT are kept here",
                            "",
                            dirLine("DISKMAP.ARJ", ""),
                            dirLine("MODEMS.TXT", "Init strings for forty modems"),
                            dirLine("CLOCKSET.ZI", "x"),
                            dirLine("README.TXT", "x"),
                            "ONE.ZIP is the first",
                            dirLine("ONE.ZIP", "one"),
                            "Modems below",
                            "",
                            dirLine("NOTES.TXT", "[00] (new file)")};
    // The list must be right after the first /O and then stay the same through the header update,
    // the counters and a second /O; a typed line taken for an entry only for the moment would show
    // up here as a second entry.
    for (const char* option : {"/O", "/U", "/A", "/O"}) {
        EXPECT_EQ(runProgram(board, {option}), 0);
        EXPECT_EQ(board.lines(board.listPath(1)), expected) << option;
        board.useXms(programConfig.xmsKb);
    }
}

TEST(Backup, ThatCannotBeWrittenIsNamedAndTheOldOneKept) {
    Board board(BBS_RA_111, {{"ONE.ZIP      a"}});
    board.write("FILES/A1/FILES.BAK", "good\r\n");
    board.makeReadOnly("FILES/A1/FILES.BAK");
    runMenuItem(board, 2, 6);
    EXPECT_EQ(board.read("FILES/A1/FILES.BAK"), "good\r\n");
    EXPECT_THAT(
        board.messages,
        ElementsAre("Cannot write C:\\FILES\\A1\\FILES.BAK (Permission denied); the old backup is kept"));
}

TEST(Backup, GivesEachListItsOwnAndIsEmptyForAListThatIsEmptyOrGone) {
    Board board(BBS_RA_111, {{}, {}, {}, {}, {}});
    // The second string, \LISTS with its length 6, is the directory where the lists named FILES
    // and a number lie. Areas 1 and 2 have theirs there, and area 3 has its FILES.BBS in its own
    // directory.
    board.write("BBS/CONFIG.RA", recordWith(2695, {{1056, "\5\\BBS\\"}, {2630, "\6\\LISTS"}}));
    // One very long line that ends in LF alone, and a last line without an end: both must reach
    // the backup whole.
    board.write("LISTS/FILES.1", words(400) + "\nopen");
    board.write("LISTS/FILES.2", "two\r\n");
    board.write("FILES/A3/FILES.BBS", "three\r\n");
    board.write("FILES/A4/FILES.BAK", "old\r\n");
    board.write("FILES/A5/FILES.BBS", "");
    board.write("FILES/A5/FILES.BAK", "old\r\n");
    runMenuItem(board, 2, 6);
    // The number moves from the extension into the name. If .BAK merely took the place of the
    // extension, FILES.1 and FILES.2 would both go to FILES.BAK, and the second would overwrite
    // the first.
    EXPECT_THAT(board.lines("LISTS/FILES1.BAK"), ElementsAre(words(400), "open"));
    EXPECT_EQ(board.read("LISTS/FILES2.BAK") + board.read("FILES/A3/FILES.BAK"), dosText({"two", "three"}));
    // The old text must go, or it would pass for a backup of a list that no longer holds it.
    EXPECT_EQ(board.read("FILES/A4/FILES.BAK"), "");
    EXPECT_EQ(board.read("FILES/A5/FILES.BAK"), "");
}

using Searching = EachFormat;
INSTANTIATE_TEST_SUITE_P(, Searching, ValuesIn(ONE_PACKAGE_PER_FORMAT), nameOfPackage);

// FOO is in both areas with different extensions. "needle" is the fifth line of the first list but
// belongs to its second entry.
const std::vector<Lines> WITH_CONTINUATIONS = {
    {"A.ZIP        a", MORE + "x", MORE + "y", "FOO.ZIP      b", MORE + "needle", "C.SDA        c",
     "D.ZIP        d", "E.ZIP        e"},
    {"FOO.ARJ      f", "C.SDA        g"}};

TEST_P(Searching, OpensTheEditorOnTheLineOfTheHit) {
    Board board(GetParam(), WITH_CONTINUATIONS);
    programConfig.useAutoWrap = programConfig.wrapByDefault = true;
    // With AutoWrap the editor has one line per entry. A hit taken over as the fifth line would
    // open on E.ZIP, the fifth entry, instead of FOO.ZIP. The text is typed in capitals, so the
    // search must ignore case as well.
    runMenuItem(board, 1, 0, "NEEDLE<Enter><F2><Enter><Look><Esc><Esc>");
    EXPECT_THAT(board.looks.at(0).row(25), HasSubstr("File: FOO.ZIP"));
    EXPECT_THAT(board.messages, ElementsAre("FileArea: Area 1"));
    runMenuItem(board, 1, 1, "foo.*<Enter><Look><Esc>");
    EXPECT_THAT(board.look(1), ContainsRegex("  1: FOO.ZIP      b.*\n.*  2: FOO.ARJ      f"));
}

TEST_P(Searching, FindsDuplicatesWhateverTheirExtension) {
    Board board(GetParam(), WITH_CONTINUATIONS);
    programConfig.useAutoWrap = true;
    // <Down> goes from FOO.ARJ in row 5 to the row of FOO.ZIP, which <Enter> then opens in the
    // editor. The border in row 7 leaves room for just that one row between.
    runMenuItem(board, 1, 2, "<Look><Down><Enter><Look><Esc><Esc>");
    EXPECT_THAT(board.looks.at(0).row(5), HasSubstr("│ FOO.ARJ              7 95-01-02   [  2 Area 2 "));
    EXPECT_THAT(board.looks.at(0).row(7), HasSubstr("└──"));
    EXPECT_THAT(board.looks.at(1).row(25), HasSubstr("File: FOO.ZIP"));
}

TEST(Search, ShowsMarkupBytesWithoutObeyingThem) {
    Board board(BBS_RA_111, {{" art \xF9 and \xFA more"}});
    runMenuItem(board, 1, 0, "art<Enter><Look><Esc>");
    // Each of the two bytes is shown as one dot, so the rest of the line keeps its place.
    EXPECT_THAT(board.look(), HasSubstr("  1:  art . and . more"));
}

TEST(Search, StopsAfter200Hits) {
    Board board(BBS_RA_111, {Lines(250, " text")});
    // All 250 lines match. <End> goes to the last row, and <Enter> and <F2> there must not bring
    // the "FileArea" message that a real hit gives.
    runMenuItem(board, 1, 0, "t<Enter><End><Enter><F2><Look><Esc>");
    EXPECT_THAT(board.look(), HasSubstr("More than 200 entries!"));
    EXPECT_THAT(board.messages, IsEmpty());
}

TEST(DuplicateMarkers, AreShownAsWrittenOnlyWhenTheyAre) {
    Board board(BBS_RA_111, {{"FOO.ARJ      a"}, {"FOO.ZIP      b"}});
    board.makeReadOnly(board.listPath(2));
    // <F10> is pressed on each of the two rows; the marker for area 1 can be written, the one for
    // area 2 cannot.
    runMenuItem(board, 1, 2, "<F10><Enter><Down><F10><Enter><Look><Esc>");
    EXPECT_THAT(board.list(1),
                ElementsAre("FOO.ARJ      a", "FOO.ARJ      << added by Halvex Duplicate Scan >>"));
    // The low four bits are the colour of the text, and the mask drops the background. The row
    // whose marker was saved turns to 8, while the refused one keeps 0E, so the screen claims no
    // more than the disk holds.
    EXPECT_EQ(board.looks.at(0).attrOf("1 Area 1") & 0x0F, 0x08);
    EXPECT_EQ(board.looks.at(0).attrOf("2 Area 2") & 0x0F, 0x0E);
    EXPECT_THAT(
        board.messages,
        ElementsAre("Cannot write C:\\FILES\\A2\\FILES.BBS (Permission denied); the old list is kept"));
}

TEST(DuplicateMarkers, AreRefusedWithAReasonForAnAreaWithoutAPath) {
    Board board(BBS_RA_111, {{"FOO.ARJ      a"}, {"FOO.ZIP      b"}});
    // Changed in the table of areas in memory, and the scan is then called directly on it with the
    // keys already waiting.
    Board::area(2).path = "";
    board.press("<Down><F10><Esc>");
    scanDuplicates();
    EXPECT_THAT(board.messages, ElementsAre("Cannot add Duplicate Markers: area 2 has no path"));
    EXPECT_THAT(board.list(2), ElementsAre("FOO.ZIP      b"));
}

TEST(ArchiveRuns, LeaveTheListAloneWhenMtaCannotStart) {
    Board board(BBS_RA_111, {{"A.ARJ        a"}});
    programConfig.useMta = true;
    board.makeReadOnly(board.listPath(1));  // so that an attempt to write it would be reported
    runMenuItem(board, 2, 8, "<Enter> <F10>");
    EXPECT_THAT(board.messages, ElementsAre("Cannot run MTA.EXE: it was not found on the PATH"));
}

TEST(ArchiveRuns, HandOverEveryFileOfTheSelectedAreasAndKeepTheDescriptions) {
    Board board(BBS_RA_200, {{"A.ARJ        a"}, {"B.ARJ        b", "GONE.ARJ     c", "B.ARJ        d"}});
    programConfig.useMta = true;
    // The script runs in the directory of the area, so ../response lands in FILES. It keeps a copy
    // of the response file, and renames B.ARJ to B.ZIP unless its second argument is /SIM.
    board.addRecorder("mta", "cp RESPFILE.@@@ ../response; [ $2 = /SIM ] || mv B.ARJ B.ZIP");
    runMenuItem(board, 2, 9, "<Right> <F10>");
    // B.ARJ is handed over once although two entries name it, and GONE.ARJ not at all, as there is
    // no such file.
    EXPECT_THAT(board.lines("FILES/response"), ElementsAre("C:\\FILES\\A2\\B.ARJ"));
    runMenuItem(board, 2, 8, "<Down><Enter><Right> <F10>");
    EXPECT_THAT(board.calls(), ElementsAre(HasSubstr("[/SIM]"), EndsWith("[/ZIP]")));
    // Both entries of the converted file get the new name and keep their own texts; the entry
    // without a file is left as it was.
    EXPECT_THAT(board.list(2), ElementsAre("B.ZIP        b", "GONE.ARJ     c", "B.ZIP        d"));
}

}  // namespace
}  // namespace halvex::test
