// Measures the optimised program on large boards. Only the ratios mean anything on another machine.
#include <algorithm>
#include <cstdio>
#include <exception>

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

void report(const String& work, double measured, double base, const char* unit, double goal) {
    const double ratio = measured / base;
    allGoalsMet = allGoalsMet && ratio <= goal;
    std::printf("  %-22s %8.1f : %7.1f %-2s = %5.2f  (goal %g)%s\n", work.c_str(), measured, base, unit,
                ratio, goal, ratio <= goal ? "" : "  MISSED");
}

void measureWholeBoard() {
    std::puts("200 areas of 500 files: time against the floor, peak memory against 2 such areas");
    const Cost floor = ScratchBoard(BBS_RA_111, MANY_AREAS, FILES_PER_AREA).bestRunOf({"sh", "-c", FLOOR});
    for (const ListFormat& format : FORMATS) {
        const ScratchBoard large(format.type, MANY_AREAS, FILES_PER_AREA);
        const ScratchBoard small(format.type, 2, FILES_PER_AREA);
        for (const char* option : {"/L:1", "/K", "/A", "/S", "/O"}) {
            const String work = formatString("%-9s %s", format.name, option);
            const Cost cost = large.bestRunOf({large.program(), option});
            const Cost base = small.bestRunOf({small.program(), option});
            report(work, cost.seconds * MILLI, floor.seconds * MILLI, "ms", 3);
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
            report(formatString("%-9s %s", format.name, option),
                   board.bestRunOf({board.program(), option}).seconds * MILLI, floor.seconds * MILLI, "ms",
                   6);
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

}  // namespace
}  // namespace halvex::bench

int main() try {
    halvex::bench::measureWholeBoard();
    halvex::bench::measureContinuedLists();
    halvex::bench::measureLongList();
    halvex::bench::measureKeys();
    return halvex::bench::allGoalsMet ? 0 : 1;
} catch (const std::exception& error) {
    std::fprintf(stderr, "halvex-bench: %s\n", error.what());
    return 1;
}
