// The form of one area, in the shape of the board's package.
#pragma once

#include "areas/file_area.h"

namespace halvex {

// True if it ended with "save"; the area is changed only then.
bool editAreaForm(FileArea& area);

}  // namespace halvex
