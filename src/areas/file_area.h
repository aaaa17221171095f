// The board's file areas, and PCBoard's conferences, as the rest of the program sees them.
#pragma once

#include <cstdint>
#include <string>

#include "toolkit/dlist.h"
#include "toolkit/text/string.h"
#include "toolkit/xms_heap.h"

namespace halvex {

// The numbers of an area's flag bits. Bits 1 to 10 put it into listings 1 to 10.
enum AreaFlag {
    AREA_FLAG_FREQ = 10,
    AREA_FLAG_CHECK = 11,    // for orphans and missing files
    AREA_FLAG_HEADER = 12,   // Update Header takes it
    AREA_FLAG_SCRATCH = 14,  // picked for the operation at hand
};
using AreaFlags = uint16_t;

constexpr int EXTRA_AREA_NUMBER = -1;

struct FileArea : DListNode<FileArea> {
    // Above 0 for the areas of the package's area file; 0 for PCBoard's two upload areas.
    int number = 0;
    int listIndex = 0;  // its position in the list when that was loaded, counted from 0
    String name;
    String tag;  // Maximus only
    String path;
    String listFile;
    int32_t security = 0;
    bool cdRom = false;
    AreaFlags flags = 0;

    XmsRecord rawRecord;  // the package's own record; PCBoard has none
    char dirListSort = 0;
    bool isConferenceUpload = false;

    // The area list editor's.
    int numberBeforeEdit = 0;  // 0 for an area that was free or is new
    int moveTag = 0;

    void setFlag(int bit) { flags |= 1U << bit; }
    void clearFlag(int bit) { flags &= ~(1U << bit); }
    bool testFlag(int bit) const { return (flags >> bit & 1) != 0; }

    // From and to the settings' table, for the numbers that have a slot there.
    void fetchFlags();
    void storeFlags() const;

    // Zeros for an area without a record.
    std::string rawBytes(size_t size) const;
};

using AreaList = DList<FileArea>;

// Appends an area of that number, with the flags stored for it.
FileArea& appendArea(AreaList& list, int number);

// Keeps the package's record of an area that is being loaded. Without room for it, the whole list is
// given up after a message, so that no part of it can be saved as if it were all.
[[nodiscard]] bool keepRawRecord(AreaList& list, FileArea& area, std::string_view bytes);

// Always false, for the caller to hand on.
bool reportNoRoomForAreas();
void reportPathTooLong(const FileArea& area);

struct Conference : DListNode<Conference> {
    int number = 0;  // 0 is the main board
    String name;
    String dirListFile;
    String publicUploadDirFile;
    String publicUploadPath;
    String privateUploadDirFile;
    String privateUploadPath;
};

inline AreaList fileAreaList;
inline DList<Conference> conferenceList;

// "[Main]", or the name of the conference whose areas are in fileAreaList, and that one's DIR list.
inline String areaListTitle;
inline String currentDirListPath;

// Empties the list for the areas of another file.
void startAreaList(AreaList& list, std::string_view name = "Main", std::string_view dirListPath = "");

}  // namespace halvex
