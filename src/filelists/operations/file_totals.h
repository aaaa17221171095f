// The numbers of files and bytes that list headers and listings show, and their template fields.
#pragma once

#include <cstdint>

#include "areas/file_area.h"
#include "toolkit/files/template_reader.h"

namespace halvex {

struct FileCount {
    int64_t files = 0;
    int64_t bytes = 0;

    void add(int64_t moreBytes, int64_t moreFiles = 1) {
        files += moreFiles;
        bytes += moreBytes;
    }
};

struct FileTotals {
    FileCount all;
    FileCount recent;

    void add(const FileTotals& more) {
        all.add(more.all.bytes, more.all.files);
        recent.add(more.recent.bytes, more.recent.files);
    }
};

// B and C, the bytes of all and of the new files; F and G, their numbers; else the fields of the clock.
String totalsField(const FileTotals& totals, char code, int width, DateStyle style);

// Those, and A, N and S: the area's name, number and security.
String areaField(const FileArea& area, const FileTotals& totals, char code, int width);

}  // namespace halvex
