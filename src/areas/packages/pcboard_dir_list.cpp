#include "areas/packages/pcboard_dir_list.h"

#include <algorithm>
#include <optional>
#include <string>

#include "areas/area_list.h"
#include "platform/files/files.h"
#include "toolkit/files/damaged_file.h"
#include "toolkit/files/record.h"
#include "toolkit/text/scanner.h"
#include "toolkit/widgets/dialogs.h"

namespace halvex {
namespace {

constexpr int PATH_LENGTH = 30;
constexpr int DESCRIPTION_LENGTH = 35;
constexpr size_t DIR_FILE_AT = 0;
constexpr size_t PATH_AT = 30;
constexpr size_t DESCRIPTION_AT = 60;
constexpr size_t SORT_AT = 95;
constexpr size_t RECORD_SIZE = 96;
constexpr unsigned LAST_SORT = 5;

bool isControl(char c) {
    return static_cast<unsigned char>(c) < ' ';
}

// A tab or another control character in a field is read as a blank: were it to end the field, the rest of
// it would be lost at the next save.
std::string withBlanks(std::string_view field) {
    std::string text(field);
    std::ranges::replace_if(text, isControl, ' ');
    return text;
}

// Control characters in front of it are passed over; blanks there stay, as the writer keeps them.
String descriptionIn(std::string_view field) {
    while (!field.empty() && isControl(field.front())) field.remove_prefix(1);
    return trimRight(withBlanks(field));
}

// What is wrong with a file that cannot be a DIR list, whose records would become areas at paths of garbage.
// Control characters are no sign of it: they are read as blanks.
std::optional<std::string> problemOf(std::string_view file) {
    if (file.size() % RECORD_SIZE != 0) return notWholeRecords(file.size(), RECORD_SIZE);
    for (size_t number = 1; const std::string_view record : recordsOf(file, RECORD_SIZE)) {
        if (const auto sort = static_cast<unsigned char>(record[SORT_AT]); sort > LAST_SORT)
            return std::string(formatString("record %d has the sort setting %d, where 0 to %d belong", number,
                                            sort, LAST_SORT));
        ++number;
    }
    return std::nullopt;
}

void appendUploadArea(AreaList& list, std::string_view name, std::string_view dirFile,
                      std::string_view path) {
    FileArea& area = appendArea(list, 0);
    area.name = name;
    area.listFile = dirFile;
    area.path = path;
    area.isConferenceUpload = true;
}

}  // namespace

bool loadConferenceAreas(AreaList& list, const Conference& conference) {
    startAreaList(list, conference.name, conference.dirListFile);
    const platform::FileContents file = platform::readFile(conference.dirListFile);
    if (!file) return false;
    if (const auto problem = problemOf(file.bytes)) {
        reportDamagedFile(conference.dirListFile, *problem);
        return false;
    }
    if (file.bytes.empty() && !reportNoAreasInBatch(conference.dirListFile)) return false;

    for (const std::string_view bytes : recordsOf(file.bytes, RECORD_SIZE)) {
        const RecordReader record(bytes);
        FileArea& area = appendArea(list, list.count() + 1);
        area.listFile = Scanner(withBlanks(record.terminatedText(DIR_FILE_AT, PATH_LENGTH))).word();
        area.path = Scanner(withBlanks(record.terminatedText(PATH_AT, PATH_LENGTH))).word();
        area.name = descriptionIn(record.terminatedText(DESCRIPTION_AT, DESCRIPTION_LENGTH));
        area.dirListSort = bytes[SORT_AT];
    }
    appendUploadArea(list, "+Conference Upload", conference.publicUploadDirFile, conference.publicUploadPath);
    appendUploadArea(list, "+Conference P-Upload", conference.privateUploadDirFile,
                     conference.privateUploadPath);
    return true;
}

bool saveConferenceAreas(const AreaList& list) {
    std::string bytes;
    for (const FileArea& area : list) {
        if (area.isConferenceUpload) continue;
        if (area.listFile.length() > PATH_LENGTH || area.path.length() > PATH_LENGTH) {
            reportPathTooLong(area);
            return false;
        }
        // The name is written as it was read: cutting anything off would cut again at every save.
        bytes += formatString("%-*s%-*s%-*s", PATH_LENGTH, area.listFile, PATH_LENGTH, area.path,
                              DESCRIPTION_LENGTH, substr(area.name, 1, DESCRIPTION_LENGTH));
        bytes += area.dirListSort;
    }
    return writeOrReport(currentDirListPath, bytes, KEPT_AREAS);
}

}  // namespace halvex
