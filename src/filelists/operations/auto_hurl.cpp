// Moving an area's files into others by the sysop's rules.

#include <algorithm>
#include <cerrno>
#include <vector>

#include "areas/screens/area_picker.h"
#include "areas/settings/program_config.h"
#include "filelists/formats/list_file.h"
#include "filelists/operations/file_moves.h"
#include "filelists/operations/hurl.h"
#include "filelists/operations/interrupted_moves.h"
#include "platform/files/files.h"
#include "platform/files/new_file.h"
#include "platform/screen/console.h"
#include "toolkit/files/paths.h"
#include "toolkit/text/strings.h"
#include "toolkit/widgets/dialogs.h"
#include "toolkit/widgets/progress.h"

namespace halvex {
namespace {

constexpr int CLOSING_PAUSE = 4000;
constexpr int MOST_READINGS = 3;  // of a list that keeps changing on disk
constexpr unsigned SOURCE_LOADING = LOAD_FOR_EDITING | LOAD_NEEDS_DIRECTORY;

enum class Outcome { MOVED, STAYS, GIVE_UP, READ_AGAIN };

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

// One try of the move on the target's list as it is now.
Outcome tryRule(const DescLine& entry, const AutoHurlRule& rule, const FileArea& area, Journey& journey,
                bool lastReading) {
    DescList target;
    if (loadDescList(target, 0, area) != Load::DONE) return Outcome::STAYS;
    DescLine* match = lastEntryMatching(target, rule.mask);
    DescLine& position = match ? *match : *target.lines.tail();

    // Written down before anything changes, so that the next start can finish the move after a kill.
    if (!journey.notes.willMove(journey.source, area, entry.name.view(),
                                entriesNamed(target, entry.name.view()))) {
        reportFailure("Cannot note the move of %s in %s (%s)", entry.name, programConfig.programDir,
                      platform::systemReason(errno));
        return Outcome::GIVE_UP;
    }
    FileMoves moves(target, journey.log);
    DescLine* copy = moves.place(lineAfterEntry(position), entry);
    if (!copy) return Outcome::GIVE_UP;
    // Or one description would go and none be written in its place.
    if (rule.replace && match) copy->clear(LINE_ORPHAN);
    // The target's list is written with the description before the file moves, and without the one
    // that it replaces only after.
    const TransferResult result = moves.send(entry, Transfer::MOVE);
    if (moves.listSaved() == Saved::CHANGED_ON_DISK) {
        if (!lastReading) return Outcome::READ_AGAIN;
        moves.logOutcome(result);
        reportChangedOnDisk(target);
        return Outcome::STAYS;
    }
    if (moves.listFailed()) return Outcome::STAYS;  // the target's file is as it was
    if (!result.done()) {
        moves.withdraw(*copy);
    } else if (rule.replace) {
        target.removeEntry(position);
        moves.changed();
    }
    if (moves.saveTarget() == Saved::CHANGED_ON_DISK) reportChangedOnDisk(target);
    return result.done() ? Outcome::MOVED : Outcome::STAYS;
}

// Moves the entry's file to the rule's area, its description ahead of it, while no other run changes the
// target's list. A list that changed on disk all the same is read again, and the entry placed in what is
// there.
Outcome sendByRule(const DescLine& entry, const AutoHurlRule& rule, const FileArea& area, Journey& journey) {
    logPrintf(journey.log, "\nAutoHurling %-12s", entry.name);
    const String directory = directoryOfArea(area);
    const bool there = platform::isDirectory(directory);
    if (!there) showMessage("Path %s does not exist", directory);
    // Not let go when the target's list is written ahead of the file: until the file is there, another run
    // would find its description without it.
    const ListLock lock = there ? lockListOf(area, platform::Holding::THROUGHOUT) : ListLock();
    if (!lock.held()) {
        logPrintf(journey.log, " " COLOURED("ERROR") ": can't hurl...");
        return Outcome::STAYS;
    }
    for (int reading = 1;; ++reading) {
        const Outcome outcome = tryRule(entry, rule, area, journey, reading == MOST_READINGS);
        if (outcome != Outcome::READ_AGAIN) return outcome;
    }
}

Outcome send(const DescLine& entry, Journey& journey) {
    for (const AutoHurlRule& rule : programConfig.autoHurlRules) {
        const FileArea* area =
            matchFileSpec(entry.name, rule.mask) ? fileAreaList.at(rule.target - 1) : nullptr;
        if (!area || area->path.empty() || sharesFilesWith(*entry.owner, *area)) continue;
        const Outcome outcome = sendByRule(entry, rule, *area, journey);
        if (outcome != Outcome::MOVED) {
            runHasFailed = true;
            platform::console().noteMessage(
                formatString("Cannot hurl %s to %s", entry.name, directoryOfArea(*area)));
        }
        // A rule that cannot act leaves the file to the next.
        if (outcome != Outcome::STAYS) return outcome;
    }
    return Outcome::STAYS;
}

bool isNamedIn(const DescLine& line, const std::vector<String>& names) {
    return std::ranges::any_of(
        names, [&](const String& name) { return compareNoCase(line.name.view(), name.view()) == 0; });
}

// Without the entries of the files that went. A list that the board changed meanwhile is read again, and
// the entries of those files that are no longer there leave what it holds now.
bool saveSource(DescList& source, const FileArea& area, const std::vector<String>& moved) {
    for (int reading = 1;; ++reading) {
        const Saved saved = saveDescListIfUnchanged(source, SAVE_ORPHANS);
        if (saved != Saved::CHANGED_ON_DISK) return saved == Saved::WRITTEN;
        if (reading == MOST_READINGS) {
            reportChangedOnDisk(source);
            return false;
        }
        if (loadDescList(source, SOURCE_LOADING, area) != Load::DONE) return false;
        for (DescLine* line = source.lines.head(); line;) {
            const bool went = line->isEntry() && !line->isExistingFile() && isNamedIn(*line, moved);
            line = went ? source.removeEntry(*line) : line->next;
        }
    }
}

// Whether the run went to its end.
bool hurlFiles(Journey& journey) {
    // Held to the end, so that no other run changes the list between its reading and its writing.
    const ListLock lock = lockListOf(journey.source);
    if (!lock.held()) return false;
    DescList source;
    if (loadDescList(source, SOURCE_LOADING, journey.source) != Load::DONE) return false;
    std::vector<String> moved;
    bool gaveUp = false;
    for (DescLine* line = source.lines.head(); line && !gaveUp;) {
        const Outcome outcome = line->isExistingFile() ? send(*line, journey) : Outcome::STAYS;
        gaveUp = outcome == Outcome::GIVE_UP;
        if (outcome == Outcome::MOVED) moved.emplace_back(line->name.view());
        line = outcome == Outcome::MOVED ? source.removeEntry(*line) : line->next;
    }
    // However the run ends, the files that went leave this list.
    if (gaveUp && moved.empty()) return false;
    if (!saveSource(source, journey.source, moved)) return false;
    journey.notes.sourceWritten();
    return !gaveUp;
}

}  // namespace

void autoHurlArea(const FileArea& area) {
    Journey journey{area, openHurlLog(), {}};
    if (!hurlFiles(journey)) return;
    logPrintf(journey.log, "\n\nReady.\n");
    platform::delay(CLOSING_PAUSE);
}

void autoHurlCommand() {
    if (const FileArea* area = chooseArea()) autoHurlArea(*area);
}

}  // namespace halvex
