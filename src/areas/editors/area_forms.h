// The form of one area, in the shape of the board's package.
#pragma once

#include "areas/file_area.h"

namespace halvex {

// True if it ended with "save". The name and the paths change as they are entered; the rest of the
// package's record only then.
bool editAreaForm(FileArea& area);

}  // namespace halvex
