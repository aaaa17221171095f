// Getting rid of the tagged files: deleting them, taking them off-line, or deleting them as unwanted.
#include <tuple>

#include "areas/settings/program_config.h"
#include "filelists/formats/list_targets.h"
#include "filelists/model/desc_list.h"
#include "platform/files/files.h"
#include "toolkit/files/directories.h"
#include "toolkit/files/file_copy.h"
#include "toolkit/files/paths.h"
#include "toolkit/text/strings.h"
#include "toolkit/version.h"
#include "toolkit/widgets/dialogs.h"

namespace halvex {
namespace {

enum Answer { YES = 1, NO, ALL, CANCEL };

struct Question {
    std::string_view title;
    std::string_view text;
};
constexpr Question QUESTIONS[] = {
    {"Delete", "Delete this file"},
    {"OffLine", "Move to OFFLINE"},
    {"UnWanted", "Delete & mark UnWanted"},
};

Answer ask(RemoveMode mode, const DescLine& line) {
    const Question& question = QUESTIONS[mode];
    const int button = chooseButton(question.title, {"Yes", "No", "All", "Cancel"},
                                    formatString("%s: %s", question.text, line.name));
    return button == 0 ? CANCEL : static_cast<Answer>(button);
}

void recordAsUnwanted(std::string_view name) {
    if (!programConfig.badFilesCtl.empty()) {
        std::ignore = appendOrReport(programConfig.badFilesCtl, formatString("%s\n", name), KEPT_LIST);
        return;
    }
    const String list = replaceFileName(programConfig.deletedPath, "FILES.BBS");
    const String standIn = replaceFileName(programConfig.deletedPath, name);
    if (!fileExists(list) || !mayWriteListAt(-1, "DELETED area", list)) return;
    // Under PCBoard every list is read as a DIR file, in which an entry has a size and a date.
    const String columns =
        programConfig.isPcboard()
            ? formatString("%8d  %s  ", 0, formatDateColumn(DateTime::now(), DATE_MM_DD_YY))
            : String();
    const String entry = formatString("%-12.12s %s%s by Halvex %s\n", name, columns,
                                      programConfig.madeDeletedText, programVersion);
    // An empty file of that name makes the entry one of an existing file.
    if (appendOrReport(list, entry, KEPT_LIST) && !platform::isSameFile(list, standIn))
        std::ignore = writeOrReport(standIn, "", "");
}

bool removeFile(const DescLine& line, RemoveMode mode) {
    const auto path = line.filePath();
    if (mode == REMOVE_OFFLINE) {
        // All areas share that directory, so the file there may be quite another.
        const String target = replaceFileName(programConfig.offlinePath, line.name);
        return path &&
               (!fileExists(target) || askYesOrNo(formatString("Target %s Exists. Overwrite?", line.name))) &&
               copyOrMoveFile(*path, target, Transfer::MOVE).done();
    }
    if (!path || !platform::deleteFile(*path)) {
        showMessage("Cannot delete %s", line.name);
        return false;
    }
    if (mode == REMOVE_UNWANTED) recordAsUnwanted(line.name);
    return true;
}

void markAsOffline(DescLine& line) {
    const String text = line.text();
    if (line.hasNameColumn()) {
        line.prependToDescription(programConfig.madeOfflineText);
    } else if (!text.empty()) {
        line.setText(
            spliced(text, std::min(text.length(), NAME_COLUMN_WIDTH) + 1, 0, programConfig.madeOfflineText));
    }
    line.size = 0;
    line.clear(LINE_EXISTS);
}

}  // namespace

void DescList::removeTaggedFiles(RemoveMode mode) {
    if (areaPath.empty()) {
        showMessage("Cannot delete from Non-Path areas.");
        return;
    }
    leftCol = 1;
    Answer answer = YES;
    // The tags stay in view while the questions are asked.
    const std::vector<DescLine*> tagged = takeTagged(LineOrder::AS_LISTED);
    for (DescLine* line : tagged) tag(*line);
    for (DescLine* line : tagged) {
        // A line without a file is not asked about, and shares the fate of the one before.
        if (line->isExistingFile() && answer != ALL) {
            clampCursor();
            redraw();
            answer = ask(mode, *line);
        }
        if (answer == CANCEL) return;
        if (answer == NO) continue;
        if (line->isExistingFile() && mode == REMOVE_OFFLINE && !checkDirectory(programConfig.offlinePath)) {
            showMessage("The OFFLINE Path does not exist");
            return;
        }
        if (line->isExistingFile() && !removeFile(*line, mode)) continue;
        if (mode == REMOVE_OFFLINE) {
            markAsOffline(*line);
        } else {
            removeEntry(*line);
        }
    }
}

}  // namespace halvex
