// What all setup screens share: a window in the middle of the screen's height, with a form in it.
#pragma once

#include <string_view>

#include "areas/help_topics.h"
#include "areas/settings/program_config.h"
#include "toolkit/screen/window_output.h"
#include "toolkit/widgets/form.h"

namespace halvex {

void showSetupStatusLine();

struct SetupScreen : Form {
    // The place's row counts from the middle of the screen.
    SetupScreen(std::string_view title, WindowPlace place, int helpTopic);

    void print(int row, int col, std::string_view text) { putMarkup(window, row, col, text); }

    // A field without text on which Enter lets the sysop select the areas that get a flag.
    void addAreaButton(int row, std::string_view text, int flagBit, std::string_view title, HookResult then);

    // True if the form ended with "save".
    bool edit() { return run(window) == KEY_F10; }
    void editAndSave();

    TextWindow window;
};

}  // namespace halvex
