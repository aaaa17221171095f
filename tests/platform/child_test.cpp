/*
 * Runs command lines in a sandbox whose programs are small shell scripts, and judges them by exit
 * status and by what a recorder noted: its working directory first, then each argument in
 * brackets. Current directory, environment and remembered PATH lookups belong to the whole
 * process, so the tests change them around the calls they check.
 */
#include "platform/child.h"

#include "platform/files/drives.h"
#include "platform/machine.h"
#include "platform/program_search.h"
#include "support/sandbox.h"

namespace halvex::test {
namespace {

using namespace platform;
using namespace testing;

TEST(Child, GetsHostPathsAndNoShellSeesThem) {
    Sandbox c;
    c.addRecorder("arj");
    for (const char* name : {"A&`ID`$X.ZIP", "readme", "-d.zip", "-L"})
        c.write(std::string("up/") + name, "");
    ASSERT_TRUE(changeDirectory("\\UP"));
    // A full DOS path takes the spelling of the file that is there, or upper case where none is,
    // even behind a prefix such as @ or /W. The switch -l stays although a file -L exists, while
    // -D.ZIP becomes ./-d.zip, which no program takes for an option.
    const std::pair<const char*, const char*> cases[] = {
        {"ARJ.EXE  e A&`ID`$X.ZIP", "[e][A&`ID`$X.ZIP]"},
        {"arj c:\\UP\\a&`id`$x.zip C:\\UP\\new.arj", "[/c/up/A&`ID`$X.ZIP][/c/up/NEW.ARJ]"},
        {"arj @C:\\UP\\README. /WC:\\UP\\ /@D:\\X /MAR", "[@/c/up/readme][/W/c/up/][/@/d/X][/MAR]"},
        {"arj README. -l -D.ZIP", "[readme][-l][./-d.zip]"},
    };
    for (const auto& [line, arguments] : cases) {
        EXPECT_EQ(runCommandLine(line), 0);
        EXPECT_EQ(c.calls().back(), std::string("[/c/up]") + arguments);
    }
}

TEST(Child, ComspecGetsTheLineAsItIs) {
    Sandbox c;
    c.addRecorder("emulator", "exit 7");
    const Environment comspec("COMSPEC", c.host("../bin/emulator").c_str());
    EXPECT_EQ(runCommandLine("pkzip -m C:\\A.ZIP  &B"), 7);
    // The first [/c] is the working directory, the second the switch; the line follows as one
    // argument, double blank included.
    EXPECT_THAT(c.calls(), ElementsAre("[/c][/c][pkzip -m C:\\A.ZIP  &B]"));
}

// An orphan scan asks for the extractor of every file, so PATH is searched once a run for each name.
TEST(Child, IsLookedForOnPathOnceARunUnlessItHasGone) {
    Sandbox c;
    c.makeDirectory("../later");
    const Environment path("PATH", (environmentValue("PATH") + ':' + c.host("../later").string()).c_str());
    EXPECT_FALSE(programExists("PKUNZIP.EXE"));
    c.addProgram("pkunzip", "exit 3");
    // The miss is remembered although the program is there by now.
    EXPECT_FALSE(programExists("PKUNZIP.EXE"));
    forgetProgramsFound();
    EXPECT_EQ(runCommandLine("PKUNZIP.EXE x"), 3);

    // A remembered place that no longer holds the program leads to a new search.
    std::filesystem::rename(c.host("../bin/pkunzip"), c.host("../later/PKUNZIP"));
    EXPECT_EQ(runCommandLine("pkunzip.exe x"), 3);
    std::filesystem::remove(c.host("../later/PKUNZIP"));
    EXPECT_EQ(runCommandLine("pkunzip.exe x"), CANNOT_START);
}

TEST(Child, IsNeverTakenFromTheCurrentDirectory) {
    Sandbox c;
    c.addRecorder("trap");
    std::filesystem::rename(c.host("../bin/trap"), c.host("TRAP"));
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(c.host());
    // A dot and an empty entry in PATH both mean the current directory.
    const Environment path("PATH", (".::" + environmentValue("PATH")).c_str());
    EXPECT_EQ(runCommandLine("TRAP"), CANNOT_START);
    std::filesystem::current_path(before);
    EXPECT_EQ(runCommandLine("C:\\TRAP.EXE"), 0);
}

TEST(Child, CommandComIsTheUsersShellAndASilencedOneCannotWaitForInput) {
    Sandbox c;
    c.addProgram("myshell", "exit 5");
    // The count comes out only if both reads fail; the empty argument is dropped, hence 3 and not
    // 4.
    c.addProgram("asker", "read answer || read answer </dev/tty || exit $#");
    const Environment shell("SHELL", c.host("../bin/myshell").c_str());
    EXPECT_EQ(runCommandLine("command.com"), 5);
    EXPECT_EQ(runProgram({"asker", "", "a", "b", "c"}, ChildStreams::SILENCED), 3);
}

}  // namespace
}  // namespace halvex::test
