#include "filelists/operations/file_moves.h"

#include <memory>

#include "filelists/formats/list_file.h"
#include "platform/files/files.h"
#include "toolkit/files/directories.h"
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

// Saving shapes a list's lines anew, and the run still holds on to lines of the target: a copy is written.
bool saveCopy(DescList& list) {
    DescList copy;
    copy.areaNumber = list.areaNumber;
    copy.areaPath = list.areaPath;
    copy.listFilePath = list.listFilePath;
    copy.noFileCheck = list.noFileCheck;
    copy.readWhole = list.readWhole;
    copy.wrapMode = list.wrapMode;
    copy.filesRead = list.filesRead;
    for (const DescLine& line : list.lines) copy.place(nullptr, std::make_unique<DescLine>(&copy, line));
    if (copy.storageFailed || !saveDescList(copy, SAVE_ORPHANS)) return false;
    // Written by this run, and so the list as it was read for the next save.
    list.filesRead = copy.filesRead;
    return true;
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
    listFailed_ = from && unsaved_ && !saveCopy(target_);
    unsaved_ = unsaved_ && (!from || listFailed_);
    const TransferResult result = from && !listFailed_
                                      ? copyOrMoveFile(*from, target_.areaPath + entry.name, transfer)
                                      : TransferResult{};
    logOutcome(log_, result);
    return result;
}

bool FileMoves::saveTarget() {
    unsaved_ = unsaved_ && !saveDescList(target_, SAVE_ORPHANS);
    listFailed_ = unsaved_;
    return !unsaved_;
}

}  // namespace halvex
