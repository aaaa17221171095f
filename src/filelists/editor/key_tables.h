// What each key does in the editor, apart from those that save or leave.
#pragma once

#include "filelists/model/desc_list.h"
#include "toolkit/screen/keys.h"

namespace halvex {

// The items of the command menu that have no key of their own.
enum : KeyCode {
    COMMAND_TAG_DATE = 0xFF01,
    COMMAND_SHELL,
    COMMAND_FILE_ID,
    COMMAND_MERGE,
    COMMAND_EXPORT,
    COMMAND_IMPORT,
    COMMAND_SCAN_DOWNLOADS,
    COMMAND_UPDATE_DOWNLOADS,
};

// The keys that change nothing, and so work while a position is being picked too. False for any other.
bool handleViewKey(DescList& list, KeyCode key);

// A command, or else a character to be typed.
void handleEditingKey(DescList& list, const FileArea& area, KeyCode key);

}  // namespace halvex
