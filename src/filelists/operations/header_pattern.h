// Tells the header box that the sysop's template made from the list below it, whatever figures and time
// it showed when it was made, and in the shape in which the list's file gave it back.
#pragma once

#include <optional>
#include <vector>

#include "areas/file_area.h"
#include "toolkit/files/template_reader.h"

namespace halvex {

// How many of `lines`, the first of a list, the template's header for this area takes; none when they
// are not such a header. `listEnds` says that the list has no more lines: its writer drops the empty
// lines at the end of a list, and with them the template's last ones.
std::optional<size_t> headerLength(const std::vector<TemplateLine>& headerTemplate, const FileArea& area,
                                   const std::vector<String>& lines, bool listEnds);

}  // namespace halvex
