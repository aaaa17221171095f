#include "toolkit/files/damaged_file.h"

#include "platform/files/drives.h"
#include "toolkit/text/format.h"
#include "toolkit/widgets/dialogs.h"

namespace halvex {

std::string notWholeRecords(size_t fileSize, size_t recordSize) {
    return std::string(
        formatString("its %d bytes are not a whole number of %d-byte records", fileSize, recordSize));
}

void reportDamagedFile(std::string_view path, std::string_view whatIsWrong) {
    reportFailure("%s is damaged: %s; it is left as it is", platform::absolutePath(path), whatIsWrong);
}

}  // namespace halvex
