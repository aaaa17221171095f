#include "filelists/operations/hurl.h"

#include <algorithm>
#include <utility>

#include "areas/area_list.h"
#include "areas/help_topics.h"
#include "areas/screens/area_picker.h"
#include "filelists/editor/editor.h"
#include "filelists/formats/list_file.h"
#include "filelists/operations/file_moves.h"
#include "platform/files/dos_name.h"
#include "platform/files/files.h"
#include "toolkit/screen/screen_state.h"
#include "toolkit/widgets/dialogs.h"
#include "toolkit/widgets/help_viewer.h"
#include "toolkit/widgets/progress.h"

namespace halvex {
namespace {

enum Overwrite { OVERWRITE_YES = 1, OVERWRITE_ALL, OVERWRITE_NO, OVERWRITE_CANCEL };

// Loads the target list and returns the line in front of which the others go.
DescLine* chooseTarget(const DescList& source, DescList& target) {
    const ConferenceSetAside ownConference;
    statusPrintf(CENTRED "Please select File area to Hurl/Copy to");
    FileArea* area = chooseArea();
    if (!area) return nullptr;

    const Temporarily typedPath(area->path, area->path);
    if (area->path.empty() && !askForAreaPath(*area)) return nullptr;
    if (!platform::isDirectory(directoryOfArea(*area))) {
        showMessage("Cannot move - path does not exist!");
        return nullptr;
    }
    if (sharesFilesWith(source, *area)) {
        showMessage("Cannot move - that is this area's own directory or list!");
        return nullptr;
    }
    statusPrintf(CENTRED "Please select position to start adding descriptions");
    return target.lines.at(editAreaDescriptions(target, *area, EDITOR_PICK_POSITION) - 1);
}

DescLine* entryNamed(DescList& list, std::string_view name) {
    const std::string wanted = platform::canonicalName(name);
    const auto found = std::ranges::find_if(
        list.lines, [&](const DescLine& line) { return platform::canonicalName(line.name) == wanted; });
    return found == list.lines.end() ? nullptr : &*found;
}

// The description stays, but the file behind it is another now.
void followOverwrite(DescLine& entry, const DescLine& source) {
    entry.size = source.size;
    entry.dateTime = source.dateTime;
    ExtendedInfo info = entry.readExtra();
    if (const uint32_t crc = source.readExtra().crc32; std::exchange(info.crc32, crc) != crc)
        entry.writeExtra(info);
}

class HurlRun {
public:
    HurlRun(DescList& target, DescLine* position, Transfer transfer)
        : target_(target), position_(position), transfer_(transfer) {}

    // Returns the lines that have arrived for good.
    std::vector<DescLine*> run(const std::vector<DescLine*>& lines) {
        // Until each file has followed its description, another run would find the description without it.
        platform::ChangeLock held = holdListOf(target_);
        if (!held.held()) return {};
        statusPrintf(CENTRED "Copying files. Press " INKED("Esc") " to stop");
        std::string_view ending = "\nFinished. Press any key...";
        for (DescLine* line : lines) {
            const std::optional<std::string_view> stop =
                checkEscAbort() ? "\n\nCANCELLED. Press any key." : send(*line);
            if (!stop) continue;
            ending = *stop;
            break;
        }
        // Before the key is waited for: the files have moved, and the terminal may hang up at any time.
        // Lines without a file may not have reached the target's file yet; those stay where they were. A
        // description whose file stayed is taken out of it, even after a failed write.
        const Saved last = moves_.saveTarget();
        if (last == Saved::CHANGED_ON_DISK) reportChangedOnDisk(target_);
        if (last != Saved::WRITTEN) {
            sent_.resize(written_);
            ending = FAILED;
        }
        logPrintf(log_, "%s", ending);
        // The sysop may read the log for as long as they like; the other runs need not wait for that.
        held = {};
        if (!ending.empty()) readKey();
        return sent_;
    }

private:
    static constexpr std::string_view FAILED = "\nERROR! Press any key...";

    // The log's last words if the run is to stop here.
    std::optional<std::string_view> send(DescLine& line) {
        if (line.isContinuation() && entryOf(line)) return std::nullopt;  // it only travels with its entry
        const bool hasFile = line.isExistingFile();
        const bool replaces = hasFile && moves_.targetHasFileOf(line);
        if (hasFile)
            logPrintf(log_, "%s %-12s", transfer_ == Transfer::MOVE ? "Hurling" : "Copying", line.name);
        if (replaces && answer_ != OVERWRITE_ALL) {
            answer_ = chooseButton("Warning", {"Yes", "Yes, all", "No", "Cancel"},
                                   formatString("Target %s Exists. Overwrite?", line.name));
            if (answer_ == OVERWRITE_CANCEL) return "";
            if (answer_ != OVERWRITE_YES && answer_ != OVERWRITE_ALL) {
                logPrintf(log_, "  <skipped>\n");
                return std::nullopt;
            }
        }
        return deliver(line, replaces);
    }

    std::optional<std::string_view> deliver(DescLine& line, bool replaces) {
        DescLine* copy = nullptr;
        DescLine* described = replaces ? entryNamed(target_, line.name) : nullptr;
        if (!described) {
            if (!line.isContinuation()) position_ = placeForEntry(position_);
            copy = moves_.place(position_, line);
            if (!copy) return FAILED;
            copy->clear(LINE_ORPHAN);
        }
        if (line.isExistingFile()) {
            // The description goes first, written into the target's list, and the file follows it.
            const TransferResult result = moves_.send(line, transfer_);
            if (moves_.listSaved() == Saved::CHANGED_ON_DISK) {
                moves_.logOutcome(result);
                reportChangedOnDisk(target_);
            }
            logPrintf(log_, "\n");
            if (!result.done() && copy) moves_.withdraw(*copy);
            if (moves_.listFailed() || result.outcome == TransferResult::NO_DIRECTORY) return FAILED;
            written_ = sent_.size();
            if (!result.done()) return std::nullopt;
            if (described) {
                followOverwrite(*described, line);
                moves_.changed();
            }
        }
        sent_.push_back(&line);
        if (line.isExistingFile()) written_ = sent_.size();
        return std::nullopt;
    }

    DescList& target_;
    DescLine* position_;
    Transfer transfer_;
    TextWindow log_ = openHurlLog();
    FileMoves moves_{target_, log_};
    int answer_ = OVERWRITE_YES;
    std::vector<DescLine*> sent_;
    size_t written_ = 0;  // how many of sent_ the target's file holds for sure
};

}  // namespace

void hurlOrCopyTagged(DescList& source, Transfer transfer) {
    const HelpContext help(transfer == Transfer::MOVE ? HELP_HURL : HELP_COPY);
    DescList target;
    DescLine* position = chooseTarget(source, target);
    if (!position) return;
    const std::vector<DescLine*> arrived =
        HurlRun(target, position, transfer).run(source.takeTagged(LineOrder::AS_TAGGED));
    if (transfer == Transfer::MOVE) source.removeEntries(arrived);
}

}  // namespace halvex
