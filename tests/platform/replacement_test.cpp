/*
 * Interrupts file replacements at one step after another, by a failing call or by a kill, and
 * checks that the files are left whole, either old or new. Single files go through replaceFile,
 * sets of changes through a ReplacementGroup, which collects them and carries them out in commit.
 * The sandbox's own read shows what is on disk, while readFile first settles a change left
 * unfinished, so the order of the two matters after an interruption.
 */
#include <sys/stat.h>

#include "platform/files/files.h"
#include "platform/files/new_file.h"
#include "platform/files/replacement_group.h"
#include "support/faults.h"
#include "support/sandbox.h"

namespace halvex::test {
namespace {

using namespace platform;
using namespace testing;

TEST(Replacement, KeepsPermissionsAndTheLinkThatPointsAtTheFile) {
    Sandbox c;
    c.write("real/list.txt", "old");
    chmod(c.host("real/list.txt").c_str(), 0640);
    std::filesystem::create_symlink("real/list.txt", c.host("FILES.BBS"));
    EXPECT_TRUE(replaceFile("FILES.BBS", "new"));
    EXPECT_TRUE(isLink("FILES.BBS"));
    EXPECT_EQ(c.read("real/list.txt"), "new");
    EXPECT_EQ(std::filesystem::status(c.host("FILES.BBS")).permissions(), std::filesystem::perms(0640));
}

TEST(Replacement, OfOneFileIsWholeWhateverStepFailsOrIsKilled) {
    const std::string fresh(100'000, 'n');
    // Each round lets the interruption come one step later, until the replacement ends before that
    // step is reached. That last, undisturbed round is checked like the others, since the loop is
    // left only at its end.
    for (const auto interrupt : {failAt, killAt}) {
        for (int step = 0;; ++step) {
            Sandbox c;
            c.write("LIST", "old");
            bool reported = false;
            const bool reached =
                interrupt(step, [&] { reported = static_cast<bool>(replaceFile("LIST", fresh)); });
            EXPECT_TRUE(c.read("LIST") == fresh || (c.read("LIST") == "old" && !reported)) << step;
            // A kill may strike after the new file is in place but before the call has returned,
            // so only a failing step must agree with the report.
            EXPECT_TRUE(interrupt == killAt || reported == (c.read("LIST") == fresh)) << step;
            EXPECT_TRUE(replaceFile("LIST", "next"));
            // What an interrupted attempt left lying about has to be gone after the next
            // replacement.
            EXPECT_THAT(c.names(), ElementsAre("LIST"));
            if (!reached) break;
        }
    }
}

// Two files replaced and one made, two that swap names and one removed, over three directories.
struct GroupFixture : Sandbox {
    GroupFixture() {
        // Every file holds its own name, so the content tells which file stands under a name:
        // after the swap TXT/ONE reads "TXT/TWO".
        for (const char* name : {"hdr/a", "TXT/B", "TXT/ONE", "TXT/TWO", "IDX/GONE"}) write(name, name);
    }
    static bool commit() {
        ReplacementGroup group;
        group.replace("HDR\\A", "new a");
        group.replace("TXT\\B", "new b");
        group.replace("IDX\\C", "new c");
        group.move("TXT\\ONE", "TXT\\TWO");
        group.move("TXT\\TWO", "TXT\\ONE");
        group.remove("IDX\\GONE");
        return group.commit();
    }
    static std::string asHalvexReadsIt() {
        std::string all;
        for (const char* name : {"IDX\\C", "HDR\\A", "TXT\\B", "TXT\\ONE", "TXT\\TWO", "IDX\\GONE"}) {
            all += readFile(name).bytes + ',';
        }
        return all;
    }
    // A file that is absent adds nothing but its comma: OLD starts with one because IDX\C is not
    // made yet, and NEW ends with two because IDX\GONE is removed.
    static constexpr const char* OLD = ",hdr/a,TXT/B,TXT/ONE,TXT/TWO,IDX/GONE,";
    static constexpr const char* NEW = "new c,new a,new b,TXT/TWO,TXT/ONE,,";
};

TEST(Replacement, OfAGroupThatFailsAtAnyStepTellsTheTruth) {
    for (int step = 0;; ++step) {
        GroupFixture c;
        bool reported = false;
        const bool reached = failAt(step, [&] { reported = c.commit(); });
        // Looked at on disk before readFile is used, which could otherwise settle the change and
        // hide a wrong report.
        EXPECT_EQ(c.read("hdr/a"), reported ? "new a" : "hdr/a") << step;
        EXPECT_EQ(c.asHalvexReadsIt(), reported ? c.NEW : c.OLD) << step;
        // Only the round without a failure goes on to the directory listings, which show that
        // neither journal nor temporary file stays behind.
        if (reached) continue;
        EXPECT_TRUE(reported);
        EXPECT_THAT(c.names("hdr"), ElementsAre("a"));
        EXPECT_THAT(c.names("TXT"), ElementsAre("B", "ONE", "TWO"));
        EXPECT_THAT(c.names("IDX"), ElementsAre("C"));
        break;
    }
}

// What a reader that knows nothing of journals finds, as the board does.
void expectEveryNameWhole(const GroupFixture& c, int step) {
    const std::pair<const char*, const char*> changes[] = {
        {"hdr/a", "new a"}, {"TXT/B", "new b"}, {"TXT/ONE", "TXT/TWO"}, {"TXT/TWO", "TXT/ONE"}};
    bool allNew = true;
    for (const auto& [name, fresh] : changes) {
        EXPECT_THAT(c.read(name), AnyOf(Eq(name), Eq(fresh))) << name << " at step " << step;
        allNew = allNew && c.read(name) == fresh;
    }
    EXPECT_THAT(c.exists("IDX/C") ? c.read("IDX/C") : "none", AnyOf("none", "new c")) << step;
    // The removal has to come after the other changes: as long as one of the four names still
    // holds its old content, IDX/GONE must be there.
    EXPECT_TRUE(allNew || c.exists("IDX/GONE")) << "removed before the rest was in, at step " << step;
}

TEST(Replacement, OfAGroupKilledAtAnyStepReadsAllOldOrAllNew) {
    std::set<std::string> outcomes;
    for (int step = 0;; ++step) {
        GroupFixture c;
        if (!killAt(step, GroupFixture::commit)) break;
        // Has to come before the reads below, as those finish or undo the change.
        expectEveryNameWhole(c, step);
        // The remainder moves the second kill through steps 0 to 6 as the first one advances; at
        // step 9 it strikes at step 2.
        killAt(step % 7, GroupFixture::asHalvexReadsIt);  // the run that clears up may be killed as well
        outcomes.insert(c.asHalvexReadsIt());
        EXPECT_THAT(c.names("TXT"), ElementsAre("B", "ONE", "TWO")) << step;
    }
    // Both outcomes must turn up, so the kills are known to have struck on either side of the
    // point from which the change is carried through.
    EXPECT_THAT(outcomes, UnorderedElementsAre(GroupFixture::OLD, GroupFixture::NEW));
}

TEST(Replacement, OfAGroupNeverMovesAFileOverAStranger) {
    GroupFixture c;
    ReplacementGroup group;
    group.replace("HDR\\A", "new a");
    // Here TXT\TWO is not moved away by the group itself, unlike in the swap of the fixture, so
    // its name is taken. The replacement of HDR\A must then not happen either.
    group.move("TXT\\ONE", "TXT\\TWO");
    EXPECT_FALSE(group.commit());
    EXPECT_EQ(group.culprit(), "TXT\\ONE");
    EXPECT_EQ(group.culpritRenamedTo(), "TXT\\TWO");
    EXPECT_EQ(group.error(), EEXIST);
    EXPECT_EQ(c.asHalvexReadsIt(), c.OLD);
}

TEST(Replacement, OfAGroupTellsAtWhichFileAndWhyItFailed) {
    // Where a directory's journal cannot be written, the sysop is told of that directory's file.
    const std::tuple<const char*, int, const char*, const char*, const char*> cases[] = {
        {"write", ENOSPC, "TXT\\B", "TXT\\B", ""},
        {"fsync", EIO, "TXT\\B", "TXT\\B", ""},
        {"write", ENOSPC, "TXT\\THREE", "TXT\\ONE", "TXT\\THREE"},
        {"rename", EROFS, "TXT\\THREE", "HDR\\A", ""},  // the first file to take its place
    };
    for (const auto& [call, error, replaced, culprit, renamedTo] : cases) {
        GroupFixture c;
        ReplacementGroup group;
        group.replace("HDR\\A", "new a");
        // Any other name in this column leaves the move as the only change in TXT, so the file
        // blamed for that directory becomes TXT\ONE.
        if (std::string_view(replaced) == "TXT\\B") group.replace(replaced, "new b");
        group.move("TXT\\ONE", "TXT\\THREE");
        // Set only once the group is filled, so that commit is what meets the error. Every call of
        // that name fails, not just the first.
        host.fault = [call, error](const std::string& made) { return made == call ? error : 0; };
        EXPECT_FALSE(group.commit()) << call;
        // Cleared before the files are read back, and before the next round builds its sandbox.
        host.fault = nullptr;
        EXPECT_EQ(group.culprit(), culprit) << call;
        EXPECT_EQ(group.culpritRenamedTo(), renamedTo) << call;
        EXPECT_EQ(group.error(), error) << call;
        EXPECT_EQ(c.asHalvexReadsIt(), c.OLD) << call;
    }
}

TEST(Replacement, APlantedJournalCannotReachOutOfItsDirectory) {
    using namespace std::string_literals;
    Sandbox c;
    c.write("VICTIM", "safe");
    c.write("UP/.halvex-t-x", "evil");
    // The fields are parted by zero bytes, so the literal needs its s suffix: without it the text
    // would end after the first "t". The entry names a file one directory above the journal's.
    c.write("UP/.halvex-journal", "t\0directory\0.\0aside\0../VICTIM\0.halvex-t-x\0end\0"s);
    EXPECT_EQ(readFile("UP\\FILES.BBS").status, FileStatus::ABSENT);
    EXPECT_EQ(c.read("VICTIM"), "safe");
}

// A group whose journal cannot be read cannot be settled: its directory's files are neither read nor
// replaced meanwhile.
TEST(Replacement, OfAGroupThatCannotBeSettledKeepsReadersAndWritersOut) {
    Sandbox c;
    c.write("UP/FILES.BBS", "list");
    // A directory in the journal's place cannot be read as a file even by root, whom missing
    // permissions would not stop.
    c.makeDirectory("UP/.halvex-journal");
    const FileContents read = readFile("UP\\FILES.BBS");
    EXPECT_EQ(read.status, FileStatus::UNREADABLE);
    EXPECT_EQ(read.error, UNFINISHED_CHANGE);
    EXPECT_FALSE(replaceFile("UP\\FILES.BBS", "new"));
    EXPECT_EQ(c.read("UP/FILES.BBS"), "list");
}

}  // namespace
}  // namespace halvex::test
