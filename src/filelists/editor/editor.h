// The full-screen editor of one area's description list.
#pragma once

#include "filelists/model/desc_list.h"

namespace halvex {

// Any higher number is the line to start on, counted from 1 in the list as it is read.
constexpr int EDITOR_NORMAL = 0;
// The sysop only picks a line; the list is not compared with its directory, and is never written.
constexpr int EDITOR_PICK_POSITION = -1;

// Loads the area's list and runs until the sysop leaves. Returns the line picked, counted from 1, or 0.
int editAreaDescriptions(DescList& list, FileArea& area, int mode);

// Picks areas and edits them, one after the other.
void menuFileDescriptions();

// For an area without a path: asks for one, and moves the area's list file there.
[[nodiscard]] bool askForAreaPath(FileArea& area);

bool hasOrphansToSave(const DescList& list);

}  // namespace halvex
