/*
 * Lets the user pick areas, then loads their lists one by one, tags the files that exist and
 * passes each list to a scan or repack step, whose answer ends that area's log line. The choice is
 * carried in AREA_FLAG_SCRATCH, which the filter of the walk reads back. Areas are loaded and the
 * MTA setup is checked before anything is picked.
 */
#include "shell/archive_runs.h"

#include "areas/area_list.h"
#include "areas/screens/area_picker.h"
#include "filelists/operations/archives.h"
#include "shell/area_walk.h"

namespace halvex {
namespace {

constexpr std::string_view READY = " Ready.";
constexpr std::string_view NOT_RUN = " NOT RUN!";

// `runMta` gets a list with every existing file tagged, and gives the end of its line in the log.
void runOnSelectedAreas(String (*announcement)(const FileArea&),
                        const std::function<std::string_view(DescList&)>& runMta,
                        std::string_view lastWords) {
    // No mark from an earlier use of this flag may be there when the picking starts.
    clearFlagInAllAreas(AREA_FLAG_SCRATCH);
    if (!selectAreas(AREA_FLAG_SCRATCH, "Fileareas to Scan")) return;

    TextWindow log = openOperationLog(OPERATION_LOG_COLUMN, "Scan File Areas");
    const auto isSelected = [](const FileArea& area) {
        return isBoardArea(area) && area.testFlag(AREA_FLAG_SCRATCH);
    };
    const auto work = [&](DescList& list, const FileArea&) {
        for (DescLine& line : list.lines) {
            if (line.isExistingFile()) list.tag(line);
        }
        // This is reached only for a list that loaded. A failed run is just logged, and the walk
        // goes on to the next area.
        logPrintf(log, "%s", runMta(list));
    };
    // With the duplicates marked, a file's second entry follows it to its new name as well.
    const unsigned mode = LOAD_FOR_OPERATION | LOAD_DUPLICATES | LOAD_BARE_ORPHANS;
    // Esc or an aborted load makes this false, and the closing words are left out.
    if (walkLists(log, {isSelected, announcement, mode, " NO FILES!"}, work)) closeLog(log, lastWords);
}

String announceRepacking(const FileArea& area) {
    return formatString("\n Repacking (%3d) %-25.25s", area.number, area.name);
}

}  // namespace

void mtaScanSelectedAreas() {
    const auto scan = [](DescList& list) { return mtaScanTagged(list, nullptr) ? READY : NOT_RUN; };
    if (loadAreasForOperation() && isMtaSetUp()) runOnSelectedAreas(announceScanning, scan, "\n\n Ready.");
}

void mtaRepackSelectedAreas() {
    // Null if loading failed, MTA is not set up or no packer was picked; the run is then skipped.
    const PackerDef* packer = loadAreasForOperation() && isMtaSetUp() ? pickPacker() : nullptr;
    const auto repack = [packer](DescList& list) {
        // After a failed repack the list is not saved.
        if (!mtaRepackTagged(list, packer)) return NOT_RUN;
        return saveDescList(list, SAVE_NO_ORPHANS) ? READY : NOT_WRITTEN;
    };
    if (packer) runOnSelectedAreas(announceRepacking, repack, "\nReady.");
}

}  // namespace halvex
