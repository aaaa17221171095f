#include "shell/batch.h"

#include <algorithm>

#include "areas/area_list.h"
#include "filelists/operations/hurl.h"
#include "shell/global_operations.h"
#include "shell/listings/listing_run.h"
#include "toolkit/widgets/dialogs.h"

namespace halvex {
namespace {

struct Operation {
    BatchFlag flag;
    void (*run)();
};
constexpr Operation OPERATIONS[] = {
    {BATCH_UPDATE_HEADERS, updateHeaders}, {BATCH_SORT, sortFileLists},
    {BATCH_ADJUST, adjustFileLists},       {BATCH_KILL_MISSING, deleteMissingFiles},
    {BATCH_ADD_ORPHANS, addOrphans},
};

void autoHurlAreaNumber(int64_t number) {
    if (!loadAreasForOperation()) return;
    const auto area = std::ranges::find(fileAreaList, number, &FileArea::number);
    if (area == fileAreaList.end()) {
        reportFailure("There is no file area %d", number);
    } else {
        autoHurlArea(*area);
    }
}

}  // namespace

void runBatchOperation(const CommandLine& commandLine) {
    // Going on would, for one thing, replace a good listing with an empty one.
    if (!loadBoard()) return;
    if (commandLine.batchFlags & BATCH_LISTINGS) {
        createListings(commandLine.listingMask);
    } else if (commandLine.batchFlags & BATCH_AUTOHURL) {
        autoHurlAreaNumber(commandLine.autoHurlArea);
    } else {
        const auto isAskedFor = [&](const Operation& operation) {
            return (commandLine.batchFlags & operation.flag) != 0;
        };
        if (const Operation* first = std::ranges::find_if(OPERATIONS, isAskedFor);
            first != std::end(OPERATIONS))
            first->run();
    }
}

}  // namespace halvex
