// The file groups of RemoteAccess 2.00. FGROUPS.RA defines them, and each area's record in FILES.RA names
// the groups that it belongs to by their positions.
#pragma once

#include <set>

#include "areas/packages/ra_access.h"
#include "toolkit/dlist.h"
#include "toolkit/text/fixed_text.h"

namespace halvex {

struct FileGroupRecord {
    uint16_t id = 0;
    FixedText<41> name;
    RaAccess access;
};

struct FileGroup : DListNode<FileGroup> {
    FileGroupRecord record;
    std::set<int> members;  // positions in fileAreaList
    int moveTag = 0;
};

// Both need fileAreaList loaded for editing, and report their failures. A file that is not there reads
// as no groups; one that is there but cannot be read gives false.
[[nodiscard]] bool readFileGroups(DList<FileGroup>& groups);
[[nodiscard]] bool writeFileGroups(const DList<FileGroup>& groups);

}  // namespace halvex
