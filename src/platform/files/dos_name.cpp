/*
 * Splits a name at its first dot, checks both parts against one table of permitted bytes, and
 * gives accepted host names a single upper-case spelling.
 */
#include "platform/files/dos_name.h"

#include <algorithm>
#include <array>

#include "platform/cp437.h"

namespace halvex::platform {
namespace {

constexpr size_t MAX_BASE_LENGTH = 8;
constexpr size_t MAX_EXTENSION_LENGTH = 3;

// Control characters, the space and the listed punctuation are refused; bytes from 128 up pass.
// The dot is refused too, so "A.B.C" fails on its extension "B.C".
constexpr auto ALLOWED = [] {
    std::array<bool, 256> allowed{};
    std::fill(allowed.begin() + ' ' + 1, allowed.end(), true);
    for (const char c : std::string_view("\"*+,./:;<=>?[\\]|\x7F"))
        allowed[static_cast<unsigned char>(c)] = false;
    return allowed;
}();

bool allAllowed(std::string_view part) {
    return std::ranges::all_of(part, [](unsigned char c) { return ALLOWED[c]; });
}

}  // namespace

bool isValidDosName(std::string_view name) {
    const std::string_view base = name.substr(0, name.find('.'));
    // Without a dot the base is the whole name, and the cap keeps substr from throwing.
    const std::string_view extension = name.substr(std::min(name.size(), base.size() + 1));
    return !base.empty() && base.size() <= MAX_BASE_LENGTH && extension.size() <= MAX_EXTENSION_LENGTH &&
           allAllowed(base) && allAllowed(extension);
}

bool hasOnlyNameCharacters(std::string_view name) {
    const size_t dot = std::min(name.find('.'), name.size());
    return allAllowed(name.substr(0, dot)) && allAllowed(name.substr(std::min(dot + 1, name.size())));
}

std::string canonicalName(std::string_view name) {
    if (name.ends_with('.')) name.remove_suffix(1);
    return upperCaseName(name);
}

std::optional<std::string> dosNameOfHostName(std::string_view hostName) {
    const auto name = fromUtf8(hostName);
    // "README." passes the check, but its canonical name loses the dot and would no longer spell
    // the host's file.
    if (!name || !isValidDosName(*name) || name->ends_with('.')) return std::nullopt;
    return upperCaseName(*name);
}

}  // namespace halvex::platform
