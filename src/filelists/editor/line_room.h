// How much a line may hold where the editor does not lay it out anew.
#pragma once

#include "filelists/model/desc_list.h"

namespace halvex {

// How long the line may grow where it is not wrapped anew: the file gets a line of at most "Max line length"
// less one. A continuation line is written with the format's own mark in place of its indent.
int typingRoomOf(const DescList& list, const DescLine& line);

}  // namespace halvex
