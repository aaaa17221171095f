/*
 * Reads and writes the file groups together with the areas that belong to them. The definitions
 * are in FGROUPS.RA, while membership is kept in the raw record of each area in fileAreaList, so
 * reading joins the two into FileGroup::members and writing splits them again. Both files have to
 * agree on the group positions, so a save puts them into one ReplacementGroup.
 */
#include "areas/packages/file_groups.h"

#include <algorithm>

#include "areas/packages/files_ra.h"
#include "areas/settings/program_config.h"
#include "platform/files/files.h"
#include "platform/files/new_file.h"
#include "toolkit/files/paths.h"
#include "toolkit/files/record.h"
#include "toolkit/widgets/dialogs.h"

namespace halvex {

template <class Codec>
void layout(Codec& io, FileGroupRecord& group) {
    io.word(0, group.id);
    io.countedText(2, group.name);
    layoutAccess(io, 43, group.access);
}

namespace {

constexpr size_t RECORD_SIZE = 153;

String groupFilePath() {
    return replaceFileName(programConfig.bbsPath, "FGROUPS.RA");
}

// An area in more groups than its record has room for keeps the first.
void storeGroupMembership(const DList<FileGroup>& groups) {
    for (FileArea& area : fileAreaList) {
        RaAreaRecord record = readRaRecord(area);
        record.groups = {};
        size_t taken = 0;
        // Groups are numbered from one by position, as zero marks an empty place. An area in
        // groups 1, 3, 4, 6 and 7 is stored with 1, 3, 4 and 6.
        for (uint16_t number = 0; const FileGroup& group : groups) {
            ++number;
            if (taken < record.groups.size() && group.members.contains(area.listIndex))
                record.groups[taken++] = number;
        }
        writeRaRecord(area, record);
    }
}

}  // namespace

bool readFileGroups(DList<FileGroup>& groups) {
    const platform::FileContents file = platform::readFile(groupFilePath());
    if (!file) showMessage("Cannot open/read Group file: %s", groupFilePath());
    for (const std::string_view bytes : recordsOf(file.bytes, RECORD_SIZE)) {
        groups.append(std::make_unique<FileGroup>()).record = decodeRecord<FileGroupRecord>(bytes);
    }
    for (const FileArea& area : fileAreaList) {
        for (const uint16_t number : readRaRecord(area).groups) {
            // Stored numbers count from one and the list from zero, so 3 looks up position 2. A
            // number for which the list gives no group is passed over.
            if (FileGroup* group = groups.at(number - 1)) group->members.insert(area.listIndex);
        }
    }
    return file.status != platform::FileStatus::UNREADABLE;
}

bool writeFileGroups(const DList<FileGroup>& groups) {
    // Tried before storeGroupMembership changes the area records in memory, so that a file that
    // cannot be written leaves them as they were. The probe ends with this if statement, before
    // the real replacement begins.
    if (const platform::NewFile probe(groupFilePath()); !probe.good()) {
        reportCannotWrite(groupFilePath(), probe.error(), "the old groups are kept");
        return false;
    }
    std::string bytes;
    for (const FileGroup& group : groups) bytes += encodeRecord(group.record, zeroBytes(RECORD_SIZE));
    platform::ReplacementGroup together;
    together.replace(groupFilePath(), std::move(bytes));
    // The areas have to hold their new group numbers before saveFileAreas is called.
    storeGroupMembership(groups);
    return saveFileAreas(std::move(together));
}

}  // namespace halvex
