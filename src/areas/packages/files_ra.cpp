/*
 * Loads FILES.RA into an AreaList and writes it back, for both the 168-byte records of
 * RemoteAccess 2.00 and the older 126-byte ones. On loading, each stored record is checked for
 * damage, brought into the newer shape and kept as raw bytes with its area, so the rest of the
 * program deals with one layout through readRaRecord and writeRaRecord. On saving, the name and
 * path of the FileArea are put over that record, which is then encoded in the shape of the file.
 * An area's number is its record's position, so free records count too.
 */
#include "areas/packages/files_ra.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "areas/packages/bbs_info.h"
#include "areas/packages/numbered_files.h"
#include "areas/settings/program_config.h"
#include "platform/files/files.h"
#include "toolkit/files/damaged_file.h"
#include "toolkit/files/directories.h"
#include "toolkit/files/paths.h"
#include "toolkit/files/record.h"
#include "toolkit/text/strings.h"
#include "toolkit/widgets/dialogs.h"

namespace halvex {

template <class Codec>
void layout(Codec& io, RaAreaRecord& area) {
    io.countedText(4, area.name);
    io.byte(45, area.attributes);
    io.countedText(46, area.path);
    io.word(87, area.killDaysDownload);
    io.word(89, area.killDaysFileDate);
    io.countedText(91, area.password);
    io.word(107, area.moveToArea);
    io.byte(109, area.age);
    io.byte(110, area.convertExtension);
    // The main group stands apart from the other three, which follow at 148.
    io.word(111, area.groups[0]);
    io.byte(113, area.allGroups);
    io.word(114, area.defaultCost);
    io.word(116, area.uploadArea);
    layoutAccess(io, 118, area.upload);
    layoutAccess(io, 128, area.download);
    layoutAccess(io, 138, area.list);
    io.word(148, area.groups[1]);
    io.word(150, area.groups[2]);
    io.word(152, area.groups[3]);
    io.byte(154, area.device);
}

namespace {

constexpr size_t RECORD_SIZE = 168;
constexpr size_t OLD_RECORD_SIZE = 126;
constexpr size_t OLD_NAME_LENGTH = 30;

// RemoteAccess 1.11 and ProBoard.
struct OldAreaRecord : RaAreaRecord {};

template <class Codec>
void layout(Codec& io, OldAreaRecord& area) {
    // The name has less room here than in memory, so the limit is passed on: the length byte is at
    // 0, the characters at 1 to 30, and the attributes come next at 31.
    io.countedText(0, area.name, OLD_NAME_LENGTH);
    io.byte(31, area.attributes);
    io.countedText(32, area.path);
    layoutOldAccess(io, 108, area.upload);
    layoutOldAccess(io, 114, area.download);
    layoutOldAccess(io, 120, area.list);
}

bool hasOldRecords() {
    return programConfig.bbsType != BBS_RA_200;
}

std::string inNewShape(std::string_view stored) {
    if (!hasOldRecords()) return std::string(stored);
    // Decoding fills the fields that the old layout has; the others, such as the password and the
    // groups, keep their defaults and are stored as such in the new shape.
    return encodeRecord<RaAreaRecord>(decodeRecord<OldAreaRecord>(stored), zeroBytes(RECORD_SIZE));
}

String directoryOf(const RaAreaRecord& record) {
    return ensureTrailingBackslash(resolvePath(filesRaPath(), record.path));
}

bool hasNumberedLists() {
    return !bbsInfo.areaAuxPath.empty();
}

String numberedListPath(int number) {
    return resolvePath(filesRaPath(), formatString("%sFILES.%d", bbsInfo.areaAuxPath, number));
}

String listFileOf(int number, const RaAreaRecord& record) {
    if (hasNumberedLists()) {
        String numbered = numberedListPath(number);
        // A numbered list counts only if it exists. Otherwise the area falls back on the FILES.BBS
        // in its own directory, even where CONFIG.RA names a directory of lists.
        if (fileExists(numbered)) return numbered;
    }
    return directoryOf(record) + "FILES.BBS";
}

struct CountedField {
    const char* name;
    size_t offset;
    size_t room;
};
constexpr CountedField NEW_TEXTS[] = {{"name", 4, 40}, {"path", 46, 40}};
constexpr CountedField OLD_TEXTS[] = {{"name", 0, OLD_NAME_LENGTH}, {"path", 32, 40}};

// A text whose length byte counts a zero byte among its characters cannot be read without a guess: a name
// cut at a zero byte would turn an area in use into a free record, saved back as zeros. A length byte that
// claims more than the room holds is taken for the room.
String damageOf(std::string_view stored, int number) {
    const CountedField* texts = hasOldRecords() ? OLD_TEXTS : NEW_TEXTS;
    // A free record's other fields are not read.
    if (stored[texts[0].offset] == 0) return {};
    // Both tables have two entries, so the size of NEW_TEXTS serves for either.
    for (const CountedField& text : std::span(texts, std::size(NEW_TEXTS))) {
        const auto length = static_cast<unsigned char>(stored[text.offset]);
        // The search covers the counted characters, up to the room. A length of 5 over "AB", a
        // zero byte and "CD" is damage; a length of 200 in a room of 40 has 40 characters
        // searched.
        if (stored.substr(text.offset + 1, std::min<size_t>(length, text.room)).find('\0') !=
            std::string_view::npos)
            return formatString("the %s of record %d holds a zero byte within its %d characters", text.name,
                                number, length);
    }
    return {};
}

std::optional<std::string> encodeArea(const FileArea& area) {
    RaAreaRecord record = readRaRecord(area);
    record.name = area.name;
    // Loading expands a path to its full form, which can be too long for the field though the
    // stored form fits. If the long path is still what the stored one resolves to, the record
    // keeps its own text; a changed path that is too long is reported and stops the save.
    if (area.path.length() <= decltype(record.path)::MAX_LENGTH) {
        record.path = area.path;
    } else if (area.path != directoryOf(record)) {
        reportPathTooLong(area);
        return std::nullopt;
    }
    if (hasOldRecords()) return encodeRecord(OldAreaRecord{record}, zeroBytes(OLD_RECORD_SIZE));
    // Laid over the raw bytes, so that what layout does not name goes back as it was read.
    return encodeRecord(record, area.rawBytes(RECORD_SIZE));
}

}  // namespace

RaAreaRecord readRaRecord(const FileArea& area) {
    return decodeRecord<RaAreaRecord>(area.rawBytes(RECORD_SIZE));
}

bool writeRaRecord(FileArea& area, const RaAreaRecord& record) {
    // Encoding over the present raw bytes keeps those that layout does not name.
    return area.rawRecord.store(encodeRecord(record, area.rawBytes(RECORD_SIZE)));
}

String filesRaPath() {
    return replaceFileName(bbsInfo.areaFilePath, "FILES.RA");
}

bool loadFilesRa(AreaList& list, AreaLoad mode) {
    startAreaList(list);
    const platform::FileContents file = platform::readFile(filesRaPath());
    if (!file) return false;

    const std::vector<std::string_view> records =
        recordsOf(file.bytes, hasOldRecords() ? OLD_RECORD_SIZE : RECORD_SIZE);
    // Areas read from what is no FILES.RA would be saved back over it, and the part of a record with them.
    if (const size_t size = hasOldRecords() ? OLD_RECORD_SIZE : RECORD_SIZE; file.bytes.size() % size != 0) {
        reportDamagedFile(filesRaPath(), notWholeRecords(file.bytes.size(), size));
        return false;
    }
    // A file without records is left to reportNoAreasInBatch, whose answer decides whether loading
    // goes on with an empty list.
    if (records.empty() && !reportNoAreasInBatch(filesRaPath())) return false;

    for (int number = 0; const std::string_view stored : records) {
        ++number;
        if (const String damage = damageOf(stored, number); !damage.empty()) {
            reportDamagedFile(filesRaPath(), damage);
            return false;
        }
        std::string bytes = inNewShape(stored);
        auto record = decodeRecord<RaAreaRecord>(bytes);
        if (record.name.empty()) {
            // The number has already been counted, so with the second of three records free,
            // normal loading gives areas 1 and 3. In other modes the free record becomes an area
            // without a name, its leftover bytes replaced by zeros.
            if (mode == AreaLoad::NORMAL) continue;
            bytes = zeroBytes(RECORD_SIZE);
            record = decodeRecord<RaAreaRecord>(bytes);
        }
        FileArea& area = appendArea(list, number);
        area.name = controlsAsBlanks(record.name.view());
        // An area in use that has no directory must not be taken for the root of the drive.
        if (!record.path.empty() || record.name.empty()) area.path = directoryOf(record);
        area.listFile = listFileOf(number, record);
        area.security = record.download.security;
        // The shift binds tighter than the &, so the bit is brought down first: attributes of 8,
        // shifted by 3, give 1.
        area.cdRom = (record.attributes >> RA_CD_AREA & 1) != 0;
        if (!keepRawRecord(list, area, bytes)) return false;
    }
    return true;
}

void renumberListFiles(const AreaList& list, platform::ReplacementGroup& changes) {
    if (programConfig.usesFilesRa() && hasNumberedLists())
        followRenumbering(list, {numberedListPath}, changes);
}

bool saveFilesRa(const AreaList& list, platform::ReplacementGroup& together) {
    std::string bytes;
    for (const FileArea& area : list) {
        // An area with a negative number gets no record, and those behind it move up by one place.
        if (area.number < 0) continue;
        const auto record = encodeArea(area);
        // All areas are encoded before the file joins the group, so one path that does not fit
        // ends the save with nothing committed here.
        if (!record) return false;
        bytes += *record;
    }
    together.replace(filesRaPath(), std::move(bytes));
    return commitOrReport(together, KEPT_AREAS);
}

}  // namespace halvex
