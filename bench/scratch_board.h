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
// names another build of the program to measure on the same boards, such as an older one.
class ScratchBoard {
public:
    ScratchBoard(BbsType type, int areaCount, int filesPerArea, Entries entries = Entries::ONE_LINE);
    ScratchBoard(const ScratchBoard&) = delete;
    ScratchBoard& operator=(const ScratchBoard&) = delete;
    ~ScratchBoard();

    // The best of several runs, each with the lists as they were at first.
    Cost bestRunOf(const std::vector<std::string>& command) const;

    // In a process of its own, at home on the board. Gives what the work returns.
    double inChild(const std::function<double()>& work) const;

    std::string program() const { return root_ / "HALVEX/halvex"; }

private:
    std::vector<BoardArea> areas() const;

    std::filesystem::path root_;
    BoardWriter writer_;
    int areaCount_;
    int filesPerArea_;
    Entries entries_;
};

double secondsNow();

}  // namespace halvex::bench
