// Moving an area's files into others by the sysop's rules.

#include <cerrno>
#include <tuple>

#include "areas/screens/area_picker.h"
#include "areas/settings/program_config.h"
#include "filelists/formats/list_file.h"
#include "filelists/operations/file_moves.h"
#include "filelists/operations/hurl.h"
#include "filelists/operations/interrupted_moves.h"
#include "platform/files/new_file.h"
#include "platform/screen/console.h"
#include "toolkit/files/paths.h"
#include "toolkit/widgets/dialogs.h"
#include "toolkit/widgets/progress.h"

namespace halvex {
namespace {

constexpr int CLOSING_PAUSE = 4000;

enum class Outcome { MOVED, STAYS, GIVE_UP };

// What the moves out of one area share.
struct Journey {
    const FileArea& source;
    TextWindow log;
    MoveNotes notes;
};

DescLine* lastEntryMatching(const DescList& list, std::string_view mask) {
    DescLine* line = list.lines.tail();
    while (line && !(line->isExistingFile() && matchFileSpec(line->name, mask))) line = line->prev;
    return line;
}

Outcome sendByRule(const DescLine& entry, const AutoHurlRule& rule, const FileArea& area, Journey& journey) {
    TextWindow& log = journey.log;
    DescList target;
    if (loadDescList(target, 0, area) != Load::DONE) return Outcome::GIVE_UP;
    DescLine* match = lastEntryMatching(target, rule.mask);
    DescLine& position = match ? *match : *target.lines.tail();

    logPrintf(log, "\nAutoHurling %-12s", entry.name);
    // Written down before anything changes, so that the next start can finish the move after a kill.
    if (!journey.notes.willMove(journey.source, area, entry.name.view(),
                                entriesNamed(target, entry.name.view()))) {
        reportFailure("Cannot note the move of %s in %s (%s)", entry.name, programConfig.programDir,
                      platform::systemReason(errno));
        return Outcome::GIVE_UP;
    }
    DescLine* copy = target.insertCopyOfEntry(lineAfterEntry(position), entry);
    if (!copy) return Outcome::GIVE_UP;
    // Or one description would go and none be written in its place.
    if (rule.replace && match) copy->clear(LINE_ORPHAN);
    // The target's list is written with the description before the file moves, and without the one
    // that it replaces only after.
    FileMoves moves(target, log);
    if (!moves.send(entry, Transfer::MOVE).done()) {
        if (!moves.listFailed()) {
            target.removeEntry(*copy);
            moves.changed();
            std::ignore = moves.saveTarget();
        }
        return Outcome::STAYS;
    }
    if (rule.replace) {
        target.removeEntry(position);
        moves.changed();
        std::ignore = moves.saveTarget();
    }
    return Outcome::MOVED;
}

Outcome send(const DescLine& entry, Journey& journey) {
    for (const AutoHurlRule& rule : programConfig.autoHurlRules) {
        const FileArea* area =
            matchFileSpec(entry.name, rule.mask) ? fileAreaList.at(rule.target - 1) : nullptr;
        if (!area || area->path.empty() || sharesFilesWith(*entry.owner, *area)) continue;
        const Outcome outcome = sendByRule(entry, rule, *area, journey);
        if (outcome != Outcome::MOVED) {
            runHasFailed = true;
            platform::console().noteMessage(formatString("Cannot hurl %s to %s", entry.name, area->path));
        }
        if (outcome != Outcome::STAYS) return outcome;
    }
    return Outcome::STAYS;
}

}  // namespace

void autoHurlArea(const FileArea& area) {
    Journey journey{area, openHurlLog(), {}};
    DescList source;
    if (loadDescList(source, LOAD_FOR_EDITING | LOAD_NEEDS_DIRECTORY, area) != Load::DONE) return;
    for (DescLine* line = source.lines.head(); line;) {
        const Outcome outcome = line->isExistingFile() ? send(*line, journey) : Outcome::STAYS;
        if (outcome == Outcome::GIVE_UP) return;
        line = outcome == Outcome::MOVED ? source.removeEntry(*line) : line->next;
    }
    if (!saveDescList(source, SAVE_ORPHANS)) return;
    journey.notes.sourceWritten();
    logPrintf(journey.log, "\n\nReady.\n");
    platform::delay(CLOSING_PAUSE);
}

void autoHurlCommand() {
    if (const FileArea* area = chooseArea()) autoHurlArea(*area);
}

}  // namespace halvex
