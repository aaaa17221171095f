// The DIR list of a PCBoard conference: one record of blank-padded texts for each of its areas.
#pragma once

#include "areas/file_area.h"

namespace halvex {

// The DIR list's areas, then the conference's two upload areas. Their paths stay as they are stored.
[[nodiscard]] bool loadConferenceAreas(AreaList& list, const Conference& conference);

// To currentDirListPath, and without the upload areas, which the conference's own record defines.
[[nodiscard]] bool saveConferenceAreas(const AreaList& list);

}  // namespace halvex
