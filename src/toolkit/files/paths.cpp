#include "toolkit/files/paths.h"

#include "platform/files/drives.h"
#include "toolkit/text/strings.h"

namespace halvex {
namespace {

constexpr size_t NOWHERE = std::string_view::npos;

size_t driveLength(std::string_view path) {
    return hasDrive(path) ? 2 : 0;
}

size_t startOfFileName(std::string_view path) {
    const size_t backslash = path.rfind('\\');
    return backslash == NOWHERE ? driveLength(path) : backslash + 1;
}

bool matchesPart(std::string_view part, std::string_view mask) {
    const size_t star = mask.find('*');
    return equalsNoCase(part.substr(0, star), mask.substr(0, star));
}

}  // namespace

bool hasDrive(std::string_view path) {
    return path.size() >= 2 && path[1] == ':';
}

String resolvePath(std::string_view base, std::string_view path) {
    const String resolved = upperCase(String(base.substr(0, hasDrive(path) ? 0 : driveLength(base))) + path);
    return fileNameOf(path).empty() ? ensureTrailingBackslash(resolved) : resolved;
}

String replaceFileName(std::string_view directoryFrom, std::string_view nameFrom) {
    return driveAndDir(directoryFrom) + fileNameOf(nameFrom);
}

String ensureDot(std::string_view text) {
    return text.find('.') == NOWHERE ? String(text) + '.' : String(text);
}

String ensureTrailingBackslash(std::string_view text) {
    return text.empty() || text.ends_with('\\') ? String(text) : String(text) + '\\';
}

String driveAndDir(std::string_view path) {
    return path.substr(0, startOfFileName(path));
}

String dirOf(std::string_view path) {
    const std::string_view directory = path.substr(0, startOfFileName(path)).substr(driveLength(path));
    return directory.size() <= 1 ? "\\" : directory.substr(0, directory.size() - 1);
}

String driveOf(std::string_view path) {
    return String(hasDrive(path) ? path[0] : platform::currentDrive(), 1) + ':';
}

String fileNameOf(std::string_view path) {
    return path.substr(startOfFileName(path));
}

String nameOf(std::string_view path) {
    const std::string_view name = path.substr(startOfFileName(path));
    return name.substr(0, name.rfind('.'));
}

String extOf(std::string_view path) {
    const size_t dot = path.rfind('.');
    return dot == NOWHERE || dot < startOfFileName(path) ? "" : path.substr(dot + 1);
}

bool matchFileSpec(std::string_view path, std::string_view mask) {
    if (mask.empty() || !equalsNoCase(driveOf(path), driveOf(mask))) return false;
    if (startOfFileName(mask) != 0 && !equalsNoCase(driveAndDir(path), driveAndDir(mask))) return false;
    return matchesPart(nameOf(path), nameOf(mask)) && matchesPart(extOf(path), extOf(mask));
}

}  // namespace halvex
