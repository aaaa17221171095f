// MTA over all the files of the areas that the sysop selects.
#pragma once

namespace halvex {

void mtaScanSelectedAreas();
void mtaRepackSelectedAreas();

}  // namespace halvex
