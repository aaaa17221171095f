// Two batch runs on one board at the same moment, as a nightly job and a sysop may start them.
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "support/sandbox.h"

namespace halvex::test {
namespace {

using namespace testing;

constexpr int ROUNDS = 20;

// HALVEX_ROUNDS asks for more, to look for a race that shows seldom.
int rounds() {
    const char* given = std::getenv("HALVEX_ROUNDS");
    return given ? std::atoi(given) : ROUNDS;
}
const char* const OPERATIONS[] = {"/O", "/K", "/S", "/A"};

// The sample board of a package, made once. The sample dates its files, and the database its records, by the
// clock: boards made at another minute would hold other bytes, so every board of the test is a copy of this.
const Sandbox& prototypeOf(const std::string& package) {
    static std::map<std::string, std::unique_ptr<Sandbox>> made;
    std::unique_ptr<Sandbox>& board = made[package];
    if (!board) {
        board = std::make_unique<Sandbox>();
        board->shell("", BUILD_DIRECTORY "/make-sample-board " + package +
                             " . && ln -s " BUILD_DIRECTORY "/halvex " BUILD_DIRECTORY "/HALVEX.HLP HALVEX");
    }
    return *board;
}

struct SampleBoard : Sandbox {
    // The prototype is made before this sandbox, which the program then works in.
    explicit SampleBoard(const Sandbox& prototype) {
        shell("", "cp -a '" + prototype.host().string() + "/.' .");
    }

    // The run's exit status, and what it said on standard error in ../d/N.err.
    void start(const std::vector<std::string>& switches) const {
        std::string command;
        for (size_t run = 0; run < switches.size(); ++run) {
            const std::string out = "../d/" + std::to_string(run);
            command += "(HALVEX/halvex " + switches[run] + " </dev/null >/dev/null 2>" + out +
                       ".err; echo $? >" + out + ".rc) & ";
        }
        shell("", command + "wait");
    }
    int exitStatus(int run) const { return std::stoi(read("../d/" + std::to_string(run) + ".rc")); }
    std::string said(int run) const { return read("../d/" + std::to_string(run) + ".err"); }

    // The board's own files, with the lists, and whatever hidden file a run left anywhere, by the list that
    // each belongs to: DIR1, FDB1 for FDB1.HDR, .TXT and .IDX, or the path of a FILES.BBS or FILES.3. (The
    // archives hold the moment they were made.)
    std::map<std::string, std::map<std::string, std::string>> lists() const {
        std::map<std::string, std::map<std::string, std::string>> byList;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(host())) {
            const std::string path = std::filesystem::relative(entry.path(), host()).string();
            const std::string name = entry.path().filename().string();
            const bool hidden = name.starts_with('.') && !path.starts_with("HALVEX/");
            const bool filesBbs = name == "FILES.BBS";
            if (!entry.is_regular_file() || !(path.starts_with("BBS/") || hidden || filesBbs)) continue;
            // A list numbered by its extension (FILES.3) is a list of its own.
            const size_t dot = name.find('.', 1);
            const bool numbered = dot != std::string::npos &&
                                  name.find_first_not_of("0123456789", dot + 1) == std::string::npos;
            byList[filesBbs || numbered ? path : name.substr(0, dot)][path] = read(path);
        }
        return byList;
    }
};

using Lists = std::map<std::string, std::map<std::string, std::string>>;

Lists oneAfterTheOther(const std::string& package, const std::vector<std::string>& switches) {
    const SampleBoard board(prototypeOf(package));
    for (const std::string& each : switches) {
        board.start({each});
        EXPECT_EQ(board.exitStatus(0), 0) << each << board.said(0);
    }
    return board.lists();
}

class TwoRuns : public TestWithParam<const char*> {};

TEST_P(TwoRuns, LoseNeitherRunsWorkOnAnyList) {
    const std::string package = GetParam();
    int pairsTried = 0;
    for (const char* first : OPERATIONS) {
        for (const char* second : OPERATIONS) {
            if (std::string(first) >= second) continue;
            // What the two give one after the other, in either order; and each alone, for a run that gave up.
            const std::array<Lists, 4> references = {
                oneAfterTheOther(package, {first, second}), oneAfterTheOther(package, {second, first}),
                oneAfterTheOther(package, {first}), oneAfterTheOther(package, {second})};
            // Where one of the two finds nothing to do on the sample, losing its work could not be seen.
            const bool tells = std::ranges::none_of(std::array{0, 1}, [&](int both) {
                return references[both] == references[2] || references[both] == references[3];
            });
            if (!tells) continue;
            ++pairsTried;
            for (int round = 0; round < rounds(); ++round) {
                const SampleBoard board(prototypeOf(package));
                board.start({first, second});
                bool oneGaveUp = false;
                for (int run = 0; run < 2; ++run) {
                    if (board.exitStatus(run) == 0) continue;
                    EXPECT_EQ(board.exitStatus(run), 1);
                    EXPECT_THAT(board.said(run), HasSubstr(" is changing it); the old list is kept"));
                    oneGaveUp = true;
                }
                const Lists result = board.lists();
                // The lists whose bytes are neither of those that the two give in turn, nor, where a run gave
                // up, of those that one gives alone.
                const auto unexplained = [&](const std::array<Lists, 4>& refs) {
                    std::set<std::string> names;
                    for (const Lists& reference : refs) {
                        for (const auto& [name, files] : reference) names.insert(name);
                    }
                    for (const auto& [name, files] : result) names.insert(name);
                    std::vector<std::string> lists;
                    for (const std::string& name : names) {
                        const auto matches = [&](const Lists& reference) {
                            const auto found = reference.find(name);
                            const auto ours = result.find(name);
                            return found != reference.end() && ours != result.end() &&
                                   found->second == ours->second;
                        };
                        const bool asInTurn = matches(refs[0]) || matches(refs[1]);
                        if (!asInTurn && !(oneGaveUp && (matches(refs[2]) || matches(refs[3]))))
                            lists.push_back(name);
                    }
                    return lists;
                };
                EXPECT_THAT(unexplained(references), IsEmpty())
                    << package << ' ' << first << ' ' << second << " round " << round;
            }
        }
    }
    EXPECT_GT(pairsTried, 0) << "no two operations that both change the sample board";
}

INSTANTIATE_TEST_SUITE_P(, TwoRuns, Values("pcb150", "pcb145", "ra200", "ra111", "maximus", "proboard"));

// The sample's upload area has files for its AutoHurl rules; Add Orphans changes that list and the targets'.
TEST(AutoHurlBesideAddOrphans, DoesItsWorkOnWhatTheOtherLeft) {
    constexpr int HURL_ROUNDS = 8;
    const std::vector<std::string> both = {"/O", "/H:1"};
    const Lists inTurn[] = {oneAfterTheOther("pcb150", both), oneAfterTheOther("pcb150", {"/H:1", "/O"})};
    ASSERT_NE(inTurn[0], oneAfterTheOther("pcb150", {"/O"})) << "the rules move nothing";
    for (int round = 0; round < HURL_ROUNDS; ++round) {
        const SampleBoard board(prototypeOf("pcb150"));
        board.start(both);
        for (int run = 0; run < 2; ++run)
            EXPECT_EQ(board.exitStatus(run), 0) << both[run] << " round " << round << ": " << board.said(run);
        const Lists result = board.lists();
        EXPECT_TRUE(result == inTurn[0] || result == inTurn[1]) << "round " << round;
    }
}

}  // namespace
}  // namespace halvex::test
