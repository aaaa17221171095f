#include "filelists/editor/editor.h"

#include <algorithm>

#include "areas/area_list.h"
#include "areas/help_topics.h"
#include "areas/packages/pcboard_dir_list.h"
#include "areas/screens/area_picker.h"
#include "areas/settings/program_config.h"
#include "filelists/editor/commands.h"
#include "filelists/editor/editor_frame.h"
#include "filelists/editor/key_tables.h"
#include "filelists/formats/directory_scan.h"
#include "platform/files/files.h"
#include "toolkit/fatal_jump.h"
#include "toolkit/files/paths.h"
#include "toolkit/screen/screen_state.h"
#include "toolkit/widgets/dialogs.h"
#include "toolkit/widgets/help_viewer.h"
#include "toolkit/widgets/line_editor.h"
#include "toolkit/widgets/progress.h"

namespace halvex {
namespace {

bool load(DescList& list, FileArea& area) {
    const Temporarily typedPath(area.path, area.path);
    if (area.path.empty() && !askForAreaPath(area)) return false;
    return loadDescList(list, list.pickMode ? 0 : LOAD_FOR_EDITING, area) == Load::DONE;
}

// Shapes the list for the editor, and finds the row that then holds what was read as that line.
int shapeAndFindRow(DescList& list, int lineNumber) {
    DescLine* line = lineNumber < list.lines.count() ? list.lines.at(lineNumber - 1) : nullptr;
    const DescLine* entry = line ? entryOf(*line) : nullptr;
    if (line) list.tag(*line);
    shapeForEditing(list);
    const bool wasJoined = list.tagsHaveGaps;
    list.clearAllTags();
    return line ? list.lines.indexOf(wasJoined && entry ? *entry : *line) : 0;
}

// The editor's run on a list that is loaded.
class Editor {
public:
    Editor(DescList& list, FileArea& area, int startRow) : list_(list), area_(area) {
        openEditorWindow(list, area);
        const int height = list.window->height;
        list.cursorRow = list.pickMode ? list.lines.count() - 1 : startRow;
        list.topRow = startRow >= height ? startRow - height / 2 : 0;
        if (list.pickMode) list.topRow = std::max(list.lines.count() - height + 2, 0);
        list.cursorCol = list.leftCol = 1;
        list.insertMode = true;
        list.clearBlock();
    }
    Editor(const Editor&) = delete;
    ~Editor() { list_.window.reset(); }

    int run() {
        const HelpContext help(list_.pickMode ? HELP_PICK_POSITION : HELP_EDITOR);
        for (;;) {
            list_.storageFailed = false;
            const KeyCode key = showListAndReadKey(list_);
            if (list_.pickMode && (key == KEY_ENTER || key == KEY_ESC))
                return key == KEY_ENTER ? list_.cursorRow + 1 : 0;
            if (handle(key)) return 0;
        }
    }

private:
    // True to leave the editor.
    bool handle(KeyCode key) {
        try {
            if (key == KEY_ALT_Q) fatalJump(FATAL_QUIT);
            if (handleViewKey(list_, key) || list_.pickMode) return false;
            if (key == KEY_ESC) return mayLeave();
            if (key == KEY_ALT_X) return saveIfChanged();
            if (key == KEY_F10) {
                saveAndGoOn();
            } else {
                handleEditingKey(list_, area_, key);
            }
        } catch (const FatalJump& jump) {
            // The jump may also come from the editor in which Hurl's position is being picked.
            if (jump.code != FATAL_QUIT || list_.pickMode || saveIfChanged()) throw;
        }
        return false;
    }

    bool save() {
        showSaving();
        for (Saved saved; (saved = saveDescListIfUnchanged(list_, SAVE_ORPHANS)) != Saved::WRITTEN;) {
            if (saved == Saved::FAILED) return false;
            switch (chooseButton("Changed on disk", {"Keep mine", "Take new", "Cancel"},
                                 "The list on disk changed since it was read")) {
                case KEEP_MINE: takeFilesAsTheyAreNow(list_); break;
                case TAKE_NEW: takeTheListOnDisk(); return false;
                default: statusPrintf(""); return false;
            }
        }
        list_.modified = Modified::NO;
        // The writer gave the list the shape of its file, which may be cut where the editor shows it whole.
        shapeForEditing(list_);
        list_.clampCursor();
        pauseAfterSaving();
        statusPrintf("");
        return true;
    }

    // The sysop's changes are dropped for what another hand wrote, and editing goes on there.
    void takeTheListOnDisk() {
        const int lineNumber = list_.cursorRow + 1;
        // A path typed for this run stays.
        const Temporarily typedPath(area_.path, area_.path.empty() ? list_.areaPath : area_.path);
        if (loadDescList(list_, LOAD_FOR_EDITING, area_) != Load::DONE) {
            // Nothing that stays on the screen may be saved over a list that could not be read.
            list_.modified = Modified::NO;
            return;
        }
        list_.cursorRow = shapeAndFindRow(list_, lineNumber);
        list_.cursorCol = list_.leftCol = 1;
        list_.modified = hasOrphansToSave(list_) ? Modified::BY_LOADING : Modified::NO;
        list_.clampCursor();
        list_.redraw();
        statusPrintf("");
    }

    bool saveIfChanged() { return list_.modified == Modified::NO || save(); }

    void saveAndGoOn() {
        list_.clearBlock();
        save();
        markDuplicateEntries(list_);
    }

    bool mayLeave() {
        if (list_.modified == Modified::NO) return true;
        const SaveAnswer answer = list_.modified == Modified::BY_LOADING
                                      ? askToSave("Orphans", "Save Orphans or Quit without saving?")
                                      : askToSave();
        return answer == SaveAnswer::QUIT || (answer == SaveAnswer::SAVE && save());
    }

    // The buttons of the question about a list that changed on disk, counted from 1.
    static constexpr int KEEP_MINE = 1;
    static constexpr int TAKE_NEW = 2;

    DescList& list_;
    FileArea& area_;
    SavedRow keyHelpRow_{screenState.rows - 1};
};

void showPickStatus() {
    statusPrintf(CENTRED COLOURED("ENTER") "-Select Area to edit  " COLOURED("ESC") "-Exit");
}

void editAreas() {
    DescList list;
    TextWindow window = makeAreaWindow();
    while (FileArea* area = pickArea(window)) {
        editAreaDescriptions(list, *area, EDITOR_NORMAL);
        showPickStatus();
    }
}

}  // namespace

bool hasOrphansToSave(const DescList& list) {
    return programConfig.autoAddOrphans && list.firstOrphan();
}

bool askForAreaPath(FileArea& area) {
    String path;
    if (inputBox(screenState.rows - 4, 10, 50, path, EDIT_UPPER, "Path") == KEY_ESC || path.empty())
        return false;
    area.path = ensureTrailingBackslash(path);
    if (!platform::isDirectory(area.path)) {
        showMessage("Cannot - that path does not exist!");
        return false;
    }
    area.listFile = replaceFileName(area.path, area.listFile);
    return true;
}

int editAreaDescriptions(DescList& list, FileArea& area, int mode) {
    list.pickMode = mode == EDITOR_PICK_POSITION;
    if (area.name.empty() || !load(list, area)) return 0;
    const int startRow = shapeAndFindRow(list, mode);
    // A key pressed while the list was read and shaped was meant for none of its lines; Esc stops the load.
    if (checkEscAbort()) return 0;
    if (hasOrphansToSave(list)) list.modified = Modified::BY_LOADING;
    return Editor(list, area, startRow).run();
}

void menuFileDescriptions() {
    showPickStatus();
    if (!programConfig.isPcboard()) {
        if (programConfig.bbsType != BBS_NONE) editAreas();
        return;
    }
    ConferencePicker conferences(CONFERENCE_LIST_COLUMN, PICK_KEEP_OPEN);
    while (const Conference* conference = conferences.pick()) {
        if (!loadConferenceAreas(fileAreaList, *conference)) continue;
        appendExtraAreas(fileAreaList);
        editAreas();
    }
}

}  // namespace halvex
