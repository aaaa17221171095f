/*
 * Shows one line of text in a small dialog, with a bar that startBar draws in shade glyphs and
 * advance covers with blocks from the left. startBar comes before advance, since it sets the count
 * of blocks back to zero.
 */
#include "filelists/formats/reading_window.h"

#include <utility>

#include "toolkit/screen/screen_state.h"
#include "toolkit/screen/window_output.h"
#include "toolkit/text/strings.h"

namespace halvex {
namespace {

constexpr int LABEL_WIDTH = 20;
constexpr int BAR_LENGTH = 20;

}  // namespace

ReadingWindow::ReadingWindow(bool wanted)
    : window_({screenState.rows / 2 - 2, 18, 3, 44}, "Reading...", WIN_DIALOG), wanted_(wanted) {}

void ReadingWindow::open() {
    if (wanted_) window_.open(Animation::NONE);
}

void ReadingWindow::say(std::string_view text) {
    printfAt(window_, 2, 2, "%s" CLEAR_REST, text);
    platform::showScreenIfDue();
}

void ReadingWindow::startBar(std::string_view label) {
    say(formatString("%-*s%s", LABEL_WIDTH, label, repeatChar(GLYPH_SHADE, BAR_LENGTH)));
    blocksShown_ = 0;
}

void ReadingWindow::advance(size_t done, size_t total) {
    // With 300 of 1000 done this gives 300 * 20 / 1000 = 6 blocks; nothing is drawn until that
    // number changes.
    const int blocks = total == 0 ? 0 : static_cast<int>(done * BAR_LENGTH / total);
    if (!isOpen() || blocks == std::exchange(blocksShown_, blocks)) return;
    putMarkup(window_, 2, 2 + LABEL_WIDTH, repeatChar(GLYPH_BLOCK, blocks));
    platform::showScreenIfDue();
}

}  // namespace halvex
