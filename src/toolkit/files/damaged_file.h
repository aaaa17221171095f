// A file of the board that cannot be what it stands for is refused whole: read on, it would be taken for
// areas or entries that are not there, and written back in that shape, which would lose what it still holds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace halvex {

// What is wrong with a file of fixed records that ends in a part of one.
std::string notWholeRecords(size_t fileSize, size_t recordSize);

// "C:\BBS\FILES.RA is damaged: it is empty; it is left as it is". A batch run ends with exit code 1 for it.
void reportDamagedFile(std::string_view path, std::string_view whatIsWrong);

}  // namespace halvex
