// PCBoard's conference file: the size of a record, then one record for each conference number.
#pragma once

#include <string>

#include "areas/file_area.h"
#include "toolkit/text/fixed_text.h"

namespace halvex {

struct ConferenceUpload {
    uint8_t sort = 0;
    FixedText<29> dirFile;
    FixedText<26> location;
};

struct MenuAndList {
    FixedText<29> menu;
    FixedText<33> list;
};

struct ConferenceRecord {
    FixedText<14> name;  // empty in a free record
    bool isPublic = false;
    bool autoRejoin = false;
    bool viewMembers = false;
    bool privateUploads = false;
    bool privateMessages = false;
    bool echoMail = false;
    int16_t requiredSecurity = 0;
    int16_t additionalSecurity = 0;
    int16_t additionalTime = 0;
    uint8_t messageBlocks = 0;
    FixedText<32> messageFile;
    FixedText<32> usersMenu;
    FixedText<32> sysopMenu;
    FixedText<32> newsFile;
    ConferenceUpload publicUpload;
    ConferenceUpload privateUpload;
    MenuAndList doors;
    MenuAndList bulletins;
    MenuAndList scripts;
    MenuAndList directories;
    FixedText<33> downloadPaths;
};

struct ConferenceEntry : DListNode<ConferenceEntry> {
    ConferenceRecord record;
    std::string bytesAsRead;  // with all that a longer record holds beyond our fields
    int moveTag = 0;
};

// Every record, the free ones too.
struct ConferenceFile {
    uint16_t recordSize = 0;
    DList<ConferenceEntry> entries;

    // With shorter records, what is typed into the last fields would have nowhere to go.
    bool isEditable() const;
};

String conferenceFilePath();
[[nodiscard]] bool loadConferenceFile(ConferenceFile& file);
[[nodiscard]] bool saveConferenceFile(const ConferenceFile& file);

// The conferences that have a name.
[[nodiscard]] bool loadConferenceList(DList<Conference>& list);

}  // namespace halvex
