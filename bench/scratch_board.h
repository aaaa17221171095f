// A large made-up board on the RAM disk, and the means to measure a program on it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "sample_board/board_writer.h"

namespace halvex::bench {

struct Cost {
    double seconds = 0;
    long peakKb = 0;
};

// How the entries of a board are laid out: each on one line, or as sysops type long ones, with continuation
// lines that hold now and then a path wider than a wrapped line, under "Use AutoWrap" and wrap mode.
enum class Entries { ONE_LINE, CONTINUED };

// Its lists are in no order; of every fifty files one is missing and one is an orphan, and every other
// entry lacks its counter, so that each operation has something to change in each area. HALVEX_BENCH_PROGRAM
// names another build of the program to measure on the same boards, such as an older one: it takes the place
// of this one, and otherProgram() runs it from a directory of its own beside this one's.
class ScratchBoard {
public:
    ScratchBoard(BbsType type, int areaCount, int filesPerArea, Entries entries = Entries::ONE_LINE);
    ScratchBoard(const ScratchBoard&) = delete;
    ScratchBoard& operator=(const ScratchBoard&) = delete;
    ~ScratchBoard();

    // The best of several runs, each with the lists as they were at first; or each the second of two runs,
    // on the board as the first left it.
    Cost bestRunOf(const std::vector<std::string>& command, bool second = false) const;
    // The instructions of one such run in millions, counted by callgrind; 0 where valgrind is not there.
    double instructionsOf(const std::vector<std::string>& command, bool second = false) const;

    // In a process of its own, at home on the board. Gives what the work returns.
    double inChild(const std::function<double()>& work) const;

    // HALVEX_BENCH_PROGRAM names another build of the program to measure beside this one.
    std::string program() const { return root_ / "HALVEX/halvex"; }
    std::string otherProgram() const {
        return other_.empty() ? "" : (root_ / "HALVEX/other/halvex").string();
    }
    const std::filesystem::path& root() const { return root_; }
    // The board outlives the benchmark, for measuring it by other means.
    void keep() { kept_ = true; }

private:
    std::vector<BoardArea> areas() const;

    std::filesystem::path root_;
    BoardWriter writer_;
    int areaCount_;
    int filesPerArea_;
    Entries entries_;
    bool kept_ = false;
    std::string other_;
};

double secondsNow();

}  // namespace halvex::bench
