// What the editor asks of the line rule while the sysop edits: how much a line may hold, and whether it has
// outgrown its room in the wrapped shape.
#pragma once

#include "filelists/model/desc_list.h"

namespace halvex {

// In wrap mode: whether the line is longer than the wrapped shape gives it room for, so that its entry must
// be wrapped anew.
bool outgrowsWrappedRoom(const DescList& list, const DescLine& line);

// How long the line may grow where it is not wrapped anew: the file gets a line of at most "Max line length"
// less one. A continuation line is written with the format's own mark in place of its indent.
int typingRoomOf(const DescList& list, const DescLine& line);

}  // namespace halvex
