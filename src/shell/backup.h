// Global Backup: a copy of each area's list file, with the extension BAK, beside it.
#pragma once

namespace halvex {

void backupFileLists();

}  // namespace halvex
