/*
 * Supports loading and saving the area list: it moves flags between an area and the settings'
 * table, keeps the package's raw records in XMS and reports failures. A loader starts with
 * startAreaList, then calls appendArea and, if the package has records, keepRawRecord for each
 * area.
 */
#include "areas/file_area.h"

#include "areas/settings/program_config.h"
#include "toolkit/files/record.h"
#include "toolkit/widgets/dialogs.h"

namespace halvex {
namespace {

// Null for numbers outside the table, including negative ones, so callers need no range check of
// their own.
uint16_t* flagSlotOf(int number) {
    auto& table = programConfig.areaFlagTable;
    return number >= 0 && number < static_cast<int>(table.size()) ? &table[static_cast<size_t>(number)]
                                                                  : nullptr;
}

}  // namespace

void FileArea::fetchFlags() {
    const uint16_t* slot = flagSlotOf(number);
    // Number 0 is shared by PCBoard's two upload areas, so it starts without flags even though the
    // table has a slot for it.
    flags = slot && number > 0 ? *slot : 0;
}

void FileArea::storeFlags() const {
    if (uint16_t* slot = flagSlotOf(number)) *slot = flags;
}

std::string FileArea::rawBytes(size_t size) const {
    // The buffer is zeroed first, so that it has its full size and defined contents before the
    // record is loaded into it.
    std::string bytes = zeroBytes(size);
    rawRecord.load(bytes);
    return bytes;
}

FileArea& appendArea(AreaList& list, int number) {
    FileArea& area = list.append(std::make_unique<FileArea>());
    area.number = number;
    area.listIndex = list.count() - 1;
    // Needs the number set above, which selects the slot.
    area.fetchFlags();
    return area;
}

bool keepRawRecord(AreaList& list, FileArea& area, std::string_view bytes) {
    if (area.rawRecord.store(bytes)) return true;
    // This destroys `area` too, so after a false result the caller must not touch it.
    list.clear();
    return reportNoRoomForAreas();
}

bool reportNoRoomForAreas() {
    reportFailure("Too little XMS for the file areas. See Setup, System.");
    return false;
}

void reportPathTooLong(const FileArea& area) {
    reportFailure("Not saved. Path too long in %s", area.name);
}

void startAreaList(AreaList& list, std::string_view name, std::string_view dirListPath) {
    list.clear();
    // Comes after the clearing, so that the room of the old records can be gathered up for the new
    // ones.
    xmsHeap.compactAll();
    areaListTitle = formatString("[%s]", name);
    currentDirListPath = dirListPath;
}

}  // namespace halvex
