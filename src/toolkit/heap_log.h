// memory.log, the dump of the far heap that a run leaves behind when memory ran out or was damaged.
#pragma once

namespace halvex {

void writeHeapLog();

}  // namespace halvex
