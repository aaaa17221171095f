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

// Its lists are in no order; of every fifty files one is missing and one is an orphan, and every other
// entry lacks its counter, so that each operation has something to change in each area.
class ScratchBoard {
public:
    ScratchBoard(BbsType type, int areaCount, int filesPerArea);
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
};

double secondsNow();

}  // namespace halvex::bench
