// The "Reading..." window with its bar. It shows nothing unless it is wanted and has been opened.
#pragma once

#include <string_view>

#include "toolkit/screen/window.h"

namespace halvex {

class ReadingWindow {
public:
    explicit ReadingWindow(bool wanted);

    void open();
    bool isOpen() const { return window_.isOpen(); }

    void say(std::string_view text);
    void startBar(std::string_view label);
    void advance(size_t done, size_t total);

private:
    TextWindow window_;
    bool wanted_;
    int blocksShown_ = 0;
};

}  // namespace halvex
