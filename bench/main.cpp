// Measures the optimised program on large boards. Only the ratios mean anything on another machine.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/screen/console.h"
#include "platform/screen/key_decoder.h"
#include "scratch_board.h"
#include "shell/halvex.h"
#include "toolkit/text/format.h"

namespace halvex::bench {
namespace {

struct ListFormat {
    const char* name;
    BbsType type;
};
constexpr ListFormat FORMATS[] = {{"FILES.BBS", BBS_RA_111}, {"DIR", BBS_PCB_150}, {"FDB", BBS_RA_200}};

// What no program can do without: a look at every file, and one pass over every list.
constexpr const char* FLOOR =
    "find FILES -type f -printf '%s %T@ %p\\n' && LC_ALL=C sort --parallel=1 FILES/*/FILES.BBS";

constexpr int MANY_AREAS = 200;
constexpr int FILES_PER_AREA = 500;
constexpr double MILLI = 1e3;
constexpr double MICRO = 1e6;

bool allGoalsMet = true;

// With HALVEX_BENCH_PROGRAM, what that build measured stands behind: "| other".
void report(const String& work, double measured, double base, const char* unit, double goal,
            double other = 0) {
    const double ratio = measured / base;
    allGoalsMet = allGoalsMet && ratio <= goal;
    const String beside = other > 0 ? formatString("  | other %8.1f = %5.2f", other, other / base) : String();
    std::printf("  %-22s %8.1f : %7.1f %-2s = %5.2f  (goal %g)%s%s\n", work.c_str(), measured, base, unit,
                ratio, goal, ratio <= goal ? "" : "  MISSED", beside.c_str());
}

// This build's best run, and that of HALVEX_BENCH_PROGRAM's where it is given (else 0).
std::pair<Cost, Cost> bothRuns(const ScratchBoard& board, const char* option, bool second = false) {
    const Cost own = board.bestRunOf({board.program(), option}, second);
    const Cost other =
        board.otherProgram().empty() ? Cost{} : board.bestRunOf({board.otherProgram(), option}, second);
    return {own, other};
}

void measureWholeBoard() {
    std::puts("200 areas of 500 files: time against the floor, peak memory against 2 such areas");
    const Cost floor = ScratchBoard(BBS_RA_111, MANY_AREAS, FILES_PER_AREA).bestRunOf({"sh", "-c", FLOOR});
    for (const ListFormat& format : FORMATS) {
        const ScratchBoard large(format.type, MANY_AREAS, FILES_PER_AREA);
        const ScratchBoard small(format.type, 2, FILES_PER_AREA);
        for (const char* option : {"/L:1", "/K", "/A", "/S", "/O"}) {
            const String work = formatString("%-9s %s", format.name, option);
            const auto [cost, other] = bothRuns(large, option);
            const Cost base = small.bestRunOf({small.program(), option});
            report(work, cost.seconds * MILLI, floor.seconds * MILLI, "ms", 3, other.seconds * MILLI);
            report("", static_cast<double>(cost.peakKb), static_cast<double>(base.peakKb), "kB", 1.5);
        }
    }
}

void measureContinuedLists() {
    std::puts("200 areas of 500 files with continuation lines, wrapped: time against the floor");
    const Cost floor = ScratchBoard(BBS_RA_111, MANY_AREAS, FILES_PER_AREA, Entries::CONTINUED)
                           .bestRunOf({"sh", "-c", FLOOR});
    for (const ListFormat& format : FORMATS) {
        const ScratchBoard board(format.type, MANY_AREAS, FILES_PER_AREA, Entries::CONTINUED);
        for (const char* option : {"/A", "/S", "/K"}) {
            // Each entry is joined and wrapped anew when the list is read and when it is written.
            const auto [cost, other] = bothRuns(board, option);
            report(formatString("%-9s %s", format.name, option), cost.seconds * MILLI, floor.seconds * MILLI,
                   "ms", 6, other.seconds * MILLI);
        }
    }
}

// As on a CD of uploads: many areas of a few files, where what a run does for each list counts more than what
// it does for each entry. The second run finds the board as the first left it, with nothing to change.
// Starting the program weighs more here than the floor, so there is no goal: this build is held against the
// other one.
constexpr int CD_AREAS = 600;
constexpr int CD_FILES_PER_AREA = 20;

// One row: this build's best time, and beside it the other's; with HALVEX_BENCH_INSTRUCTIONS, instructions.
void reportAgainstTheOther(const ScratchBoard& board, const String& work, const char* option, bool second) {
    const auto [cost, other] = bothRuns(board, option, second);
    std::printf("  %-22s %8.1f ms", work.c_str(), cost.seconds * MILLI);
    const bool withOther = other.seconds > 0;
    if (withOther)
        std::printf("  | other %8.1f ms = %5.2f", other.seconds * MILLI, cost.seconds / other.seconds);
    // Which a busy machine does not blur.
    if (std::getenv("HALVEX_BENCH_INSTRUCTIONS") != nullptr) {
        const double own = board.instructionsOf({board.program(), option}, second);
        std::printf("  %8.1f M instructions", own);
        if (withOther) {
            const double others = board.instructionsOf({board.otherProgram(), option}, second);
            std::printf("  | other %8.1f M = %5.3f", others, own / others);
        }
    }
    std::puts("");
}

void measureManySmallLists() {
    std::puts("600 areas of 20 files, in ms; \"again\" on the board that the first run left");
    for (const ListFormat& format : FORMATS) {
        const ScratchBoard board(format.type, CD_AREAS, CD_FILES_PER_AREA);
        for (const char* option : {"/L:1", "/K", "/A", "/S", "/O"}) {
            reportAgainstTheOther(board, formatString("%-9s %s", format.name, option), option, false);
            // A listing writes no list.
            if (std::string_view(option) != "/L:1")
                reportAgainstTheOther(board, formatString("%-9s %s again", format.name, option), option,
                                      true);
        }
    }
}

void measureLongList() {
    std::puts("One area: 32,000 entries against 2,000");
    for (const ListFormat& format : FORMATS) {
        const ScratchBoard large(format.type, 1, 32'000);
        const ScratchBoard small(format.type, 1, 2'000);
        for (const char* option : {"/A", "/S"}) {
            report(formatString("%-9s %s", format.name, option),
                   large.bestRunOf({large.program(), option}).seconds * MILLI,
                   small.bestRunOf({small.program(), option}).seconds * MILLI, "ms", 24);
        }
    }
}

bool isEditorOnScreen() {
    std::string text;
    for (const auto& row : platform::video().cells) {
        for (const platform::Cell cell : row) text += cell.character;
    }
    return text.find("[Area 1 - Area 1]") != std::string::npos;
}

// Opens area 1, goes near its end and presses the keys over and over, timing each until the program
// asks for the next. Then it has no more, which ends the program.
class Typist : public platform::Console {
public:
    Typist(BbsType type, const std::string& round) {
        std::string script = familyOf(type) == BBS_FAMILY_PCB ? "\r\r" : "\r";
        script += "1\r\x1B[1;5F";
        for (int page = 0; page < 5; ++page) script += "\x1B[5~";
        keys_ = platform::KeyDecoder().feed(script + '\t');
        firstTimed_ = keys_.size();
        const auto once = platform::KeyDecoder().feed(round);
        for (int i = 0; i < ROUNDS; ++i) keys_.insert(keys_.end(), once.begin(), once.end());
    }

    std::vector<platform::BiosKey> readKeys(int timeout) override {
        if (timeout == 0) return {};
        if (next_ == firstTimed_) start_ = secondsNow();
        if (next_ < keys_.size()) return {keys_[next_++]};
        if (!isEditorOnScreen()) throw std::runtime_error("the keys have not gone to the editor");
        secondsPerKey = (secondsNow() - start_) / static_cast<double>(next_ - firstTimed_);
        throw platform::NoKeyboard();
    }
    void print(std::string_view /*text*/) override {}
    void printError(std::string_view /*text*/) override {}

    double secondsPerKey = 0;

private:
    static constexpr int ROUNDS = 2000;

    std::vector<platform::BiosKey> keys_;
    size_t firstTimed_ = 0;
    size_t next_ = 0;
    double start_ = 0;
};

double microsecondsPerKey(const ScratchBoard& board, BbsType type, const std::string& round) {
    const auto press = [&] {
        Typist typist(type, round);
        platform::useConsole(&typist);
        runHalvex({board.program()}, Build::OVERLAID);
        return typist.secondsPerKey * MICRO;
    };
    return std::min({board.inChild(press), board.inChild(press), board.inChild(press)});
}

void measureKeys() {
    std::puts("A key in the editor: 30,000 lines against 300");
    for (const ListFormat& format : FORMATS) {
        const ScratchBoard large(format.type, 1, 30'000);
        const ScratchBoard small(format.type, 1, 300);
        for (const auto& [name, round] :
             {std::pair{"typing", "ab\b\b"}, {"cursor", "\x1B[A\x1B[C\x1B[B\x1B[D"}}) {
            report(formatString("%-9s %s", format.name, name), microsecondsPerKey(large, format.type, round),
                   microsecondsPerKey(small, format.type, round), "us", 3);
        }
    }
}

// "--board DIR 30 20" makes such a board and leaves it, to be measured by other means.
int keepBoard(const std::string& formatName, int areaCount, int filesPerArea) {
    for (const ListFormat& format : FORMATS) {
        if (formatName != format.name) continue;
        ScratchBoard board(format.type, areaCount, filesPerArea);
        board.keep();
        std::puts(board.root().c_str());
        return 0;
    }
    std::fprintf(stderr, "halvex-bench: the formats are FILES.BBS, DIR and FDB\n");
    return 1;
}

}  // namespace
}  // namespace halvex::bench

int main(int argc, char** argv) try {
    constexpr int BOARD_ARGUMENTS = 5;
    if (argc == BOARD_ARGUMENTS && std::string_view(argv[1]) == "--board")
        return halvex::bench::keepBoard(argv[2], std::stoi(argv[3]), std::stoi(argv[4]));
    // Named, only those sections run: "bench/run small-lists keys".
    const std::pair<const char*, void (*)()> sections[] = {
        {"whole-board", halvex::bench::measureWholeBoard},
        {"wrapped", halvex::bench::measureContinuedLists},
        {"small-lists", halvex::bench::measureManySmallLists},
        {"long-list", halvex::bench::measureLongList},
        {"keys", halvex::bench::measureKeys},
    };
    const std::vector<std::string_view> chosen(argv + 1, argv + argc);
    for (const auto& [name, measure] : sections) {
        if (chosen.empty() || std::ranges::find(chosen, name) != chosen.end()) measure();
    }
    return halvex::bench::allGoalsMet ? 0 : 1;
} catch (const std::exception& error) {
    std::fprintf(stderr, "halvex-bench: %s\n", error.what());
    return 1;
}
