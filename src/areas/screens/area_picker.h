// The lists from which the sysop picks areas of fileAreaList, and PCBoard conferences.
#pragma once

#include <string_view>

#include "areas/file_area.h"
#include "toolkit/screen/window.h"
#include "toolkit/widgets/pick_list.h"

namespace halvex {

// The first area shown and the highlighted one, counted from 0. Each list opens where the last one was left.
inline int areaListTop = 0;
inline int areaListSelection = 0;

// The window for pickArea, closed. It stays open after a pick for as long as the caller keeps it.
TextWindow makeAreaWindow();

// An area that has a name, or null for Esc.
FileArea* pickArea(TextWindow& window);

// The same in a window of its own, and under PCBoard in a conference that is picked and loaded first.
FileArea* chooseArea();

// Sets and clears one flag bit of the areas, at once. True for F10, false for Esc.
bool selectAreas(int flagBit, std::string_view title);
void clearFlagInAllAreas(int flagBit);

constexpr int CONFERENCE_LIST_COLUMN = 10;

struct ConferencePicker {
    explicit ConferencePicker(int col, unsigned listFlags = 0);
    // Null for Esc.
    const Conference* pick();

    PickList list;
};

inline const Conference* pickConference(int col) {
    return ConferencePicker(col).pick();
}

}  // namespace halvex
