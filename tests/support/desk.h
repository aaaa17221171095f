// A sandbox and a bench with the toolkit started on them.
#pragma once

#include "support/bench.h"
#include "toolkit/datetime.h"
#include "toolkit/files/template_reader.h"
#include "toolkit/screen/screen_state.h"
#include "toolkit/widgets/dialogs.h"
#include "toolkit/widgets/help_viewer.h"

namespace halvex {

inline void PrintTo(const String& text, std::ostream* stream) {
    *stream << testing::PrintToString(std::string(text.view()));
}

inline void PrintTo(DateTime value, std::ostream* stream) {
    *stream << formatDateTime(value, DATE_YY_MM_DD).view();
}

namespace test {

struct Desk : Sandbox, Bench {
    explicit Desk(int rows = 25) : Bench(rows) {
        if (rows > 25) platform::selectTallMode();
        screenState = {};
        desktop.palette = defaultPalette = BUILT_IN_PALETTE;
        dateStyle = DATE_YY_MM_DD;
        templateDirectory = "C:\\";
        runHasFailed = false;
        pushedBackKey = 0;
        helpViewer.reset();
        initScreen(false);
    }

    std::string look(size_t index = 0) const { return looks.at(index).text(); }
};

}  // namespace test
}  // namespace halvex
