// The editor's commands, by the files that hold them. key_tables.cpp says which key runs which.
// A command on the tagged lines takes the line under the cursor when none is tagged, and clears the tags.
#pragma once

#include <vector>

#include "filelists/model/desc_list.h"

namespace halvex {

// What was cut or copied last, in any area, with a line feed between two lines.
inline String editorClipboard;

// Says why a key was not taken, on the status line in place of the file's, until the next key.
void showOnStatusLine(const String& reason);

void tagCurrentLineIfNone(DescList& list);
std::vector<DescLine*> takeTaggedOrCurrent(DescList& list);

// navigation.cpp
void goToTop(DescList& list);
void goToBottom(DescList& list);
void pageUp(DescList& list);
void pageDown(DescList& list);
void wordLeft(DescList& list);
void wordRight(DescList& list);
void findText(DescList& list);
void findNext(DescList& list);

// typing.cpp
void typeCharacter(DescList& list, char c);
void splitLine(DescList& list);
void deleteChar(DescList& list);
void backspaceChar(DescList& list);
void deleteLine(DescList& list);
void insertMacro(DescList& list, int index);
void insertColourCode(DescList& list);

// clipboard.cpp
void copyBlock(DescList& list);
void cutBlock(DescList& list);
void pasteClipboard(DescList& list);

// tagging.cpp
void toggleTag(DescList& list);
void tagAll(DescList& list);
void tagByDates(DescList& list);

// list_commands.cpp
void moveTaggedLines(DescList& list);
void sortTaggedRange(DescList& list);
void adjustAllLines(DescList& list);
// Wraps the entries in wrap mode, and else, with "Use AutoWrap", unwraps them.
void shapeForEditing(DescList& list);
void toggleWrapMode(DescList& list);
void toggleHeader(DescList& list, const FileArea& area);
void killMissing(DescList& list);
void adoptOrphans(DescList& list);
void applyCountersTagged(DescList& list);
void syncCounters(DescList& list);
void toggleSizeDateTagged(DescList& list);
void toggleGifInfo(DescList& list);

// file_commands.cpp
void hurlTagged(DescList& list);
void copyTagged(DescList& list);
void deleteTagged(DescList& list);
void offlineTagged(DescList& list);
void unwantedTagged(DescList& list);
void touchTagged(DescList& list);
void renameFile(DescList& list);
void createArchiveCommand(DescList& list);
void mtaScanCommand(DescList& list);
void mtaRepackCommand(DescList& list);
void adoptFileIdDizTagged(DescList& list);
void mergeTextFile(DescList& list);

// extended_info_form.cpp
void editExtendedInfo(DescList& list);

// command_menu.cpp. The item chosen comes back as the next key.
void runCommandMenu();

}  // namespace halvex
