#include "shell/global_operations.h"

#include <algorithm>

#include "areas/area_list.h"
#include "areas/settings/program_config.h"
#include "platform/files/files.h"
#include "shell/area_walk.h"
#include "toolkit/files/template_reader.h"
#include "toolkit/temporarily.h"
#include "toolkit/widgets/dialogs.h"

namespace halvex {
namespace {

AreaFilter boardAreasWith(AreaFlag flag) {
    return [flag](const FileArea& area) { return isBoardArea(area) && area.testFlag(flag); };
}

constexpr std::string_view CHECKED_AREAS = "Orphan/Missing check";
constexpr std::string_view HEADER_AREAS = "Limited Action Areas";

// A fresh install selects no area; a run that then did nothing would look like one that found nothing to do.
bool someAreaIsSelected(const AreaFilter& takes, std::string_view operation, std::string_view selection) {
    if (std::ranges::any_of(fileAreaList, takes)) return true;
    reportFailure("No area is selected for %s: select them under %s in Setup / System", operation, selection);
    return false;
}

// Where the list stood when it was read, the reading has looked already; should it be gone since, the save
// finds that out.
bool listIsThere(const DescList& list) {
    const String path = storedListPath(list.areaNumber, list.listFilePath);
    const auto read = std::ranges::find(list.filesRead, path, &FileAsRead::path);
    return (read != list.filesRead.end() && read->version.size >= 0) || platform::findFile(path);
}

// An area that has no list yet gets none that would hold nothing.
bool wouldMakeAnEmptyList(const DescList& list, SaveMode saveMode) {
    if (listIsThere(list)) return false;
    return std::ranges::all_of(list.lines, [saveMode](const DescLine& line) {
        return line.text().empty() || (line.has(LINE_ORPHAN) && saveMode != SAVE_ORPHANS);
    });
}

// A change that returns false leaves the list as it is. Without a selection, every area is taken.
void rewriteLists(std::string_view title, std::string_view selection, const AreaFilter& takes,
                  SaveMode saveMode, const std::function<bool(DescList&, const FileArea&)>& change) {
    TextWindow log = openOperationLog(OPERATION_LOG_COLUMN, title);
    const unsigned mode = LOAD_FOR_OPERATION | (saveMode == SAVE_ORPHANS ? 0U : unsigned{LOAD_BARE_ORPHANS});
    const auto rewrite = [&](DescList& list, const FileArea& area) {
        // A change that could not be made in full vetoes the save.
        Saved saved = Saved::FAILED;
        if (change(list, area))
            saved = wouldMakeAnEmptyList(list, saveMode) ? Saved::WRITTEN
                                                         : saveDescListIfUnchanged(list, saveMode);
        if (saved == Saved::WRITTEN) logPrintf(log, " (%d lines)", list.lines.count());
        if (saved == Saved::FAILED) logPrintf(log, "%s", NOT_WRITTEN);
        return saved;
    };
    if (loadAreasForOperation() && (selection.empty() || someAreaIsSelected(takes, title, selection)) &&
        walkListsToChange(log, {takes, announceScanning, mode, " NO FILES!"}, rewrite)) {
        closeLog(log, "\n\n Ready.");
    }
}

}  // namespace

void deleteMissingFiles() {
    TextWindow log = openOperationLog(OPERATION_LOG_COLUMN, "Deleting Missing files");
    int total = 0;
    const auto removeMissing = [&](DescList& list, const FileArea&) {
        const int removed = list.removeMissingEntries();
        const Saved saved = removed == 0 ? Saved::WRITTEN : saveDescListIfUnchanged(list, SAVE_NO_ORPHANS);
        if (saved == Saved::WRITTEN) {
            total += removed;
            logPrintf(log, " (%d)", removed);
        }
        if (saved == Saved::FAILED) logPrintf(log, "%s", NOT_WRITTEN);
        return saved;
    };
    // With the duplicates marked, a second entry of a file that is there does not count as missing.
    const unsigned mode = LOAD_FOR_OPERATION | LOAD_DUPLICATES | LOAD_BARE_ORPHANS;
    const AreaFilter takes = boardAreasWith(AREA_FLAG_CHECK);
    if (loadAreasForOperation() && someAreaIsSelected(takes, "Delete Missing files", CHECKED_AREAS) &&
        walkListsToChange(log, {takes, announceScanning, mode, " NONE"}, removeMissing)) {
        closeLog(log, formatString("\n\n Ready (%d missing).", total));
    }
}

void adjustFileLists() {
    rewriteLists("Adjust Listing", CHECKED_AREAS, boardAreasWith(AREA_FLAG_CHECK), SAVE_NO_ORPHANS,
                 [](DescList& list, const FileArea&) {
                     for (DescLine& line : list.lines) line.setCounter(0);
                     return true;
                 });
}

void addOrphans() {
    const Temporarily addingOrphans(programConfig.autoAddOrphans, true);
    rewriteLists("Add Orphans", CHECKED_AREAS, boardAreasWith(AREA_FLAG_CHECK), SAVE_ORPHANS,
                 [](DescList&, const FileArea&) { return true; });
}

void updateHeaders() {
    // Without it every list would lose its header and get none.
    const int unreadableBefore = unreadableTemplates;
    if (readTemplate(HEADER_TEMPLATE, [](char, int) { return String(); }).empty()) {
        if (unreadableTemplates == unreadableBefore) reportCannotOpen(templateDirectory + HEADER_TEMPLATE);
        return;
    }
    rewriteLists("Update Headers", HEADER_AREAS, boardAreasWith(AREA_FLAG_HEADER), SAVE_NO_ORPHANS,
                 [](DescList& list, const FileArea& area) {
                     // The header is read for each list, and a read that fails would leave it out or twice.
                     const int unreadableBeforeList = unreadableTemplates;
                     list.removeHeader(area);
                     list.updateHeader(area);
                     return unreadableTemplates == unreadableBeforeList;
                 });
}

void sortFileLists() {
    rewriteLists("Sorting Files.Bbs", "", isAnyArea, SAVE_NO_ORPHANS, [](DescList& list, const FileArea&) {
        // In the shape that every other writer gives the list, so that sorting a sorted list changes nothing.
        // Sorting in wrap mode unwraps, and the save wraps again.
        if (programConfig.useAutoWrap && !list.wrapsEntries()) list.applyWrapMode();
        // The orphans at the end are not written, and must not take the places of entries that are.
        const DescLine* orphan = list.firstOrphan();
        list.sortRange(1, orphan ? list.lines.indexOf(*orphan) : 0);
        return true;
    });
}

}  // namespace halvex
