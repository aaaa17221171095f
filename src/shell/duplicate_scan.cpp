/*
 * Gathers the entries of all board areas into records, sorts them by name, keeps those whose base
 * name also stands next to them in that order, and shows these in a pick list. From there the
 * sysop can open the editor at a record's line or append marker lines to the FILES.BBS of its
 * area. The records point at the loaded areas instead of copying them, so the areas must be loaded
 * first and stay in place while the list is open.
 */
#include "shell/duplicate_scan.h"

#include <algorithm>

#include "areas/area_list.h"
#include "areas/help_topics.h"
#include "areas/screens/status_displays.h"
#include "areas/settings/program_config.h"
#include "filelists/formats/list_targets.h"
#include "platform/files/dos_name.h"
#include "platform/files/files.h"
#include "shell/area_walk.h"
#include "toolkit/files/paths.h"
#include "toolkit/screen/screen_state.h"
#include "toolkit/widgets/dialogs.h"
#include "toolkit/widgets/pick_list.h"

namespace halvex {
namespace {

constexpr size_t RECORDS_WORTH_AN_INDICATOR = 50;

struct DupRecord {
    FileArea* area;
    // Counted from 1 over all lines of the list, since editAtLine is given it as it stands.
    int lineNumber;
    FixedText<NAME_COLUMN_WIDTH + 1> name;
    bool markerWritten = false;

    // Cuts at the last dot, so A.B.ZIP gives A.B; a name without a dot is taken whole, as rfind
    // then returns npos.
    std::string_view baseName() const { return name.view().substr(0, name.view().rfind('.')); }
};
using DupRecords = std::vector<DupRecord>;

// After Esc the scan goes on with what it has.
DupRecords collect(TextWindow& log) {
    DupRecords records;
    const auto announce = [](const FileArea& area) {
        drawTopStatusLine();
        return formatString("\n Area %3d %s", area.number, area.name);
    };
    walkLists(log, {isBoardArea, announce, 0, ""}, [&records](const DescList& list, FileArea& area) {
        for (int number = 0; const DescLine& line : list.lines) {
            ++number;
            // The number has already gone up, so lines that are passed over here still count.
            if (line.isEntry() && extOf(line.name) != "SDA") records.push_back({&area, number, line.name});
        }
    });
    return records;
}

DupRecords keepDuplicates(const DupRecords& sorted) {
    DupRecords duplicates;
    // For the first record i - 1 wraps to the largest size_t, which the range check turns into "no
    // twin".
    const auto areTwins = [&sorted](size_t a, size_t b) {
        return a < sorted.size() && b < sorted.size() && sorted[a].baseName() == sorted[b].baseName();
    };
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (areTwins(i - 1, i) || areTwins(i, i + 1)) duplicates.push_back(sorted[i]);
    }
    return duplicates;
}

// A file that is not found, or may not be looked for, is shown with size 0 and no date.
String resultLine(const DupRecord& record) {
    const FileArea& area = *record.area;
    const bool mayLook = !area.path.empty() && platform::isValidDosName(record.name);
    const auto file = mayLook ? platform::findFile(directoryOfArea(area) + record.name) : std::nullopt;
    const String date = file ? formatDateTime(DateTime::fromDos(file->time).dateOnly(), dateStyle) : "";
    const String where = record.markerWritten
                             ? formatString(INKED("%3d %-34.34s"), area.number, area.name)
                             : formatString(INK(2) "%3d %-30.30s" INK(0), area.number, area.name);
    return formatString("%-12s  %8ld %-9.9s  [%s]", record.name, file ? file->size : 0, date, where);
}

void addMarkers(DupRecords& records, const FileArea& area) {
    // Its directory would be taken for the root of the drive.
    if (area.path.empty()) {
        showMessage("Cannot add Duplicate Markers: area %d has no path", area.number);
        return;
    }
    const String target = directoryOfArea(area) + "FILES.BBS";
    if (!askYesOrNo(formatString("Add Duplicate Markers to %s", target))) return;
    std::string markers;
    // Takes in all duplicates of this area, not just the selected one.
    for (const DupRecord& record : records) {
        if (record.area == &area)
            markers += formatString("%-12.12s << added by Halvex Duplicate Scan >>\n", record.name);
    }
    if (!mayWriteListAt(area.number, area.name, target) || !appendOrReport(target, markers, KEPT_LIST))
        return;
    // Reached only after the append has succeeded; the next rebuild of the rows then shows these
    // areas in the other style.
    for (DupRecord& record : records) record.markerWritten = record.markerWritten || record.area == &area;
}

void browse(DupRecords& records) {
    const bool canMark = programConfig.bbsType != BBS_RA_200;
    PickList results(PICK_KEEP_OPEN, 4, 5, screenState.rows - 8,
                     "Filename           Size   Date        FileArea", HELP_DUPLICATE_RESULTS);
    // The rows are rebuilt on each turn, because a marker or a visit to the editor may have
    // changed what they show. The selection lives outside the rebuild and keeps its place.
    for (int selection = 0;;) {
        {
            results.close();  // first, since it may change its width while the indicator lies over it
            const Working working("", records.size() > RECORDS_WORTH_AN_INDICATOR);
            results.removeAllItems();
            for (const DupRecord& record : records) results.addItem(resultLine(record));
        }
        statusPrintf(CENTRED COLOURED("F1") "-Help  " COLOURED("F7") "-Delete  %s" COLOURED("Esc") "-Exit",
                     canMark ? COLOURED("F10") "-Create Duplicate Entries  " : "");
        KeyCode key = 0;
        results.run(&selection, &key);
        if (key == KEY_ESC) return;
        if (key == KEY_F7) showMessage("Coming in a later version...");
        // Must come before the indexing below: the scan may have found no duplicates, and the list
        // is opened even then.
        if (records.empty()) continue;
        const DupRecord& record = records[static_cast<size_t>(selection - 1)];
        if (key == KEY_ENTER) editAtLine(*record.area, record.lineNumber);
        if (key == KEY_F10 && canMark) addMarkers(records, *record.area);
    }
}

}  // namespace

void scanDuplicates() {
    if (!loadAreasForOperation()) return;
    TextWindow log = openOperationLog(SEARCH_LOG_COLUMN, "Scanning Duplicates");
    DupRecords records = collect(log);
    logPrintf(log, "\n\n Sorting %ld files..", records.size());
    // Stable, so that records with equal names stay in the order in which the areas were walked.
    std::ranges::stable_sort(records, {}, [](const DupRecord& record) { return record.name.view(); });
    if (records.empty()) return;
    logPrintf(log, "\n Scanning Duplicates..");
    records = keepDuplicates(records);
    logPrintf(log, "\n Retreiving Information..");
    browse(records);
}

}  // namespace halvex
