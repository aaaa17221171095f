/*
 * Runs the path, directory, template and transfer functions on the drives of a Desk, looking at
 * the results both through the functions and on the host's disk. Transfers are also made to fail
 * through the hooks in `host`, to see that the source and the old target survive. A Desk gathers
 * the messages shown to the user, which some tests compare.
 */
#include "platform/files/drives.h"
#include "support/desk.h"
#include "support/faults.h"
#include "toolkit/files/directories.h"
#include "toolkit/files/file_copy.h"
#include "toolkit/files/paths.h"
#include "toolkit/files/record.h"

namespace halvex::test {
namespace {

using namespace testing;

TEST(Paths, ComeApartAndTogether) {
    const Desk desk;
    // A rooted path takes just the drive of the base, and an empty one gives the drive's root.
    // Without a backslash at its end, AREA1 counts as a file name and dirOf drops it. A dot in a
    // directory's name starts no extension. A length-prefixed text ends at a null, and a length of
    // 255 is cut to the three bytes present.
    const std::pair<String, String> cases[] = {
        {resolvePath("c:\\ra\\", "\\ra\\files.ra"), "C:\\RA\\FILES.RA"},
        {resolvePath("C:\\RA\\", "d:\\data"), "D:\\DATA"},
        {resolvePath("C:\\RA\\", ""), "C:\\"},
        {replaceFileName("C:\\A\\B", "D:\\X\\Y.Z"), "C:\\A\\Y.Z"},
        {dirOf("C:\\FILES\\AREA1\\") + dirOf("C:\\FILES\\AREA1") + dirOf("X.ZIP"), "\\FILES\\AREA1\\FILES\\"},
        {driveOf("\\X") + nameOf("C:\\A.B\\README.") + extOf("C:\\A.B\\README"), "C:README"},
        {fromLengthPrefixed({"\5HI\0XY", 6}) + fromLengthPrefixed("\xFFTOO"), "HITOO"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
    for (const char* mask : {"*.DIZ", "FILE*X.*", "file_id.diz", "*.*"})
        EXPECT_TRUE(matchFileSpec("FILE_ID.DIZ", mask));
    // A question mark is not a wildcard here, and a mask without an extension does not match a
    // name that has one.
    for (const char* mask : {"", "FILE_ID", "F?LE_ID.DIZ", "FILE.DIZ", "D:*.*"})
        EXPECT_FALSE(matchFileSpec("FILE_ID.DIZ", mask));
}

TEST(Directories, AreCheckedInEitherCaseAndLeftAgain) {
    const Desk desk;
    desk.makeDirectory("../d/pcb");
    EXPECT_TRUE(checkDirectory("d:\\pcb\\"));
    EXPECT_FALSE(checkDirectory("D:\\NONE\\") || checkDirectory("A:\\"));
    {
        SavedDirectory saved;
        EXPECT_TRUE(pushDirectory(saved, "d:\\pcb\\"));
        EXPECT_EQ(platform::currentDirectory(), "D:\\PCB\\");
    }
    // "D:X" resolves against D:'s own current directory, so this shows that D: is back at its root
    // as well as that C: is current again.
    EXPECT_EQ(platform::currentDirectory() + platform::absolutePath("D:X"), "C:\\D:\\X");
}

TEST(Template, FillsFieldsOnceAndFallsBackToTheProgramDirectory) {
    const Desk desk;
    desk.write("T.HVX", dosText({"Files: %f____|%A_|%", "plain"}));
    // The code arrives in upper case even for "%f", and the width counts the whole field: "%f____"
    // is 6. The other value looks like a field itself, to show that filled-in text is not scanned
    // again.
    const auto value = [](char code, int width) {
        return code == 'F' ? numberField(12, width) : textField("%A_", width);
    };
    EXPECT_THAT(readTemplate("X:\\TPL\\T.HVX", value), ElementsAre("Files:     12|%A_|%A_", "plain", ""));
    EXPECT_THAT(readTemplate("NONE.HVX", value), IsEmpty());
    // A template is cut off at 50 lines.
    desk.write("T.HVX", dosText(Lines(60, "x")));
    EXPECT_THAT(readTemplate("T.HVX", nullptr), SizeIs(50));
}

TEST(CopyOrMove, RenamesWithinADriveAndCopiesWithTheFileTimeToAnother) {
    const Desk desk;
    desk.write("A/X.ZIP", "x");
    // In lower case on the host, to show that the move replaces a target whose name differs in
    // case.
    desk.write("B/x.zip", "old");
    desk.write("EMPTY", "");
    desk.setTime("A/X.ZIP", "1994-01-05 13:45");
    const auto time = std::filesystem::last_write_time(desk.host("A/X.ZIP"));
    EXPECT_EQ(copyOrMoveFile("C:\\A\\X.ZIP", "C:\\B\\X.ZIP", Transfer::MOVE).outcome,
              TransferResult::RENAMED);
    const TransferResult oneByte = copyOrMoveFile("C:\\B\\X.ZIP", "D:\\X.ZIP", Transfer::MOVE);
    EXPECT_EQ(oneByte.outcome, TransferResult::COPIED);
    EXPECT_EQ(oneByte.bytesCopied, 1);
    EXPECT_EQ(std::filesystem::last_write_time(desk.host("../d/X.ZIP")), time);
    EXPECT_THAT(desk.names("B"), IsEmpty());
    EXPECT_TRUE(copyOrMoveFile("C:\\EMPTY", "D:\\EMPTY", Transfer::COPY).done());
    EXPECT_EQ(copyOrMoveFile("C:\\EMPTY", "C:\\NONE\\X", Transfer::MOVE).outcome,
              TransferResult::NO_DIRECTORY);
    EXPECT_THAT(desk.messages, ElementsAre("Path C:\\NONE\\ does not exist"));
}

TEST(CopyOrMove, NeverLosesAFile) {
    const std::string data(70'000, 'd');
    const Desk desk;
    desk.write("X", data);
    desk.write("../d/X", "old");
    const auto move = [](const char* target) {
        return copyOrMoveFile("C:\\X", target, Transfer::MOVE).done();
    };

    // The same file under another spelling: neither case nor a final dot makes a different DOS
    // name.
    EXPECT_FALSE(move("c:\\x."));
    for (const char* failing : {"read", "write", "fsync", "rename"}) {
        host.fault = [&](const std::string& call) { return call == failing ? EIO : 0; };
        EXPECT_FALSE(move("D:\\X")) << failing;
        host.fault = nullptr;
        EXPECT_EQ(desk.read("X") + desk.read("../d/X"), data + "old");
        // A failed move leaves no partial copy beside the old target.
        EXPECT_THAT(desk.names("../d"), ElementsAre("X"));
    }
    // Room for the data alone is not enough: 72,047 free bytes are refused for 70,000.
    host.freeBytes = 70'000 + 2047;
    EXPECT_FALSE(move("D:\\X"));

    // More than 32 bits hold, so a count cut to 32 bits would come out as 0.
    host.freeBytes = int64_t{1} << 32;
    // Refuses the first rename alone, as between two file systems. The move must then copy, and
    // the rename that follows succeeds.
    host.fault = [refused = false](const std::string& call) mutable {
        return call == "rename" && !std::exchange(refused, true) ? EXDEV : 0;
    };
    EXPECT_TRUE(move("C:\\Y"));
    EXPECT_THAT(desk.names(), ElementsAre("Y"));
}

}  // namespace
}  // namespace halvex::test
