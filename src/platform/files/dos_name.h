// What DOS takes as the name of a file or directory.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace halvex::platform {

// One to eight characters, then perhaps a dot and up to three more; no wildcard, no path.
bool isValidDosName(std::string_view name);

// Only characters that a file's name may hold, with at most one dot; of any length.
bool hasOnlyNameCharacters(std::string_view name);

// The one spelling under which a name is known: upper case, and no dot without an extension.
std::string canonicalName(std::string_view name);

// The canonical name of a host's file; none if the file is invisible to DOS.
std::optional<std::string> dosNameOfHostName(std::string_view hostName);

}  // namespace halvex::platform
