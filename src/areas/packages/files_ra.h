// FILES.RA, the file areas of RemoteAccess and ProBoard: one record for each area number.
#pragma once

#include "areas/area_list.h"
#include "areas/packages/ra_access.h"
#include "toolkit/text/fixed_text.h"

namespace halvex {

// The bits of an area's attribute byte.
enum RaAreaBit {
    RA_INCLUDE_NEW,
    RA_UPLOAD_DUPES,
    RA_LONG_DESCRIPTIONS,
    RA_CD_AREA,
    RA_FREE_DOWNLOAD,
    RA_DIRECT_DOWNLOAD,
    RA_USER_PASSWORD,
    RA_SCAN,
};

// In the shape of RemoteAccess 2.00, which every area keeps in memory whatever the file's.
struct RaAreaRecord {
    FixedText<41> name;  // empty in a free record
    FixedText<41> path;
    FixedText<16> password;
    uint8_t attributes = 0;
    uint16_t killDaysDownload = 0;
    uint16_t killDaysFileDate = 0;
    uint16_t moveToArea = 0;
    uint8_t age = 0;
    uint8_t convertExtension = 0;
    uint8_t allGroups = 0;
    uint16_t defaultCost = 0;
    uint16_t uploadArea = 0;
    uint8_t device = 0;
    RaAccess upload;
    RaAccess download;
    RaAccess list;
    std::array<uint16_t, 4> groups{};  // the main one first; 0 for none
};

RaAreaRecord readRaRecord(const FileArea& area);
// False if the area had no record yet and there is no room for one.
bool writeRaRecord(FileArea& area, const RaAreaRecord& record);

String filesRaPath();
[[nodiscard]] bool loadFilesRa(AreaList& list, AreaLoad mode);
// Where CONFIG.RA names a directory of lists FILES.<n>, adds the changes that make each area's list there
// follow it from its numberBeforeEdit to its place in the list.
void renumberListFiles(const AreaList& list, platform::ReplacementGroup& changes);

[[nodiscard]] bool saveFilesRa(const AreaList& list, platform::ReplacementGroup& together);

}  // namespace halvex
