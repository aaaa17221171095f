// What long work shows while it lasts: the "Working" indicator and the log window.
#pragma once

#include <string_view>

#include "toolkit/screen/window_output.h"

namespace halvex {

// Shows the indicator, or changes its text.
void showWorking(std::string_view text = "");
void hideWorking();

// The indicator for the length of a scope. One inside another leaves the outer one alone.
class Working {
public:
    explicit Working(std::string_view text = "", bool wanted = true);
    Working(const Working&) = delete;
    Working& operator=(const Working&) = delete;
    ~Working();

private:
    bool ours_;
};

// A window in the middle of the screen's width that fills from the bottom.
TextWindow openLogWindow(int row, int col, int height, std::string_view title);

// The one that every operation over many files or areas uses.
TextWindow openOperationLog(int col, std::string_view title);

template <class... Values>
void logPrintf(TextWindow& log, Format<sizeof...(Values)> format, const Values&... values) {
    printfAt(log, 0, 0, format, values...);
    platform::showScreenIfDue();
}

// "Saving..." on the status line, and the pause that lets the sysop read it.
void showSaving();
void pauseAfterSaving();

}  // namespace halvex
