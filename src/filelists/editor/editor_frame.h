// The editor's window with the marks on its frame, and the status lines above and below it.
#pragma once

#include "filelists/model/desc_list.h"
#include "toolkit/screen/keys.h"

namespace halvex {

void openEditorWindow(DescList& list, const FileArea& area);

// Everything is drawn anew for each key, so no command has to know what it changed on the screen.
KeyCode showListAndReadKey(DescList& list);

}  // namespace halvex
