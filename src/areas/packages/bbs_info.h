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

// Says nothing of a failure.
bool readBbsConfig(BbsInfo& info, int bbsType, std::string_view bbsPath);

}  // namespace halvex
