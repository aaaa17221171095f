/*
 * Loads the areas of Maximus from AREA.DAT by way of its index, and saves them as the text file
 * FILEAREA.CTL, from which SILT compiles AREA.DAT anew. Each index entry in use leads to one
 * binary record, which becomes a FileArea and is kept raw beside it for the fields that FileArea
 * lacks. Edits to those fields go through readMaximusRecord and writeMaximusRecord. A save first
 * checks every area against what SILT can take, then writes the text, and then offers to run SILT.
 */
#include "areas/packages/maximus_areas.h"

#include <algorithm>
#include <utility>

#include "areas/area_list.h"
#include "areas/packages/bbs_info.h"
#include "platform/files/drives.h"
#include "platform/files/files.h"
#include "toolkit/files/damaged_file.h"
#include "toolkit/files/directories.h"
#include "toolkit/files/paths.h"
#include "toolkit/files/record.h"
#include "toolkit/screen/external_command.h"
#include "toolkit/text/strings.h"
#include "toolkit/version.h"
#include "toolkit/widgets/dialogs.h"

namespace halvex {

template <class Codec>
void layout(Codec& io, MaximusAreaRecord& area) {
    io.text(8, area.tag);
    io.text(398, area.downloadPath);
    io.text(478, area.uploadPath);
    io.text(558, area.barricade);
    io.text(638, area.listFile);
    io.text(718, area.description);
    io.word(798, area.privilege);
    io.text(815, area.menuName);
    // Each override takes eight bytes, with the level at its start and the key six bytes in, so
    // the second entry has its level at 988 and its key at 994.
    for (size_t at = 980; KeyOverride & entry : area.overrides) {
        io.word(at, entry.level);
        io.text(at + 6, entry.key);
        at += 8;
    }
}

namespace {

constexpr size_t RECORD_SIZE = 1120;
constexpr size_t INDEX_ENTRY_SIZE = 14;
constexpr size_t INDEX_NAME = 4;
constexpr std::string_view SIGNATURE = "ADAT";

constexpr std::string_view UNUSED_PRIVILEGE = "<unused>";
// Indexed by the level less LOWEST_PRIVILEGE. The unused levels need their placeholders, or the
// names behind them would move to the wrong level.
constexpr std::string_view PRIVILEGE_NAMES[] = {
    "Twit",    UNUSED_PRIVILEGE, "Disgrace", "Limited",   "Normal",         "Worthy", "Privil",
    "Favored", "Extra",          "Clerk",    "AsstSysOp", UNUSED_PRIVILEGE, "SysOp",  "Hidden",
};

// A level that has no name is closed to all, rather than left for SILT to guess at.
std::string_view accessKeyword(int level) {
    // privilegeName gives an empty text for a level outside its range, and such a level is written
    // as Hidden.
    return privilegeName(privilegeName(level).empty() ? HIDDEN_PRIVILEGE : level);
}

void fillArea(FileArea& area, const MaximusAreaRecord& record) {
    const String directory = ensureTrailingBackslash(resolvePath(bbsInfo.areaFilePath, record.downloadPath));
    area.name = controlsAsBlanks(record.description.view());
    area.tag = controlsAsBlanks(record.tag.view());
    area.security = record.privilege;
    // Without a download path the area keeps an empty path, while its list file is still looked
    // for in the resolved directory.
    if (!record.downloadPath.empty()) area.path = directory;
    area.listFile = fileExists(record.listFile) ? upperCase(record.listFile) : directory + "FILES.BBS";
}

bool isControlOrBlank(char c) {
    // Compared as unsigned, so that DOS letters above 127 do not count as control characters.
    return static_cast<unsigned char>(c) <= ' ';
}

// SILT reads a keyword and its value from each line, so a line feed in a value would begin a line of its
// own, and other control characters mean nothing to it.
std::string lineSafe(std::string_view value) {
    std::string text(value);
    // Characters are replaced one for one, so the text written is as long as the value that
    // isCompleteForSilt measured.
    std::ranges::replace_if(
        text, [](char c) { return c != ' ' && isControlOrBlank(c); }, ' ');
    return text;
}

// A value of a FILEAREA.CTL line, with what SILT keeps of it: the first word only, where it reads one,
// and as much as the field of AREA.DAT holds.
struct SiltField {
    std::string_view label;
    std::string_view value;
    int most;
    bool oneWord;
};

// SILT takes a tag up to its first blank, and an area that it leaves out would hand its number, and with
// it its flags, to the area behind it. What it would cut or split is refused as well: the sysop would
// find it changed only after SILT has run.
bool isCompleteForSilt(const FileArea& area, int position) {
    const String which = area.name.empty() ? formatString("%d", position)
                                           : formatString("%d (%s)", position, lineSafe(area.name));
    if (area.tag.empty()) {
        reportFailure("Not saved. Area %s has no tag", which);
        return false;
    }
    if (area.name.empty()) {
        reportFailure("Not saved. Area %s has no name", which);
        return false;
    }
    const MaximusAreaRecord record = readMaximusRecord(area);
    // What FileArea holds is taken from there, as it may have been edited since loading; the rest
    // comes from the raw record. The values are views, so record has to outlive the loop below.
    const SiltField fields[] = {
        {"tag", area.tag, decltype(record.tag)::MAX_LENGTH, true},
        {"name", area.name, decltype(record.description)::MAX_LENGTH, false},
        {"file path", area.path, decltype(record.downloadPath)::MAX_LENGTH, true},
        {"upload path", record.uploadPath, decltype(record.uploadPath)::MAX_LENGTH, true},
        {"barricade", record.barricade, decltype(record.barricade)::MAX_LENGTH, true},
        {"menu name", record.menuName, decltype(record.menuName)::MAX_LENGTH, true},
        {"FILES.BBS", area.listFile, decltype(record.listFile)::MAX_LENGTH, true},
    };
    for (const SiltField& field : fields) {
        // A description may hold blanks, so this test is for the one-word fields. The length test
        // below applies to both kinds.
        if (field.oneWord && std::ranges::any_of(field.value, isControlOrBlank)) {
            reportFailure("Not saved. Area %s has a blank in its %s", which, field.label);
            return false;
        }
        // size() is unsigned and most is signed; cmp_greater compares them by value.
        if (std::cmp_greater(field.value.size(), field.most)) {
            reportFailure("Not saved. Area %s has a %s of %d characters; the most is %d", which, field.label,
                          static_cast<int>(field.value.size()), field.most);
            return false;
        }
    }
    // An empty key marks an entry without an override, which controlBlockOf leaves out, so it is
    // no error here.
    const auto isBlankKey = [](const KeyOverride& entry) {
        return !entry.key.empty() && isControlOrBlank(entry.key.view().front());
    };
    if (std::ranges::any_of(record.overrides, isBlankKey)) {
        reportFailure("Not saved. Area %s has a blank for a key of its Key Security", which);
        return false;
    }
    return true;
}

// Counts on isCompleteForSilt having passed the area: a tag with a blank or an overlong value
// would be written here as it stands.
std::string controlBlockOf(const FileArea& area) {
    const MaximusAreaRecord record = readMaximusRecord(area);
    std::string block(formatString("Area %s\n", area.tag));
    const auto add = [&block](std::string_view keyword, std::string_view value) {
        // The keyword is padded to 16 characters so that the values line up: FileInfo, with 8
        // letters, is followed by 8 blanks.
        block += formatString("  %-16s%s\n", keyword, lineSafe(value));
    };
    add("FileAccess", accessKeyword(area.security));
    add("FileInfo", area.name);
    add("Download", area.path);
    add("Upload", record.uploadPath);
    // The barricade, menu name and overrides get a line only when they are set, whereas Upload is
    // written even with an empty value.
    if (!record.barricade.empty()) add("FileBarricade", record.barricade);
    if (!record.menuName.empty()) add("FileMenuname", record.menuName);
    for (const KeyOverride& entry : record.overrides) {
        if (!entry.key.empty())
            add("FileOverride", formatString("%s %s", entry.key, accessKeyword(entry.level)));
    }
    add("Filelist", area.listFile);
    return block + "End Area\n\n";
}

}  // namespace

MaximusAreaRecord readMaximusRecord(const FileArea& area) {
    return decodeRecord<MaximusAreaRecord>(area.rawBytes(RECORD_SIZE));
}

bool writeMaximusRecord(FileArea& area, const MaximusAreaRecord& record) {
    // Overwrites just the fields that layout names; the other bytes of the raw record stay.
    return area.rawRecord.store(encodeRecord(record, area.rawBytes(RECORD_SIZE)));
}

std::string_view privilegeName(int level) {
    return level >= LOWEST_PRIVILEGE && level <= HIDDEN_PRIVILEGE ? PRIVILEGE_NAMES[level - LOWEST_PRIVILEGE]
                                                                  : "";
}

bool loadMaximusAreas(AreaList& list) {
    startAreaList(list);
    const platform::FileContents areas = platform::readFile(bbsInfo.areaFilePath);
    const platform::FileContents index = platform::readFile(bbsInfo.areaAuxPath);
    if (!areas || !index) {
        reportFailure("Cannot read File Area file. Please correct Config!\n");
        return false;
    }
    // A stray entry is passed over, but files of which not one area can be read are not the board's areas:
    // read as none, they would be written back as none.
    if (index.bytes.size() % INDEX_ENTRY_SIZE != 0) {
        reportDamagedFile(bbsInfo.areaAuxPath, notWholeRecords(index.bytes.size(), INDEX_ENTRY_SIZE));
        return false;
    }
    size_t entriesInUse = 0;
    size_t entriesPastTheEnd = 0;
    for (const std::string_view entry : recordsOf(index.bytes, INDEX_ENTRY_SIZE)) {
        // An entry whose name begins with a control character or a blank is not in use, and does
        // not count towards the checks after the loop.
        if (static_cast<unsigned char>(entry[INDEX_NAME]) <= ' ') continue;
        ++entriesInUse;
        const uint32_t offset = RecordReader(entry).numberAt(0, 4);
        // An offset equal to the file size is already past the end: in a file of 2240 bytes the
        // two records start at 0 and 1120, and an entry with 2240 points at nothing.
        if (std::cmp_greater_equal(offset, areas.bytes.size())) ++entriesPastTheEnd;
        std::string bytes(RecordReader(areas.bytes).field(offset, RECORD_SIZE));
        // Brings the bytes to the full record size, with zeros for what the end of the file cut
        // off, before they are decoded and kept.
        bytes.resize(RECORD_SIZE);
        const auto record = decodeRecord<MaximusAreaRecord>(bytes);
        if (!bytes.starts_with(SIGNATURE) || record.tag.empty() || record.description.empty()) continue;

        // Numbers follow the areas accepted so far, so an entry that was passed over leaves no
        // gap.
        FileArea& area = appendArea(list, list.count() + 1);
        fillArea(area, record);
        if (!keepRawRecord(list, area, bytes)) return false;
    }
    // An index with no entry in use means a board without areas, which is no damage. Entries in
    // use that gave no area are dealt with below as a damaged file.
    if (entriesInUse == 0) return reportNoAreasInBatch(bbsInfo.areaAuxPath);
    if (list.count() == 0) {
        // Asked first, because with an empty file every offset counts as past the end, and the
        // next test would blame the index instead.
        if (areas.bytes.empty()) {
            reportDamagedFile(bbsInfo.areaFilePath, "it is empty");
        } else if (entriesPastTheEnd == entriesInUse) {
            reportDamagedFile(bbsInfo.areaAuxPath,
                              formatString("every area it names lies past the end of %s",
                                           platform::absolutePath(bbsInfo.areaFilePath)));
        } else {
            reportDamagedFile(bbsInfo.areaFilePath,
                              formatString("none of the areas that %s names is an area record there",
                                           platform::absolutePath(bbsInfo.areaAuxPath)));
        }
        return false;
    }
    return true;
}

bool writeFileAreaCtl(const AreaList& list) {
    // Each doubled percent sign comes out of formatString as a single one, which begins a comment
    // line in the control file.
    std::string text(
        formatString("%% FILEAREA.CTL - Automatically created by Halvex %s\n%% \n\n", programVersion));
    for (int position = 0; const FileArea& area : list) {
        // The whole text is gathered before anything is written, so one area that SILT could not
        // take leaves the old control file in place. Positions in the messages count from one.
        if (!isCompleteForSilt(area, ++position)) return false;
        text += controlBlockOf(area);
    }
    if (!writeOrReport(replaceFileName(bbsInfo.areaFilePath, "FILEAREA.CTL"), platform::toDosText(text),
                       "the old FILEAREA.CTL is kept"))
        return false;

    SavedDirectory saved;
    // The question comes first, so a no leaves the current directory alone. SILT is started from
    // the directory of the area file, and if that cannot be entered it is not run. The result is
    // true in either case, as the control file has been written by then.
    if (askYesOrNo("Run SILT to compile AREA.DAT?") &&
        pushDirectory(saved, platform::absolutePath(bbsInfo.areaFilePath))) {
        runExternalCommand("silt max", Pause::NONE);
    }
    return true;
}

}  // namespace halvex
