/*
 * Reads and writes the conference file through one layout, which serves decoding and encoding
 * alike, so that an offset is changed in one place. Loading keeps each record's raw bytes beside
 * its decoded fields, and saving lays the fields over those bytes. The list of named conferences
 * is built from the same load, with its paths trimmed.
 */
#include "areas/packages/pcboard_conferences.h"

#include "areas/packages/bbs_info.h"
#include "platform/files/files.h"
#include "toolkit/files/paths.h"
#include "toolkit/files/record.h"
#include "toolkit/text/strings.h"
#include "toolkit/widgets/dialogs.h"

namespace halvex {
namespace {

// The last field starts at 515 and is 33 bytes long, so the fields end at 548; a longer record has
// bytes that no field here covers.
constexpr size_t KNOWN_SIZE = 548;
constexpr size_t SIZE_WORD = 2;

template <class Codec>
void layoutUpload(Codec& io, size_t at, ConferenceUpload& upload) {
    io.byte(at, upload.sort);
    io.text(at + 1, upload.dirFile);
    io.text(at + 30, upload.location);
}

template <class Codec>
void layoutMenuAndList(Codec& io, size_t at, MenuAndList& files) {
    io.text(at, files.menu);
    io.text(at + 29, files.list);
}

void addConference(DList<Conference>& list, int number, const ConferenceRecord& record) {
    Conference& conference = list.append(std::make_unique<Conference>());
    conference.number = number;
    conference.name = controlsAsBlanks(record.name.view());
    conference.dirListFile = trimRight(record.directories.list);
    conference.publicUploadDirFile = trimRight(record.publicUpload.dirFile);
    conference.publicUploadPath = trimRight(record.publicUpload.location);
    conference.privateUploadDirFile = trimRight(record.privateUpload.dirFile);
    conference.privateUploadPath = trimRight(record.privateUpload.location);
}

}  // namespace

template <class Codec>
void layout(Codec& io, ConferenceRecord& conference) {
    io.text(0, conference.name);
    io.byte(14, conference.isPublic);
    io.byte(15, conference.autoRejoin);
    io.byte(16, conference.viewMembers);
    io.byte(17, conference.privateUploads);
    io.byte(18, conference.privateMessages);
    io.byte(19, conference.echoMail);
    io.word(20, conference.requiredSecurity);
    io.word(22, conference.additionalSecurity);
    io.word(24, conference.additionalTime);
    io.byte(26, conference.messageBlocks);
    io.text(27, conference.messageFile);
    io.text(59, conference.usersMenu);
    io.text(91, conference.sysopMenu);
    io.text(123, conference.newsFile);
    layoutUpload(io, 155, conference.publicUpload);
    // An upload takes 1 + 29 + 26 = 56 bytes, which puts the private one at 155 + 56 = 211.
    layoutUpload(io, 211, conference.privateUpload);
    layoutMenuAndList(io, 267, conference.doors);
    layoutMenuAndList(io, 329, conference.bulletins);
    layoutMenuAndList(io, 391, conference.scripts);
    layoutMenuAndList(io, 453, conference.directories);
    io.text(515, conference.downloadPaths);
}

bool ConferenceFile::isEditable() const {
    return recordSize >= KNOWN_SIZE && !entries.empty();
}

String conferenceFilePath() {
    const String& path = bbsInfo.areaFilePath;
    return ensureDot(findNoCase(path, "@@@") != 0 ? path : path + ".@@@");
}

// Appends to the entries, so the caller passes a file that has none yet.
bool loadConferenceFile(ConferenceFile& file) {
    const std::string bytes = platform::readFile(conferenceFilePath(), platform::Sharing::DENY_NONE).bytes;
    RecordReader reader(bytes);
    reader.word(0, file.recordSize);
    // A record size of zero would never move the offset on, and the loop below would not end.
    if (bytes.size() < SIZE_WORD || file.recordSize == 0) return false;

    for (size_t offset = SIZE_WORD;; offset += file.recordSize) {
        const std::string_view stored = reader.field(offset, file.recordSize);
        // The loop's one way out. A last record that is cut short still counts if it holds all the
        // fields, and is filled up when saved; a smaller rest is dropped.
        if (stored.size() < std::min<size_t>(file.recordSize, KNOWN_SIZE)) return true;
        ConferenceEntry& entry = file.entries.append(std::make_unique<ConferenceEntry>());
        entry.record = decodeRecord<ConferenceRecord>(stored);
        entry.bytesAsRead = stored;
    }
}

bool saveConferenceFile(const ConferenceFile& file) {
    std::string bytes = zeroBytes(SIZE_WORD);
    RecordWriter(bytes).word(0, file.recordSize);
    for (const ConferenceEntry& entry : file.entries) {
        // An entry without bytes of its own gets zeros from the resize; one that was read keeps
        // what lies beyond the fields.
        std::string stored = entry.bytesAsRead;
        stored.resize(file.recordSize);
        bytes += encodeRecord(entry.record, std::move(stored));
    }
    return writeOrReport(conferenceFilePath(), bytes, "the old conferences are kept");
}

bool loadConferenceList(DList<Conference>& list) {
    list.clear();
    ConferenceFile file;
    if (!loadConferenceFile(file)) return false;
    for (int number = 0; const ConferenceEntry& entry : file.entries) {
        // Free records are skipped but still counted: names in records 0 and 2 give conferences 0
        // and 2.
        if (!entry.record.name.empty()) addConference(list, number, entry.record);
        ++number;
    }
    return true;
}

}  // namespace halvex
