#include "shell/batch.h"

#include <algorithm>

#include "areas/area_list.h"
#include "filelists/operations/hurl.h"
#include "platform/screen/console.h"
#include "shell/global_operations.h"
#include "shell/listings/listing_run.h"
#include "toolkit/widgets/dialogs.h"

namespace halvex {
namespace {

void autoHurlAreaNumber(int64_t number) {
    if (!loadAreasForOperation()) return;
    const auto area = std::ranges::find(fileAreaList, number, &FileArea::number);
    if (area == fileAreaList.end()) {
        reportFailure("There is no file area %d", number);
    } else {
        autoHurlArea(*area);
    }
}

struct Operation {
    BatchFlag flag;
    std::string_view switchName;
    void (*run)(const CommandLine&);
};
// The first of them that the line asks for is the one that runs.
constexpr Operation OPERATIONS[] = {
    {BATCH_LISTINGS, "/L", [](const CommandLine& line) { createListings(line.listingMask); }},
    {BATCH_AUTOHURL, "/H", [](const CommandLine& line) { autoHurlAreaNumber(line.autoHurlArea); }},
    {BATCH_UPDATE_HEADERS, "/U", [](const CommandLine&) { updateHeaders(); }},
    {BATCH_SORT, "/S", [](const CommandLine&) { sortFileLists(); }},
    {BATCH_ADJUST, "/A", [](const CommandLine&) { adjustFileLists(); }},
    {BATCH_KILL_MISSING, "/K", [](const CommandLine&) { deleteMissingFiles(); }},
    {BATCH_ADD_ORPHANS, "/O", [](const CommandLine&) { addOrphans(); }},
};

// A sysop who asks for two operations at once should learn which of them did not run.
void tellWhatIsLeft(const Operation& running, const std::vector<const Operation*>& left) {
    if (left.empty()) return;
    std::string names;
    for (size_t i = 0; i < left.size(); ++i) {
        if (i > 0) names += i + 1 == left.size() ? " and " : ", ";
        names += left[i]->switchName;
    }
    platform::printErrorToConsole("One operation to a run: " + std::string(running.switchName) + " runs; " +
                                  names + (left.size() == 1 ? " is" : " are") + " left for another run.\n");
}

}  // namespace

void runBatchOperation(const CommandLine& commandLine) {
    std::vector<const Operation*> asked;
    for (const Operation& operation : OPERATIONS)
        if (commandLine.batchFlags & operation.flag) asked.push_back(&operation);
    if (asked.empty()) return;
    tellWhatIsLeft(*asked.front(), {asked.begin() + 1, asked.end()});
    // Going on would, for one thing, replace a good listing with an empty one.
    if (!loadBoard()) return;
    asked.front()->run(commandLine);
}

}  // namespace halvex
