#include "platform/program_search.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <vector>

#include "platform/cp437.h"
#include "platform/files/host_path.h"
#include "platform/machine.h"

namespace halvex::platform {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view DOS_EXTENSIONS[] = {".EXE", ".COM", ".BAT"};

bool isProgram(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::vector<std::string> pathDirectories() {
    std::vector<std::string> directories;
    std::istringstream path(environmentValue("PATH"));
    for (std::string directory; std::getline(path, directory, ':');) directories.push_back(directory);
    return directories;
}

std::optional<std::string> findInDirectory(const std::string& directory, std::string_view name) {
    const std::string prefix = directory + '/';
    for (const std::string& spelling : {std::string(name), lowerCaseName(name)}) {
        if (isProgram(prefix + spelling)) return prefix + spelling;
    }
    const std::string wanted = upperCaseName(name);
    std::error_code error;
    for (fs::directory_iterator entry(directory, error), end; !error && entry != end;
         entry.increment(error)) {
        const fs::path& path = entry->path();
        if (upperCaseName(path.filename().native()) == wanted && isProgram(path)) return path;
    }
    return std::nullopt;
}

// What PATH gave for each bare name. Add Orphans asks for the extractor of every orphan, and searching
// PATH, which lists directories where the spelling differs, would cost more than all the rest of its work.
struct FoundOnPath {
    std::string path;  // the PATH that the answers are for
    std::map<std::string, std::optional<std::string>, std::less<>> programs;
};
FoundOnPath foundOnPath;

std::optional<std::string> searchPath(std::string_view name) {
    if (const std::string path = environmentValue("PATH"); path != foundOnPath.path) foundOnPath = {path, {}};
    const auto known = foundOnPath.programs.find(name);
    // A program that has gone since is looked for again; one that has come is seen by the next run.
    if (known != foundOnPath.programs.end() && (!known->second || isProgram(*known->second)))
        return known->second;

    std::optional<std::string> found;
    for (const std::string& directory : pathDirectories()) {
        if (!directory.starts_with('/')) continue;  // "." and "" are the current directory by another name
        if ((found = findInDirectory(directory, name))) break;
    }
    foundOnPath.programs.insert_or_assign(std::string(name), found);
    return found;
}

std::optional<std::string> findAsNamed(std::string_view name) {
    if (name.starts_with('/')) {
        const std::string path(name);
        return isProgram(path) ? std::optional(path) : std::nullopt;
    }
    if (name.find_first_of("\\:") != std::string_view::npos) {
        const auto path = hostPath(name);
        return path && isProgram(*path) ? path : std::nullopt;
    }
    if (name.find('/') != std::string_view::npos) return std::nullopt;
    return searchPath(name);
}

}  // namespace

std::optional<std::string> findProgram(std::string_view name) {
    if (auto found = findAsNamed(name)) return found;
    for (const std::string_view extension : DOS_EXTENSIONS) {
        if (upperCaseName(name).ends_with(extension)) {
            return findAsNamed(name.substr(0, name.size() - extension.size()));
        }
    }
    return std::nullopt;
}

void forgetProgramsFound() {
    foundOnPath = {};
}

std::string hostDirectoryOfProgram(std::string_view argument0) {
    if (const size_t slash = argument0.rfind('/'); slash != std::string_view::npos) {
        return std::string(argument0.substr(0, slash + 1));
    }
    for (const std::string& entry : pathDirectories()) {
        std::string directory = entry.empty() ? "." : entry;
        if (isProgram(fs::path(directory) / argument0)) return directory;
    }
    return ".";
}

}  // namespace halvex::platform
