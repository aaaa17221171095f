// Sending files with their descriptions to other areas.
#pragma once

#include "filelists/model/desc_list.h"
#include "toolkit/files/file_copy.h"

namespace halvex {

// Asks for the target area and the place in its list, and sends the tagged lines there. They leave the
// source list only once the target list has been written; saving the source is the caller's job.
void hurlOrCopyTagged(DescList& source, Transfer transfer);

// Moves an area's files by the rules of "Automatic Hurls", without a question.
void autoHurlArea(const FileArea& area);

// The same for an area that the sysop picks.
void autoHurlCommand();

}  // namespace halvex
