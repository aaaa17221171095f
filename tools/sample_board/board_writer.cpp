/*
 * Writes a sample bulletin board below root_, in the file formats of the chosen board program.
 * writeBoard first makes each area's directory and file list, as text or as a database, and then
 * the configuration files for that family of boards. Binary records are zero-filled blocks into
 * which recordWith lays little-endian numbers and strings at fixed offsets. listPath alone decides
 * where a text list lies, so the lists and the records that point to them agree. The files of an
 * area should be on disk beforehand, because entries take their size and date from them.
 */
#include "sample_board/board_writer.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>

#include "areas/settings/config_layout.h"
#include "toolkit/datetime.h"
#include "toolkit/text/format.h"
#include "toolkit/text/strings.h"

namespace halvex {
namespace {

constexpr const char* SYSOP = "Maja Lind";
// Twelve columns for a name such as FILENAME.EXT and one blank.
constexpr size_t NAME_COLUMNS = 13;

struct Line {
    std::string name;  // empty unless it is an entry
    std::string text;  // without the name, or the indent
    // Set when the line carries on the description of the entry above it.
    bool continues = false;
    uint32_t size = 0;
    DateTime date;
};

Line parse(const std::string& line, const std::filesystem::path& directory) {
    // A line of blanks gives npos, which is larger than any column. With 13 blanks or more it
    // therefore counts as a continuation with no text; a shorter one is plain text.
    const size_t start = line.find_first_not_of(' ');
    if (line.size() >= NAME_COLUMNS && start >= NAME_COLUMNS)
        return {"", line.substr(NAME_COLUMNS), true, 0, {}};
    const std::string word = line.substr(0, line.find(' '));
    // The first word is a file name only if it has a dot and at most 12 characters; anything else
    // is a heading or a comment and is kept whole.
    if (word.find('.') == std::string::npos || word.size() >= NAME_COLUMNS) return {"", line, false, 0, {}};

    Line entry{word, std::string(substrStatic(line, NAME_COLUMNS)), false, 0, {}};
    // If the file is not there, size and date stay zero and the entry is still listed.
    if (struct stat status{}; stat((directory / word).c_str(), &status) == 0) {
        entry.size = static_cast<uint32_t>(status.st_size);
        entry.date = DateTime::fromDos(platform::toDosTime(status.st_mtime));
    }
    return entry;
}

std::string dosPath(const std::string& path) {
    return "C:\\" + std::string(replacedAll(path, "/", "\\"));
}

std::string databaseDate(DateTime date) {
    return littleEndian(date.time, 2) + littleEndian(date.date == 0 ? 0 : date.toDos().date, 2);
}

}  // namespace

// Lays the fields over zeros in the order given, so text shorter than its room is followed by
// zeros. A field has to end within size: replacing past the end would make the record longer and
// shift every record after it.
std::string recordWith(size_t size, const std::vector<std::pair<size_t, std::string>>& fields) {
    std::string record(size, '\0');
    for (const auto& [offset, bytes] : fields) record.replace(offset, bytes.size(), bytes);
    return record;
}

// Lowest byte first: 548 in two bytes is 0x24, 0x02. The size may be 4 at most, since a 32-bit
// value cannot be shifted further.
std::string littleEndian(uint32_t value, size_t size) {
    std::string bytes;
    for (size_t i = 0; i < size; ++i) bytes += static_cast<char>(value >> 8 * i);
    return bytes;
}

// Puts the length in one byte before the text, so the text may have at most 255 characters.
std::string counted(const std::string& text) {
    return static_cast<char>(text.size()) + text;
}

void BoardWriter::writeFile(const std::string& path, const std::string& bytes) const {
    std::filesystem::create_directories((root_ / path).parent_path());
    if (!(std::ofstream(root_ / path, std::ios::binary) << bytes << std::flush))
        throw std::runtime_error("cannot write " + path);
}

// Numbered lists exist for two board types only, and numberedListsFrom_ at 0 turns them off. With
// 3, areas 1 and 2 keep FILES.BBS in their own directories and area 3 uses FILES.3.
bool BoardWriter::hasNumberedList(int number) const {
    return (type_ == BBS_RA_111 || type_ == BBS_PROBOARD) && numberedListsFrom_ > 0 &&
           number >= numberedListsFrom_;
}

std::string BoardWriter::listPath(int number, const std::string& directory) const {
    if (hasNumberedList(number)) return "BBS/LISTS/FILES." + std::to_string(number);
    if (type_ == BBS_RA_200) return "BBS/FDB/HDR/FDB" + std::to_string(number) + ".HDR";
    return familyOf(type_) == BBS_FAMILY_PCB ? "BBS/MAIN/DIR" + std::to_string(number)
                                             : directory + "/FILES.BBS";
}

void BoardWriter::writeBoard(const std::vector<BoardArea>& areas) const {
    for (int number = 0; const BoardArea& area : areas) {
        std::filesystem::create_directories(root_ / area.directory);
        // Just one of the two branches runs, so the number goes up once per area and starts at 1.
        type_ == BBS_RA_200 ? writeDatabase(++number, area) : writeTextList(++number, area);
    }
    switch (familyOf(type_)) {
        case BBS_FAMILY_PCB: writePcboard(areas); break;
        case BBS_FAMILY_MAX: writeMaximus(areas); break;
        default: writeRemoteAccess(areas);
    }
}

void BoardWriter::writeRemoteAccess(const std::vector<BoardArea>& areas) const {
    // Asking about the first numbered area itself makes the comparison true, so this tells whether
    // numbered lists are in use at all. If not, the empty string leaves a zero length byte in the
    // record.
    const std::string listDirectory = hasNumberedList(numberedListsFrom_) ? "C:\\BBS\\LISTS\\" : "";
    writeFile("BBS/CONFIG.RA", recordWith(6331, {{1056, counted("C:\\BBS\\")},
                                                 {1374, counted(SYSOP)},
                                                 {2630, counted(listDirectory)},
                                                 {3089, counted("C:\\BBS\\FDB\\")}}));
    std::string records;
    for (const BoardArea& area : areas) {
        const std::string name = counted(area.name);
        const std::string path = counted(dosPath(area.directory + '/'));
        const std::string security = littleEndian(20, 2);
        // The two layouts differ in length and in every offset; all boards of this branch other
        // than BBS_RA_200 use the shorter one.
        records += type_ == BBS_RA_200
                       ? recordWith(168, {{4, name}, {46, path}, {111, littleEndian(1, 2)}, {128, security}})
                       : recordWith(126, {{0, name}, {32, path}, {114, security}});
    }
    // Version 1.11 has a fixed number of records, of which the rest are free.
    if (type_ == BBS_RA_111) records.resize(std::max<size_t>(areas.size(), 200) * 126);
    writeFile("BBS/FILES.RA", records);
    if (type_ == BBS_RA_200)
        writeFile("BBS/FGROUPS.RA", recordWith(153, {{2, counted("Everything")}}) +
                                        recordWith(153, {{2, counted("Members only")}}));
}

void BoardWriter::writeMaximus(const std::vector<BoardArea>& areas) const {
    // The strings start at 800, as the word at offset 2 says, and the words at 731 and 733 count
    // from there: 800 + 100 is 900 and 800 + 200 is 1000. Moving a string means changing its word
    // as well.
    writeFile("BBS/MAX.PRM", recordWith(1100, {{2, littleEndian(800, 2)},
                                               {731, littleEndian(100, 2)},
                                               {733, littleEndian(200, 2)},
                                               {800, SYSOP},
                                               {900, "C:\\BBS\\AREA.DAT"},
                                               {1000, "C:\\BBS\\AREA.IDX"}}));
    std::string records;
    std::string index;
    for (int number = 0; const BoardArea& area : areas) {
        const std::string tag = "F" + std::to_string(++number);
        // This has to come before the record is added, while records.size() is still the record's
        // own offset: 0 for the first area, 1120 for the second, 2240 for the third.
        index += recordWith(14, {{0, littleEndian(static_cast<uint32_t>(records.size()), 4)}, {4, tag}});
        records += recordWith(1120, {{0, "ADAT"},
                                     {8, tag},
                                     {398, dosPath(area.directory + '/')},
                                     {718, area.name},
                                     {798, littleEndian(2, 2)}});
    }
    writeFile("BBS/AREA.DAT", records);
    writeFile("BBS/AREA.NDX", index);
}

void BoardWriter::writePcboard(const std::vector<BoardArea>& areas) const {
    std::string dat = std::string("*** PCBoard Version 14.5 data file ***\r\n") + SYSOP + "\r\n";
    for (int line = 3; line <= 30; ++line) dat += "\r\n";
    writeFile("BBS/PCBOARD.DAT", dat + "C:\\BBS\\MAIN\\CNAMES\r\n");

    std::string dirList;
    std::string lastRecord;
    for (int number = 0; const BoardArea& area : areas) {
        // Makes 30 + 30 + 35 + 1 = 96 bytes. The widths pad but do not cut, so a longer path or
        // name would shift all that follows. The directory passed to listPath may be empty because
        // this family does not use it.
        lastRecord = formatString("%-30s%-30s%-35s\1", dosPath(listPath(++number, "")),
                                  dosPath(area.directory), area.name);
        dirList += lastRecord;
    }
    writeFile("BBS/MAIN/DIR.LST", dirList);
    // The second conference gets the last area only, or an empty list when there are no areas.
    writeFile("BBS/CLUB/DIR.LST", lastRecord);

    // The file starts with the length of the records that follow it.
    std::string conferences = littleEndian(548, 2);
    for (const auto& [name, directory] :
         {std::pair{"Main Board", "BBS/MAIN/"}, {"Members Club", "BBS/CLUB/"}}) {
        const std::string home = directory;
        for (const char* list : {"UPLD", "PRIVATE"}) writeFile(home + list, "");
        for (const char* uploads : {"UPLOAD", "PRIVUPLD"})
            std::filesystem::create_directories(root_ / home / uploads);
        conferences += recordWith(548, {{0, name},
                                        {156, dosPath(home + "UPLD")},
                                        {185, dosPath(home + "UPLOAD/")},
                                        {212, dosPath(home + "PRIVATE")},
                                        {241, dosPath(home + "PRIVUPLD/")},
                                        {482, dosPath(home + "DIR.LST")}});
    }
    writeFile("BBS/MAIN/CNAMES.@@@", conferences);
}

void BoardWriter::writeTextList(int number, const BoardArea& area) const {
    const bool isDirFile = familyOf(type_) == BBS_FAMILY_PCB;
    std::string indent(32, ' ');
    // Makes 31 blanks, a bar and a blank. These 33 characters match the columns before the text of
    // an entry, 12 + 1 + 8 + 2 + 8 + 2, so descriptions line up.
    if (isDirFile) indent.replace(31, 1, "| ");
    if (type_ == BBS_PROBOARD) indent = "+";

    std::string list;
    for (const std::string& text : area.lines) {
        const Line line = parse(text, root_ / area.directory);
        if (line.continues) {
            list += indent + line.text;
        } else if (isDirFile && !line.name.empty()) {
            // Without dateOnly the time would be printed after the date. A file that is not on
            // disk gets zeros in the same eight columns.
            const String date =
                line.date.isZero() ? "00-00-00" : formatDateTime(line.date.dateOnly(), DATE_MM_DD_YY);
            list += formatString("%-12s %8d  %s  %s", line.name, line.size, date, line.text);
        } else {
            // Headings stay as they are, and so do entries on boards whose lists carry no size or
            // date.
            list += text;
        }
        list += "\r\n";
    }
    writeFile(listPath(number, area.directory), list);
}

void BoardWriter::writeDatabase(int number, const BoardArea& area) const {
    std::string headers;
    std::string texts;
    std::string index;
    for (const std::string& text : area.lines) {
        const Line line = parse(text, root_ / area.directory);
        // A continuation goes in before the null that ends the last text: "one\0" and "two" become
        // "one two\0". Only the last text grows, so the offsets already stored stay right. With no
        // text before it, the line becomes a record of its own.
        if (line.continues && !texts.empty()) {
            texts.insert(texts.size() - 1, ' ' + line.text);
            continue;
        }
        // Taken before the text is added below, so it points at the text's first byte.
        const std::string offset = littleEndian(static_cast<uint32_t>(texts.size()), 4);
        const std::string date = databaseDate(line.date);
        headers += recordWith(194, {{0, counted(line.name)},
                                    {13, littleEndian(line.size, 4)},
                                    {21, counted(line.name.empty() ? "" : SYSOP)},
                                    {57, date},
                                    {61, date},
                                    {170, offset}});
        // Name, date, filler and offset fill the record exactly: 13 + 4 + 20 + 4 = 41. Index and
        // headers get one record each per entry, in the same order.
        index += recordWith(
            41, {{0, counted(line.name)}, {13, date}, {17, std::string(20, '\xFF')}, {37, offset}});
        texts += line.text + '\0';
    }
    const std::string name = "FDB" + std::to_string(number);
    writeFile("BBS/FDB/HDR/" + name + ".HDR", headers);
    writeFile("BBS/FDB/TXT/" + name + ".TXT", texts);
    writeFile("BBS/FDB/IDX/" + name + ".IDX", index);
}

ProgramConfig BoardWriter::settings(int areaCount) const {
    constexpr uint16_t LISTINGS_1_TO_9_CHECK_AND_HEADER = 0x1BFE;
    ProgramConfig config = defaultConfig();
    // Set before isPcboard() is asked below, which goes by the configuration.
    config.bbsType = type_;
    config.bbsPath = "C:\\BBS\\";
    config.wrapByDefault = config.isPcboard();
    config.xmsKb = 32000;
    config.extraAreas = {};
    config.packerDefs = {
        {{"ARJ", "arj", "arj m -e %O %R", "arj e"}, {"ZIP", "zip", "zip -mj %O %R", "unzip -ojC"}}};
    config.externalCommands = {{{"ZIP", "unzip -l %F"}, {"ARJ", "arj l %F"}, {"*", "less %F"}}};
    // Areas count from 1, so entry 0 keeps its default. The limit of 499 makes entry 499 the last
    // one written, however many areas there are.
    std::fill_n(config.areaFlagTable.begin() + 1, std::min(areaCount, 499), LISTINGS_1_TO_9_CHECK_AND_HEADER);
    return config;
}

// Takes the configuration as an argument, so a caller can change what settings returned before it
// is written.
void BoardWriter::writeSettings(const ProgramConfig& config) const {
    writeFile("HALVEX/HALVEX.CFG", encodeConfig(config));
}

}  // namespace halvex
