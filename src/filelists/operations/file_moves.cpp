/*
 * Puts entries into a target list and sends their files after them, so that the description is on
 * disk before the file arrives. A caller places a copy, sends the file, withdraws the copy if that
 * failed, and saves the target at the end. The flags set along the way tell whether the list in
 * memory differs from the one on disk, which spares needless writes.
 */
#include "filelists/operations/file_moves.h"

#include <memory>

#include "filelists/formats/list_file.h"
#include "platform/files/files.h"
#include "toolkit/files/directories.h"
#include "toolkit/widgets/progress.h"

namespace halvex {
namespace {

// Saving shapes a list's lines anew, and the run still holds on to lines of the target: a copy is written.
Saved saveCopy(DescList& list) {
    DescList copy;
    copy.areaNumber = list.areaNumber;
    copy.areaPath = list.areaPath;
    copy.listFilePath = list.listFilePath;
    copy.noFileCheck = list.noFileCheck;
    copy.readWhole = list.readWhole;
    copy.wrapMode = list.wrapMode;
    copy.filesRead = list.filesRead;
    for (const DescLine& line : list.lines) copy.place(nullptr, std::make_unique<DescLine>(&copy, line));
    // A copy that lacks lines must not replace the list on disk.
    if (copy.storageFailed) return Saved::FAILED;
    const Saved saved = saveDescListIfUnchanged(copy, SAVE_ORPHANS);
    // Written by this run, and so the list as it was read for the next save.
    if (saved == Saved::WRITTEN) list.filesRead = copy.filesRead;
    return saved;
}

}  // namespace

// Sharing either the directory or the list file is enough.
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

// Notes the state before the insertion for withdraw, which therefore fits only the copy placed
// last. A failed insertion gives null and changes no flag.
DescLine* FileMoves::place(DescLine* before, const DescLine& line) {
    DescLine* copy = target_.insertCopyOfEntry(before, line);
    if (copy) {
        unsavedBeforePlacing_ = unsaved_;
        writtenSincePlacing_ = false;
        unsaved_ = true;
    }
    return copy;
}

void FileMoves::withdraw(DescLine& copy) {
    target_.removeEntry(copy);
    // If the copy has reached the disk, the list must be written again to be rid of it. If not,
    // the list is as unsaved as before: a clean one stays clean and the next save writes nothing.
    unsaved_ = writtenSincePlacing_ || unsavedBeforePlacing_;
}

TransferResult FileMoves::send(const DescLine& entry, Transfer transfer) {
    // Reset so that a transfer failing before the list is written is not put down to the list.
    listSaved_ = Saved::WRITTEN;
    TransferResult result;
    if (const auto from = entry.filePath()) {
        PreparedTransfer prepared(*from, target_.areaPath + entry.name, transfer);
        if (prepared.failure()) {
            // The order matters: the transfer is prepared, the list written, and only then the
            // file sent. Unless the list is written, finish is not called.
            result = *prepared.failure();
        } else if (write(true) == Saved::WRITTEN) {
            result = prepared.finish();
        }
    }
    // A list changed on disk is left to the caller to log, since it may read the list again and
    // retry.
    if (listSaved_ != Saved::CHANGED_ON_DISK) logOutcome(result);
    return result;
}

Saved FileMoves::saveTarget() {
    return write(false);
}

// Nothing unsaved counts as WRITTEN without touching the disk. A copy is written while the caller
// still holds lines of the target; otherwise the list itself is saved and its lines may be
// reshaped. After a failure unsaved_ stays set, so a later call tries again.
Saved FileMoves::write(bool asACopy) {
    listSaved_ = !unsaved_ ? Saved::WRITTEN
                 : asACopy ? saveCopy(target_)
                           : saveDescListIfUnchanged(target_, SAVE_ORPHANS);
    if (listSaved_ == Saved::WRITTEN && unsaved_) {
        unsaved_ = false;
        writtenSincePlacing_ = true;
    }
    return listSaved_;
}

void FileMoves::logOutcome(const TransferResult& result) {
    if (result.outcome == TransferResult::RENAMED) {
        logPrintf(log_, "  <ren> OK");
    } else if (result.done()) {
        logPrintf(log_, " %7ldb OK", result.bytesCopied);
    } else {
        logPrintf(log_, " " COLOURED("ERROR") ": can't hurl...");
    }
}

}  // namespace halvex
