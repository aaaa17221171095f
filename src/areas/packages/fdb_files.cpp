#include "areas/packages/fdb_files.h"

#include <set>

#include "areas/packages/bbs_info.h"
#include "areas/settings/program_config.h"
#include "toolkit/files/paths.h"
#include "toolkit/text/format.h"

namespace halvex {

String fdbFilePath(std::string_view kind, int areaNumber) {
    return formatString("%s%s\\FDB%d.%s", ensureTrailingBackslash(bbsInfo.fdbPath), kind, areaNumber, kind);
}

platform::ReplacementGroup renumberFdbFiles(const AreaList& list) {
    platform::ReplacementGroup changes;
    if (programConfig.bbsType != BBS_RA_200) return changes;

    std::set<int> stillOwned;
    for (const FileArea& area : list) stillOwned.insert(area.numberBeforeEdit);
    for (int number = 0; const FileArea& area : list) {
        if (area.numberBeforeEdit == ++number) continue;
        for (const std::string_view kind : {FDB_HEADERS, FDB_TEXTS, FDB_INDEX}) {
            const String target = fdbFilePath(kind, number);
            if (!stillOwned.contains(number)) changes.remove(target);
            if (area.numberBeforeEdit != 0) changes.move(fdbFilePath(kind, area.numberBeforeEdit), target);
        }
    }
    return changes;
}

}  // namespace halvex
