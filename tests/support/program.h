// The whole program, from its command line to its exit code, on a board of the test's.
#pragma once

#include <new>

#include "shell/halvex.h"
#include "support/lists.h"

namespace halvex::test {

// Starts with programConfig as HALVEX.CFG, and leaves programConfig as it was.
inline int runProgram(Board& board, Lines switches, const std::string& keys = "") {
    const Temporarily settings(programConfig, programConfig);
    board.writer.writeSettings(programConfig);
    fileAreaList.clear();
    xmsHeap.release();
    runHasFailed = false;
    areaListSelection = 0;
    board.press(keys);
    switches.insert(switches.begin(), board.host("HALVEX/halvex"));
    const int exitCode = runHalvex(switches, Build::SOLID);
    std::set_new_handler(nullptr);
    fileAreaList.clear();
    return exitCode;
}

// Chooses an item of the main menu, both counted from 0 without the separators, and ends the program after
// the keys.
inline int runMenuItem(Board& board, int menu, int item, const std::string& keys = "") {
    return runProgram(board, {},
                      times(menu, "<Right>") + times(item, "<Down>") + "<Enter>" + keys + "<Esc><Esc>");
}

}  // namespace halvex::test
