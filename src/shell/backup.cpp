/*
 * Picks a backup name for every list before the first copy is written, because a clash shows only
 * when all the names are known. The walk then looks up each area's name, rebuilds its list line by
 * line and writes it out, logging the outcome. A backup that fails does not stop the others.
 */
#include "shell/backup.h"

#include <map>
#include <set>

#include "areas/area_list.h"
#include "areas/settings/program_config.h"
#include "filelists/formats/list_targets.h"
#include "platform/cp437.h"
#include "platform/files/drives.h"
#include "platform/files/files.h"
#include "shell/area_walk.h"
#include "toolkit/files/directories.h"
#include "toolkit/files/paths.h"
#include "toolkit/text/strings.h"
#include "toolkit/widgets/dialogs.h"

namespace halvex {
namespace {

std::string listPathOf(const FileArea& area) {
    // Both the keys of the backup map and the later lookup come from here, so the two must keep
    // the same form.
    return platform::upperCaseName(platform::absolutePath(area.listFile));
}

std::string backupPath(std::string_view list, const String& mark = "") {
    // The mark takes its room from the end of the base name, so the two together stay within the
    // longest name.
    return std::string(driveAndDir(list) + substr(nameOf(list), 1, LONGEST_BASE_NAME - mark.length()) + mark +
                       ".BAK");
}

// Lists that would share one backup, such as FILES.1 and FILES.2, get FILES1.BAK and FILES2.BAK.
std::map<std::string, std::string> nameBackups() {
    std::set<std::string> lists;
    // Being a set, it counts a list that several areas share once, so that it does not clash with
    // itself.
    for (const FileArea& area : fileAreaList) lists.insert(listPathOf(area));
    // It holds the lists as well as their plain backup names, so a backup that would land on a
    // list also counts as a clash.
    std::multiset<std::string> taken(lists.begin(), lists.end());
    for (const std::string& list : lists) taken.insert(backupPath(list));

    std::map<std::string, std::string> backups;
    for (const std::string& list : lists) {
        std::string backup = backupPath(list);
        // In a clash a BBS list keeps the plain name, unless that name is itself a list: beside
        // FILES.1, FILES.BBS keeps FILES.BAK.
        if (taken.count(backup) > 1 && (extOf(list) != "BBS" || lists.contains(backup))) {
            backup = backupPath(list, extOf(list));
            // The name with the extension may be taken too. With FILES.1, FILES.2 and FILES1.BBS,
            // FILES1.BAK is already claimed, so FILES.1 gets FILES~1.BAK.
            for (int number = 1; taken.contains(backup); ++number)
                backup = backupPath(list, formatString("~%d", number));
            taken.insert(backup);
        }
        backups[list] = backup;
    }
    return backups;
}

String backUp(const FileArea& area, std::string_view backup) {
    const std::string list = listPathOf(area);
    if (!directoryExists(list)) {
        showMessage("Path does not exist: %s", area.listFile);
        return " (NO DIR!)";
    }
    const platform::FileContents file =
        area.listFile.empty() ? platform::FileContents() : platform::readFile(list);
    // Leaving before the write keeps an earlier backup when the list cannot be read.
    if (file.status == platform::FileStatus::UNREADABLE) {
        reportCannotOpen(list);
        return NOT_WRITTEN;
    }
    std::string copy;
    int lines = 0;
    // A last line without a line end is counted too, and gets one in the copy.
    for (platform::TextReader reader(file.bytes); !reader.exhausted(); ++lines)
        copy.append(reader.readLine()).append(platform::LINE_END);
    if (!mayWriteBackupAt(area, backup)) return NOT_WRITTEN;
    // A list that is gone or empty gets an empty backup: one of older lines would pass for this one.
    if (!writeOrReport(backup, copy, "the old backup is kept")) return NOT_WRITTEN;
    return formatString(" (%d lines)", lines);
}

}  // namespace

void backupFileLists() {
    TextWindow log = openOperationLog(OPERATION_LOG_COLUMN, "Backing Up..");
    if (programConfig.bbsType == BBS_RA_200) {
        showMessage("Cannot Backup in RA 2.00 mode!");
        return;
    }
    if (!loadAreasForOperation()) return;
    const std::map<std::string, std::string> backups = nameBackups();
    const auto visit = [&](const FileArea& area) {
        logPrintf(log, "\n Backup %-25.25s", area.name);
        logPrintf(log, "%s", backUp(area, backups.at(listPathOf(area))));
        // Only Esc can end this walk early, and then the log is not closed with its last words.
        return true;
    };
    if (walkAreas(isAnyArea, visit)) closeLog(log, "\n\n Ready.");
}

}  // namespace halvex
