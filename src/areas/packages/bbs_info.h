// What the package's own main configuration file tells: the sysop's name, and where the areas are defined.
#pragma once

#include <string_view>

#include "toolkit/text/string.h"

namespace halvex {

struct BbsInfo {
    String sysopName;
    String areaFilePath;  // the directory of FILES.RA, PCBoard's conference file, or Maximus's AREA.DAT
    String areaAuxPath;   // the directory of the lists FILES.<n>, or the index of AREA.DAT
    String fdbPath;       // the directory of RemoteAccess 2.00's file database
};

inline BbsInfo bbsInfo;

String bbsConfigFile(int bbsType, std::string_view bbsPath);

// What the first line of PCBOARD.DAT holds for both PCBoard versions.
constexpr std::string_view PCBOARD_VERSION_MARK = "*** PCBoard Version 14.5";

// Made fit for a message, and cut when long.
String firstLineOfPcboardDat(std::string_view path);

// What came of reading the file: a file that opens may still be of no use.
enum class ConfigRead { DONE, NOT_SET_UP, CANNOT_OPEN, TOO_SHORT, OTHER_VERSION, NO_CONFERENCE_LINE };

// The line of PCBOARD.DAT that names the conference file.
constexpr int PCBOARD_CONFERENCE_FILE_LINE = 31;

// Says nothing of a failure; the record keeps what it had, apart from PCBoard's area file.
[[nodiscard]] ConfigRead readBbsConfig(BbsInfo& info, int bbsType, std::string_view bbsPath);

}  // namespace halvex
