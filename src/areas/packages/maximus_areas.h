// The file areas of Maximus. They are read from AREA.DAT through its index, and written as FILEAREA.CTL,
// from which Maximus's own compiler SILT makes AREA.DAT anew.
#pragma once

#include <array>
#include <string_view>

#include "areas/file_area.h"
#include "toolkit/text/fixed_text.h"

namespace halvex {

struct KeyOverride {
    int16_t level = 0;
    FixedText<2> key;  // empty if the entry is not in use
};

struct MaximusAreaRecord {
    FixedText<41> tag;
    FixedText<80> downloadPath;
    FixedText<80> uploadPath;
    FixedText<80> barricade;
    FixedText<80> listFile;
    FixedText<80> description;
    int16_t privilege = 0;
    FixedText<41> menuName;
    std::array<KeyOverride, 16> overrides;
};

MaximusAreaRecord readMaximusRecord(const FileArea& area);
// False if the area had no record yet and there is no room for one.
bool writeMaximusRecord(FileArea& area, const MaximusAreaRecord& record);

constexpr int LOWEST_PRIVILEGE = -2;
constexpr int HIDDEN_PRIVILEGE = 11;

// Empty outside LOWEST_PRIVILEGE to HIDDEN_PRIVILEGE.
std::string_view privilegeName(int level);

[[nodiscard]] bool loadMaximusAreas(AreaList& list);

// Offers to run SILT once the file is written.
[[nodiscard]] bool writeFileAreaCtl(const AreaList& list);

}  // namespace halvex
