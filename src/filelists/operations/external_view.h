// Outside programs that run in an area's directory: the viewers, and the command interpreter.
#pragma once

#include <functional>
#include <string_view>

#include "filelists/model/desc_list.h"
#include "toolkit/files/directories.h"

namespace halvex {

// Copies a command, leaving each "%" with its letter to `expand`, which adds to the line built so far.
String expandMacros(std::string_view command, const std::function<void(char macro, String& line)>& expand);

// Says so if it cannot.
[[nodiscard]] bool enterAreaDirectory(SavedDirectory& saved, const DescList& list);

// With the first of the "External Commands" that is for the file's extension, or for any.
void externalView(const DescList& list, const DescLine& line);

void dosShell(const DescList& list);

}  // namespace halvex
