#include "platform/files/drives.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "platform/cp437.h"
#include "platform/files/dos_name.h"
#include "platform/files/files.h"
#include "platform/files/host_directory.h"
#include "platform/files/host_path.h"
#include "platform/machine.h"

namespace halvex::platform {
namespace {

namespace fs = std::filesystem;

constexpr size_t MAX_DIRECTORY_LENGTH = 79;
constexpr std::string_view DRIVE_VARIABLE = "HALVEX_DRIVE_";

using Names = std::vector<std::string>;

struct Drive {
    std::string root;  // empty while unmapped
    Names current;
};

struct Location {
    char letter;
    Names names;
};

std::array<Drive, 26> drives;
char selected = 'C';

Drive& driveOf(char letter) {
    return drives.at(static_cast<size_t>(letter - 'A'));
}

std::optional<char> mappedLetter(char letter) {
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z' || driveOf(letter).root.empty()) return std::nullopt;
    return letter;
}

// Takes the drive off the front of a path.
std::optional<char> takeDrive(std::string_view& path) {
    if (path.size() < 2 || path[1] != ':') return mappedLetter(selected);
    const char letter = path[0];
    path.remove_prefix(2);
    return mappedLetter(letter);
}

std::optional<Location> locate(std::string_view path) {
    const auto letter = takeDrive(path);
    if (!letter) return std::nullopt;
    Location location{*letter, path.starts_with('\\') ? Names{} : driveOf(*letter).current};
    while (!path.empty()) {
        const std::string_view name = path.substr(0, path.find('\\'));
        path.remove_prefix(std::min(path.size(), name.size() + 1));
        if (name.empty() || name == ".") continue;
        if (name == ".." && !location.names.empty()) {
            location.names.pop_back();
        } else if (isValidDosName(name)) {
            location.names.push_back(canonicalName(name));
        } else {
            return std::nullopt;
        }
    }
    return location;
}

std::string spell(const Location& directory) {
    std::string path{directory.letter, ':', '\\'};
    for (const std::string& name : directory.names) path += name + '\\';
    return path;
}

std::string realPathOf(const std::string& path) {
    std::error_code error;
    const fs::path real = fs::canonical(path, error);
    return error ? fs::absolute(path, error) : real;
}

std::optional<Location> locateInDrive(char letter, const std::string& realDirectory) {
    if (!mappedLetter(letter)) return std::nullopt;
    Location location{letter, {}};
    for (const fs::path& part : fs::path(realDirectory).lexically_relative(driveOf(letter).root)) {
        if (part == ".") continue;
        const auto name = dosNameOfHostName(part.native());
        if (!name) return std::nullopt;
        location.names.push_back(*name);
    }
    // A twin in another case may own the name.
    const std::string path = spell(location);
    if (path.size() > MAX_DIRECTORY_LENGTH || hostPath(path) != realDirectory) return std::nullopt;
    return location;
}

// Where drives lie inside one another, the innermost is meant.
std::optional<Location> locateHostDirectory(const std::string& directory) {
    const std::string real = realPathOf(directory);
    std::optional<Location> best;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        auto location = locateInDrive(letter, real);
        if (location && (!best || location->names.size() < best->names.size())) best = std::move(location);
    }
    return best;
}

// What is wrong with the directory that a variable gives a drive, or nothing.
std::string_view faultOfRoot(const std::string& root) {
    std::error_code error;
    const fs::file_status status = fs::status(root, error);
    if (!fs::exists(status)) return "which does not exist";
    if (!fs::is_directory(status)) return "which is not a directory";
    if (fs::directory_iterator(root, error) == fs::directory_iterator() && !error) return "which is empty";
    return "";
}

// A variable that the sysop misspelt or left empty would otherwise leave its drive unmapped without a word.
std::vector<std::string> checkDriveVariables(bool anyMapped) {
    std::vector<std::string> warnings;
    bool anyVariable = false;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view variable = *entry;
        if (!variable.starts_with(DRIVE_VARIABLE)) continue;
        anyVariable = true;
        const std::string_view name = variable.substr(0, variable.find('='));
        const std::string_view letter = name.substr(DRIVE_VARIABLE.size());
        if (letter.size() != 1 || letter[0] < 'A' || letter[0] > 'Z') {
            warnings.push_back(std::string(name) + " names no drive: the drives are " +
                               std::string(DRIVE_VARIABLE) + "A to " + std::string(DRIVE_VARIABLE) + "Z.");
        } else if (name.size() + 1 == variable.size()) {
            warnings.push_back(std::string(name) + " is empty, and maps no drive.");
        }
    }
    if (anyVariable && !anyMapped)
        warnings.push_back("C: is the current directory, " + driveOf('C').root + ".");
    return warnings;
}

std::vector<std::string> warnings;
bool noDriveMapped = false;
uint64_t mappings = 0;

// What finding a path found, for the rest of the run, by the DOS path spelled out: a name's spelling on the
// host changes only when a file is made, removed or renamed, and this run forgets what it knew of a
// directory where it does one of those. Only what was there is kept, since anyone may make a name that was
// not; and no status but whether the name is a link, since the board and other runs replace files at will.
struct KnownPath {
    std::string host;
    bool isLink = false;
};
std::unordered_map<std::string, KnownPath> knownPaths;
uint64_t forgettings = 0;

void remember(const Location& location, size_t names, const std::string& host, const struct stat& status) {
    Location known{location.letter, {location.names.begin(), location.names.begin() + names}};
    knownPaths.insert_or_assign(spell(known), KnownPath{host, S_ISLNK(status.st_mode)});
}

// The path of a name in a directory that is known, and what stands there where it is spelled in upper case.
std::string hostPathOfName(const std::string& directory, const std::string& name,
                           std::optional<struct stat>& seen) {
    std::string upperCase = hostPathJoin(directory, toUtf8(name));
    struct stat status {};
    if (lstat(upperCase.c_str(), &status) != 0) return hostPathIn(directory, name, true);
    seen = status;
    return upperCase;
}

}  // namespace

std::string driveNote(std::string_view path) {
    std::string_view rest = path;
    const char letter =
        rest.size() >= 2 && rest[1] == ':' ? static_cast<char>(std::toupper(rest[0])) : selected;
    const std::string variable = std::string(DRIVE_VARIABLE) + letter;
    if (!takeDrive(rest))
        return std::string{letter} + ": is no drive: " + variable + " gives it no directory";
    const std::string& root = driveOf(letter).root;
    if (noDriveMapped && letter == 'C')
        return "C: is the current directory, " + root + ", as no " + std::string(DRIVE_VARIABLE) +
               " variable maps a drive";
    const std::string_view fault = faultOfRoot(root);
    if (fault.empty()) return "";
    return std::string{letter} + ": is " + root + " (" + variable + "), " + std::string(fault);
}

const std::vector<std::string>& driveWarnings() {
    return warnings;
}

uint64_t driveMappings() {
    return mappings;
}

void mapDrivesFromEnvironment() {
    ++mappings;
    drives = {};
    knownPaths.clear();
    ++forgettings;
    bool anyMapped = false;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::string root = environmentValue((std::string(DRIVE_VARIABLE) + letter).c_str());
        if (root.empty()) continue;
        driveOf(letter).root = realPathOf(root);
        anyMapped = true;
    }
    if (!anyMapped) driveOf('C').root = realPathOf(".");
    noDriveMapped = !anyMapped;
    warnings = checkDriveVariables(anyMapped);

    const Location start = locateHostDirectory(".").value_or(Location{'C', {}});
    selected = start.letter;
    driveOf(selected).current = start.names;
}

char currentDrive() {
    return selected;
}

bool selectDrive(char letter) {
    const auto mapped = mappedLetter(letter);
    if (mapped) selected = *mapped;
    return mapped.has_value();
}

std::string currentDirectory() {
    return spell({selected, driveOf(selected).current});
}

bool changeDirectory(std::string_view path) {
    const auto location = locate(path);
    if (!location || !isDirectory(path)) return false;
    driveOf(location->letter).current = location->names;
    return true;
}

bool isOnMappedDrive(std::string_view path) {
    return takeDrive(path).has_value();
}

std::string absolutePath(std::string_view path) {
    std::string_view rest = path;
    const auto letter = takeDrive(rest);
    if (!letter) return std::string(path);
    if (!rest.starts_with('\\')) return spell({*letter, driveOf(*letter).current}).append(rest);
    return rest.size() < path.size() ? std::string(path) : std::string{*letter, ':'}.append(rest);
}

namespace {

// From what this run found before: the path itself, or else its directory. None where neither is known, or
// the path is to be looked at now and has gone.
std::optional<FoundPath> findKnownPath(const Location& location, bool lookNow) {
    if (const auto known = knownPaths.find(spell(location)); known != knownPaths.end()) {
        if (!lookNow) return FoundPath{known->second.host, std::nullopt, known->second.isLink};
        struct stat status {};
        if (lstat(known->second.host.c_str(), &status) == 0) {
            known->second.isLink = S_ISLNK(status.st_mode);
            return FoundPath{known->second.host, status, known->second.isLink};
        }
        forgetHostPathsIn(known->second.host);
    }
    const Names& names = location.names;
    if (names.empty()) return std::nullopt;
    const Location directory{location.letter, {names.begin(), names.end() - 1}};
    const auto known = knownPaths.find(spell(directory));
    if (known == knownPaths.end()) return std::nullopt;
    FoundPath found;
    found.host = hostPathOfName(known->second.host, names.back(), found.seen);
    if (found.seen) {
        remember(location, names.size(), found.host, *found.seen);
        found.isLink = S_ISLNK(found.seen->st_mode);
    }
    return found;
}

}  // namespace

std::optional<FoundPath> findHostPath(std::string_view dosPath, bool lookNow) {
    const auto location = locate(dosPath);
    if (!location) return std::nullopt;
    if (auto known = findKnownPath(*location, lookNow)) return known;
    const Names& names = location->names;
    const std::string& root = driveOf(location->letter).root;
    // Where the whole path stands in upper case, as on most boards, one look tells what a look at each of
    // its directories in turn would; and a file not yet made most often lies in such a directory.
    FoundPath found;
    size_t start = 0;
    std::string path = root;
    for (size_t known = names.size(); known > 0 && known + 2 > names.size(); --known) {
        std::string upperCase = root;
        for (size_t name = 0; name < known; ++name) upperCase = hostPathJoin(upperCase, toUtf8(names[name]));
        struct stat status {};
        if (lstat(upperCase.c_str(), &status) == 0) {
            if (known == names.size()) found.seen = status;
            remember(*location, known, upperCase, status);
            start = known;
            path = std::move(upperCase);
            break;
        }
    }
    for (size_t name = start; name < names.size(); ++name)
        path = hostPathIn(path, names[name], name == start && name + 1 == names.size());
    found.host = std::move(path);
    if (found.seen) found.isLink = S_ISLNK(found.seen->st_mode);
    return found;
}

std::optional<std::string> hostPath(std::string_view dosPath, std::optional<struct stat>& seen) {
    auto found = findHostPath(dosPath);
    seen = found ? found->seen : std::nullopt;
    if (!found) return std::nullopt;
    return std::move(found->host);
}

void forgetHostPathsIn(const std::string& hostDirectory) {
    ++forgettings;
    std::erase_if(knownPaths, [&hostDirectory](const auto& known) {
        const std::string& host = known.second.host;
        return host.starts_with(hostDirectory) &&
               (host.size() == hostDirectory.size() || host[hostDirectory.size()] == '/');
    });
}

bool forgetHostPath(std::string_view dosPath) {
    const auto location = locate(dosPath);
    if (!location) return false;
    const std::string path = spell(*location);
    if (!knownPaths.contains(path)) {
        // Found through its directory, which must be gone for the memory to be wrong.
        if (location->names.empty()) return false;
        const Location directory{location->letter, {location->names.begin(), location->names.end() - 1}};
        const auto known = knownPaths.find(spell(directory));
        struct stat status {};
        if (known == knownPaths.end() ||
            (stat(known->second.host.c_str(), &status) == 0 && S_ISDIR(status.st_mode)))
            return false;
    }
    // The directories on the way too: one of them may be what has gone.
    std::erase_if(knownPaths, [&path](const auto& known) {
        return path.starts_with(known.first) || known.first.starts_with(path);
    });
    ++forgettings;
    return true;
}

uint64_t hostPathForgettings() {
    return forgettings;
}

std::optional<std::string> realHostDirectory(const std::string& directory) {
    static std::unordered_map<std::string, std::string> known;
    static uint64_t knownSince = 0;
    if (knownSince != forgettings) {
        known.clear();
        knownSince = forgettings;
    }
    if (const auto found = known.find(directory); found != known.end()) return found->second;
    std::error_code missing;
    std::string real = fs::canonical(directory, missing);
    if (missing) return std::nullopt;
    return known[directory] = std::move(real);
}

std::optional<std::string> hostPath(std::string_view dosPath) {
    std::optional<struct stat> seen;
    return hostPath(dosPath, seen);
}

std::string giveDosPath(const std::string& hostDirectory) {
    if (const auto location = locateHostDirectory(hostDirectory)) return spell(*location);
    for (char letter = 'Z'; letter >= 'A'; --letter) {
        if (mappedLetter(letter)) continue;
        driveOf(letter).root = realPathOf(hostDirectory);
        return spell({letter, {}});
    }
    return currentDirectory();
}

std::string hostParentOf(const std::string& path) {
    return path.substr(0, std::max<size_t>(path.rfind('/'), 1));
}

std::string hostNameOf(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

}  // namespace halvex::platform
