/*
 * Builds the paths of an area's file database files, such as HDR\FDB7.HDR below bbsInfo.fdbPath,
 * and queues the renames that keep them in step with the area numbers.
 */
#include "areas/packages/fdb_files.h"

#include "areas/packages/bbs_info.h"
#include "areas/packages/numbered_files.h"
#include "areas/settings/program_config.h"
#include "toolkit/files/paths.h"
#include "toolkit/text/format.h"

namespace halvex {

String fdbFilePath(std::string_view kind, int areaNumber) {
    return formatString("%s%s\\FDB%d.%s", ensureTrailingBackslash(bbsInfo.fdbPath), kind, areaNumber, kind);
}

void renumberFdbFiles(const AreaList& list, platform::ReplacementGroup& changes) {
    if (programConfig.bbsType != BBS_RA_200) return;
    const auto ofKind = [](std::string_view kind) {
        // kind is captured by value, because the parameter is gone by the time the returned
        // function is called.
        return [kind](int number) { return fdbFilePath(kind, number); };
    };
    followRenumbering(list, {ofKind(FDB_HEADERS), ofKind(FDB_TEXTS), ofKind(FDB_INDEX)}, changes);
}

}  // namespace halvex
