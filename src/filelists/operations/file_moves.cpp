#include "filelists/operations/file_moves.h"

#include "filelists/formats/list_file.h"
#include "platform/files/files.h"
#include "toolkit/files/directories.h"
#include "toolkit/files/paths.h"
#include "toolkit/widgets/dialogs.h"
#include "toolkit/widgets/progress.h"

namespace halvex {
namespace {

void logOutcome(TextWindow& log, const TransferResult& result) {
    if (result.outcome == TransferResult::RENAMED) {
        logPrintf(log, "  <ren> OK");
    } else if (result.done()) {
        logPrintf(log, " %7ldb OK", result.bytesCopied);
    } else {
        logPrintf(log, " " COLOURED("ERROR") ": can't hurl...");
    }
}

}  // namespace

bool sharesFilesWith(const DescList& list, const FileArea& area) {
    return platform::isSameFile(list.areaPath, directoryOfArea(area)) ||
           platform::isSameFile(storedListPath(list.areaNumber, list.listFilePath),
                                storedListPath(area.number, area.listFile));
}

TextWindow openHurlLog() {
    return openOperationLog(20, "Hurl/Copy of files");
}

bool FileMoves::targetHasFileOf(const DescLine& entry) const {
    return entry.filePath() && fileExists(target_.areaPath + entry.name);
}

TransferResult FileMoves::send(const DescLine& entry, Transfer transfer) {
    const auto from = entry.filePath();
    const Move move{from.value_or(""), target_.areaPath + entry.name, targetHasFileOf(entry)};
    const TransferResult result = from ? copyOrMoveFile(move.from, move.to, transfer) : TransferResult{};
    if (result.done() && transfer == Transfer::MOVE) moves_.push_back(move);
    logOutcome(log_, result);
    return result;
}

bool FileMoves::saveTarget() {
    if (saveDescList(target_, SAVE_ORPHANS)) return true;
    // The log said that they had moved; it says too that they went back.
    for (const Move& move : moves_) {
        logPrintf(log_, "\nMoving back %-12s", fileNameOf(move.to));
        // The target's own description of a file that was replaced still needs a file.
        const TransferResult result =
            copyOrMoveFile(move.to, move.from, move.replacedAnother ? Transfer::COPY : Transfer::MOVE);
        logOutcome(log_, result);
        if (!result.done()) reportFailure("%s is now in %s", fileNameOf(move.to), target_.areaPath);
    }
    return false;
}

}  // namespace halvex
