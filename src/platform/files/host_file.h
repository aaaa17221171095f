// What the writers need to know about a file of the host. For this layer only.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/files/descriptor.h"

namespace halvex::platform {

// Follows links.
std::optional<struct stat> hostStatus(const std::string& path);
bool isHostLink(const std::string& path);
bool isSameInode(const struct stat& a, const struct stat& b);

// Another run may rename a file, or rename another over it, between our opening and our locking it.
bool isStillNamed(const Descriptor& file, const std::string& path);
// The same, from the status that the caller took of its open file.
bool isStillNamed(const struct stat& opened, const std::string& path);

// By its permission bits, so that it holds for root too.
bool isReadOnly(const struct stat& status);

// Nothing is there, or a regular file that is not read-only.
bool mayBeReplaced(const std::string& path);

// The path of the file itself, behind any link, once an interrupted replacement in its directory has
// been finished or undone. Whether the path is a link is taken from what this run found of it before.
std::optional<std::string> settledHostPath(std::string_view dosPath);
// For one who is about to replace the file: the path is looked at now, for a link that a sysop put in its
// place is to stay one. Says too whether a replacement that could not be settled still stands open there,
// from the look that was taken anyway; and the file's status, where finding it saw a file that is no link.
std::optional<std::string> settledHostPath(std::string_view dosPath, bool& leftOpen,
                                           std::optional<struct stat>* itsStatus = nullptr);
// For one who opens the file to read it, and so follows a link anyway.
std::optional<std::string> settledHostPathToRead(std::string_view dosPath, bool& leftOpen);

// Keeps other readers and writers away from a file that is about to be replaced, for as long as the
// result lives. None if it may not be replaced or is in use. A caller who has just looked for a replacement
// that stands open in the directory, or at the file's status, says what it found.
std::optional<Descriptor> claimForReplacement(const std::string& path,
                                              std::optional<bool> journalLeftOpen = std::nullopt,
                                              const std::optional<struct stat>& seen = std::nullopt);

// Gives a new file the permissions of the one it will replace, and its owner where that is allowed; from
// the old file's status where the caller has just seen it.
void inheritOwnership(const Descriptor& newFile, const std::string& oldPath,
                      const std::optional<struct stat>& seen = std::nullopt);

void syncHostDirectory(const std::string& directory);

}  // namespace halvex::platform
