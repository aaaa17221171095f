// The commands that work on the files themselves.
#include "areas/help_topics.h"
#include "filelists/editor/commands.h"
#include "filelists/editor/editor.h"
#include "filelists/formats/text_list.h"
#include "filelists/operations/archives.h"
#include "filelists/operations/hurl.h"
#include "platform/files/dos_name.h"
#include "platform/files/files.h"
#include "toolkit/files/directories.h"
#include "toolkit/screen/screen_state.h"
#include "toolkit/text/strings.h"
#include "toolkit/widgets/dialogs.h"
#include "toolkit/widgets/help_viewer.h"
#include "toolkit/widgets/line_editor.h"
#include "toolkit/widgets/progress.h"

namespace halvex {
namespace {

// Runs the work while the tags still stand, since the work finds its lines by them, and drops them
// only afterwards. The work may take lines out of the list or change them, so the view goes back
// to its first column and the cursor is clamped to what is left.
template <class Work>
void onTagged(DescList& list, Work work) {
    tagCurrentLineIfNone(list);
    work();
    list.clearAllTags();
    list.leftCol = 1;
    list.clampCursor();
}

void sendTagged(DescList& list, Transfer transfer) {
    onTagged(list, [&] { hurlOrCopyTagged(list, transfer); });
    // Set before the save, so that a list whose save fails still counts as changed. After a
    // successful save the mark drops to BY_LOADING if there are orphans left to save, and
    // otherwise to NO.
    list.modified = Modified::YES;
    // This leaves out the orphans, and with them whatever was typed on them.
    if (saveDescList(list, SAVE_NO_ORPHANS))
        list.modified = hasOrphansToSave(list) ? Modified::BY_LOADING : Modified::NO;
}

// The help topic is held by a local object, so it lasts until the function returns and covers the
// whole of the work.
void removeTagged(DescList& list, RemoveMode mode, int helpTopic) {
    const HelpContext help(helpTopic);
    onTagged(list, [&] { list.removeTaggedFiles(mode); });
    list.modified = Modified::YES;
}

}  // namespace

void hurlTagged(DescList& list) {
    sendTagged(list, Transfer::MOVE);
}

void copyTagged(DescList& list) {
    sendTagged(list, Transfer::COPY);
}

void deleteTagged(DescList& list) {
    removeTagged(list, REMOVE_DELETE, HELP_DELETE);
}

void offlineTagged(DescList& list) {
    // Tested before anything is tagged, so a refusal leaves the tags and the list as they were.
    if (programConfig.offlinePath.empty() || !directoryExists(programConfig.offlinePath)) {
        showMessage("Cannot OFFLINE: Path not setup");
    } else {
        removeTagged(list, REMOVE_OFFLINE, HELP_OFFLINE);
    }
}

void unwantedTagged(DescList& list) {
    // One of the two settings is enough: the command is refused only if both are empty.
    if (programConfig.deletedPath.empty() && programConfig.badFilesCtl.empty()) {
        showMessage("Cannot DELETE: Path not setup");
    } else {
        removeTagged(list, REMOVE_UNWANTED, HELP_UNWANTED);
    }
}

void touchTagged(DescList& list) {
    // Taken once, so that all the files of one command get the same time.
    const DateTime now = DateTime::now();
    for (DescLine* line : takeTaggedOrCurrent(list)) {
        const auto path = line->filePath();
        // The disk is asked as well as the line, and a line that has no file there is passed over
        // without a message.
        if (!line->isExistingFile() || !path || !platform::findFile(*path)) continue;
        if (platform::setFileTime(*path, now.toDos())) {
            // The line takes the new date only once the file has it, so the two still agree after
            // an error.
            line->dateTime = now;
        } else {
            showMessage("Error changing date - please look at file");
        }
    }
}

void renameFile(DescList& list) {
    DescLine& line = list.currentLine();
    if (!line.isEntry()) {
        showMessage("Must be an existing file!");
        return;
    }
    // The box edits a copy, so leaving it with a key other than Enter changes nothing.
    String newName(line.name.view());
    if (inputBox(screenState.rows - 4, 25, LONGEST_FILE_NAME, newName, EDIT_UPPER, "Filename") != KEY_ENTER)
        return;
    const auto path = line.filePath();
    // The tests run from left to right, so the disk is touched only with a known path and a valid
    // name. The file is renamed before its line: if that fails, the line keeps the name that the
    // file still has.
    if (!path || !platform::isValidDosName(newName) ||
        !platform::renameFile(*path, list.areaPath + newName)) {
        showMessage("Cannot rename %s to %s", line.name, newName);
        return;
    }
    line.renameEntry(newName);
    list.modified = Modified::YES;
}

void createArchiveCommand(DescList& list) {
    onTagged(list, [&] { packTaggedFiles(list); });
    list.modified = Modified::YES;
}

// Unlike the repacking below, scanning does not mark the list as modified. It also hands over the
// first packer definition, where repacking passes null.
void mtaScanCommand(DescList& list) {
    onTagged(list, [&] { mtaScanTagged(list, &programConfig.packerDefs.front()); });
}

void mtaRepackCommand(DescList& list) {
    onTagged(list, [&] { mtaRepackTagged(list, nullptr); });
    list.modified = Modified::YES;
}

// Each line is handled by itself: a failure shows its message, and the loop goes on with the next
// line.
void adoptFileIdDizTagged(DescList& list) {
    for (DescLine* line : takeTaggedOrCurrent(list)) {
        const int result = list.adoptFileIdDiz(*line);
        if (result == DIZ_NO_EXTRACTOR) showMessage("Cannot find Pack pgm for: %s", line->name);
        if (result == DIZ_UNREADABLE)
            showMessage("Cannot read FILE_ID.DIZ out of %s (%s), please check!", line->name,
                        fileIdDizReason());
        if (result == DIZ_CANNOT_START) showMessage("Cannot start the Pack pgm for: %s", line->name);
        // Between DIZ_CANNOT_START and zero lies the packer's own error code with its sign turned,
        // so a result of -2 in that range is shown as 2.
        if (result < 0 && result > DIZ_CANNOT_START) showMessage("Packer returned error: %d", -result);
        if (result != DIZ_ADOPTED) continue;
        if (list.wrapsEntries()) list.wrapEntry(*line, Typing::NO);
        list.modified = Modified::YES;
    }
}

void mergeTextFile(DescList& list) {
    const Working working;
    const platform::FileContents file = platform::readFile(list.currentLine().filePath().value_or(""));
    // Each line whole, as a list's reader takes it: the save cuts what is too long where the line rule says.
    for (platform::TextReader reader(file.bytes); file && !reader.eof() && !list.storageFailed;) {
        if (DescLine* line = list.insertLine(nullptr, plainText(reader.readLine(SIZE_MAX)))) line->refresh();
    }
    list.modified = Modified::YES;
}

}  // namespace halvex
