/*
 * Finds the main configuration file of the BBS package in use, beside the path it is given, and
 * fills a BbsInfo from it. readBbsConfig gets the file name from bbsConfigFile, then hands over to
 * one of three readers: one takes fields at fixed offsets, one counts text lines, and one follows
 * pointers into a heap of texts. They return their outcome as a ConfigRead and show nothing
 * themselves. The paths stored in the shared bbsInfo are what files_ra.cpp, fdb_files.cpp and
 * maximus_areas.cpp build their file names from, so it has to be filled before those load
 * anything.
 */
#include "areas/packages/bbs_info.h"

#include <algorithm>

#include "areas/settings/bbs_type.h"
#include "platform/files/files.h"
#include "toolkit/files/paths.h"
#include "toolkit/files/record.h"
#include "toolkit/text/markup.h"
#include "toolkit/text/strings.h"

namespace halvex {
namespace {

ConfigRead readConfigRa(BbsInfo& info, int bbsType, std::string_view path) {
    constexpr size_t SIZE_200 = 6331;
    constexpr size_t SIZE_111 = 2695;
    constexpr size_t AREA_DIRECTORY = 1056;
    constexpr size_t SYSOP_NAME = 1374;
    constexpr size_t LIST_DIRECTORY = 2630;
    constexpr size_t FDB_DIRECTORY = 3089;
    constexpr size_t LONGEST_FIELD = 160;

    const platform::FileContents file = platform::readFile(path, platform::Sharing::DENY_NONE);
    if (!file) return ConfigRead::CANNOT_OPEN;
    const std::string& bytes = file.bytes;
    // The size is checked against the layout of the type, so that the fixed offsets below lie
    // inside the file. The database directory at 3089 is past the 2695 bytes that suffice for the
    // older layout, which is why it is read for BBS_RA_200 alone.
    if (bytes.size() < (bbsType == BBS_RA_200 ? SIZE_200 : SIZE_111)) return ConfigRead::TOO_SHORT;
    const auto text = [&](size_t offset) {
        return fromLengthPrefixed(RecordReader(bytes).field(offset, LONGEST_FIELD));
    };
    const auto directory = [&](size_t offset) {
        return resolvePath(path, ensureTrailingBackslash(text(offset)));
    };

    info.sysopName = text(SYSOP_NAME);
    info.areaFilePath = directory(AREA_DIRECTORY);
    // An empty text has to stay empty here: files_ra.cpp takes an empty areaAuxPath to mean that
    // there are no numbered lists.
    info.areaAuxPath = text(LIST_DIRECTORY).empty() ? String() : directory(LIST_DIRECTORY);
    if (bbsType == BBS_RA_200) info.fdbPath = directory(FDB_DIRECTORY);
    return ConfigRead::DONE;
}

constexpr size_t LONGEST_PCBOARD_LINE = 159;

ConfigRead readPcboardDat(BbsInfo& info, std::string_view path) {
    constexpr size_t LONGEST_LINE = LONGEST_PCBOARD_LINE;
    constexpr int CONFERENCE_FILE_LINE = PCBOARD_CONFERENCE_FILE_LINE;

    // Set before the file is opened, so that after a failure the path names PCBOARD.DAT itself and
    // not a conference file from an earlier read.
    info.areaFilePath = path;
    const platform::FileContents file = platform::readFile(path, platform::Sharing::DENY_NONE);
    if (!file) return ConfigRead::CANNOT_OPEN;
    platform::TextReader reader(file.bytes);
    // Both versions write this line.
    if (reader.readLine(LONGEST_LINE).find(PCBOARD_VERSION_MARK) == std::string_view::npos)
        return ConfigRead::OTHER_VERSION;
    info.sysopName = reader.readLine(LONGEST_LINE);
    for (int line = 3; line < CONFERENCE_FILE_LINE; ++line) reader.readLine(LONGEST_LINE);
    if (reader.exhausted()) return ConfigRead::NO_CONFERENCE_LINE;
    info.areaFilePath = resolvePath(path, trimRight(reader.readLine(LONGEST_LINE)));
    return ConfigRead::DONE;
}

ConfigRead readMaxPrm(BbsInfo& info, std::string_view path) {
    constexpr size_t HEAD_SIZE = 793;
    constexpr size_t HEAP_START = 2;
    constexpr size_t SYSOP_NAME = 547;
    constexpr size_t AREA_FILE = 731;
    constexpr size_t AREA_INDEX = 733;
    constexpr size_t LONGEST_TEXT = 79;

    const platform::FileContents contents = platform::readFile(path, platform::Sharing::DENY_NONE);
    if (!contents) return ConfigRead::CANNOT_OPEN;
    if (contents.bytes.size() < HEAD_SIZE) return ConfigRead::TOO_SHORT;
    const RecordReader file(contents.bytes);
    const auto heapText = [&](size_t pointer) {
        // Pointers are 16 bits wide and count from the heap start, and the sum is cut to 16 bits
        // as well. With a heap at 800, pointer 25 gives offset 825; a heap at 65000 with pointer
        // 1000 wraps round to 464.
        const auto offset = static_cast<uint16_t>(file.numberAt(HEAP_START, 2) + file.numberAt(pointer, 2));
        const std::string_view text = file.terminatedText(offset, LONGEST_TEXT);
        // Without a line feed, find gives npos and substr keeps the whole text.
        return text.substr(0, text.find('\n'));
    };
    const std::string_view index = heapText(AREA_INDEX);
    info.sysopName = heapText(SYSOP_NAME);
    info.areaFilePath = resolvePath(path, heapText(AREA_FILE));
    info.areaAuxPath = resolvePath(path, driveAndDir(index) + nameOf(index) + ".NDX");
    return ConfigRead::DONE;
}

}  // namespace

String firstLineOfPcboardDat(std::string_view path) {
    constexpr size_t LONGEST_SHOWN = 60;
    const platform::FileContents file = platform::readFile(path, platform::Sharing::DENY_NONE);
    platform::TextReader reader(file.bytes);
    std::string line(reader.readLine(LONGEST_PCBOARD_LINE));
    // Whatever the file holds is shown, not taken for the message box's colours or line ends.
    std::ranges::replace_if(
        line,
        [](char c) {
            // The cast keeps characters above 127, which are negative where char is signed, from
            // counting as control characters.
            return static_cast<unsigned char>(c) < ' ' || ALL_MARKUP.find(c) != std::string_view::npos;
        },
        '.');
    // A line of 60 characters is shown whole; one of 61 is cut to 60 and gets the three dots.
    return line.size() > LONGEST_SHOWN ? String(line.substr(0, LONGEST_SHOWN) + "...") : String(line);
}

String bbsConfigFile(int bbsType, std::string_view bbsPath) {
    switch (familyOf(bbsType)) {
        case BBS_FAMILY_PCB: return replaceFileName(bbsPath, "PCBOARD.DAT");
        case BBS_FAMILY_MAX: return replaceFileName(bbsPath, "MAX.PRM");
        // Also the answer for a family that is not set up. readBbsConfig turns such a family away
        // by its own default, so the name alone does not show that a package is configured.
        default: return replaceFileName(bbsPath, "CONFIG.RA");
    }
}

ConfigRead readBbsConfig(BbsInfo& info, int bbsType, std::string_view bbsPath) {
    const String path = bbsConfigFile(bbsType, bbsPath);
    switch (familyOf(bbsType)) {
        case BBS_FAMILY_PCB: return readPcboardDat(info, path);
        case BBS_FAMILY_MAX: return readMaxPrm(info, path);
        case BBS_FAMILY_RA:
        case BBS_FAMILY_PROBOARD: return readConfigRa(info, bbsType, path);
        default: return ConfigRead::NOT_SET_UP;
    }
}

}  // namespace halvex
