// Files that are named after an area's number: when the area list editor numbers the areas anew, each
// area's file must follow it, or the area would open another area's file.
#pragma once

#include <functional>

#include "areas/file_area.h"
#include "platform/files/replacement_group.h"

namespace halvex {

using NumberedFile = std::function<String(int areaNumber)>;

// Adds to `changes` what moves each area's file from its numberBeforeEdit to its place in the list. The
// file of a number that no area keeps is removed once another area takes the number.
void followRenumbering(const AreaList& list, const NumberedFile& fileOf, platform::ReplacementGroup& changes);

}  // namespace halvex
