// Files that are named after an area's number: when the area list editor numbers the areas anew, each
// area's file must follow it, or the area would open another area's file.
#pragma once

#include <functional>
#include <initializer_list>

#include "areas/file_area.h"
#include "platform/files/replacement_group.h"

namespace halvex {

using NumberedFile = std::function<String(int areaNumber)>;

// Adds to `changes` what moves each area's files from its numberBeforeEdit to its place in the list. The
// files of a number that no area keeps are removed once another area takes the number. An area's files of
// each kind are renamed one right after the other, so that they disagree for as short a time as can be.
void followRenumbering(const AreaList& list, std::initializer_list<NumberedFile> kinds,
                       platform::ReplacementGroup& changes);

}  // namespace halvex
