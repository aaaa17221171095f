#include "shell/command_line.h"

#include <algorithm>
#include <cctype>

#include "areas/settings/program_config.h"

namespace halvex {
namespace {

struct Letter {
    char letter;
    BatchFlag flag;
};
constexpr Letter LETTERS[] = {
    {'A', BATCH_ADJUST},         {'K', BATCH_KILL_MISSING}, {'O', BATCH_ADD_ORPHANS},
    {'U', BATCH_UPDATE_HEADERS}, {'S', BATCH_SORT},         {'?', BATCH_HELP},
};

constexpr std::string_view TALL_SCREEN = "VGA";
// More digits than any number that means something here, so that a long row of them cannot overflow.
constexpr size_t MOST_DIGITS = 6;

char upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

bool startsWithNoCase(std::string_view text, std::string_view start) {
    return text.size() >= start.size() &&
           std::ranges::equal(text.substr(0, start.size()), start, {}, upper, upper);
}

// The number that follows "L:" or "H:", or none when no digit does.
std::optional<int64_t> takeNumber(std::string_view token, size_t& at) {
    const size_t first = at;
    while (at < token.size() && token[at] == '0') ++at;
    // Leading zeros add nothing to the number, so they do not count towards its length.
    const size_t start = at;
    while (at < token.size() && std::isdigit(static_cast<unsigned char>(token[at]))) ++at;
    if (at == first) return std::nullopt;
    int64_t number = 0;
    for (const char digit : token.substr(start, std::min(at - start, MOST_DIGITS)))
        number = number * 10 + (digit - '0');
    return at - start > MOST_DIGITS ? INT32_MAX : number;
}

enum class Fault { NONE, NO_SWITCH, NO_LISTING };

Fault parseToken(std::string_view token, CommandLine& commandLine) {
    for (size_t at = 0; at < token.size();) {
        const char c = upper(token[at]);
        if (c == ' ') {
            ++at;
        } else if (startsWithNoCase(token.substr(at), TALL_SCREEN)) {
            commandLine.tallScreen = true;
            at += TALL_SCREEN.size();
        } else if (c == 'M' || c == 'C') {
            commandLine.monochrome = c == 'M' && commandLine.monochrome.value_or(true);
            ++at;
        } else if (const Letter* known = std::ranges::find(LETTERS, c, &Letter::letter);
                   known != std::end(LETTERS)) {
            commandLine.batchFlags |= known->flag;
            ++at;
        } else if ((c == 'L' || c == 'H') && at + 1 < token.size() && token[at + 1] == ':') {
            at += 2;
            const std::optional<int64_t> number = takeNumber(token, at);
            if (c == 'H') {
                if (!number) return Fault::NO_SWITCH;
                commandLine.batchFlags |= BATCH_AUTOHURL;
                commandLine.autoHurlArea = *number;
            } else if (!number || *number < 1 || *number > LISTING_COUNT) {
                return Fault::NO_LISTING;
            } else {
                commandLine.batchFlags |= BATCH_LISTINGS;
                commandLine.listingMask |= 1U << (*number - 1);
            }
        } else {
            return Fault::NO_SWITCH;
        }
    }
    return Fault::NONE;
}

// A word without a slash in front is refused even where its letters are switches: "ok" is no order to add
// orphans and kill missing files.
// So is an argument of slashes alone, which asks for nothing.
void parseArgument(std::string_view argument, CommandLine& commandLine) {
    if (argument.empty()) return;
    const bool slashesAlone = argument.find_first_not_of('/') == std::string_view::npos;
    for (size_t start = 0; start <= argument.size();) {
        const size_t end = std::min(argument.find('/', start), argument.size());
        const Fault fault = slashesAlone || (start == 0 && end != 0)
                                ? Fault::NO_SWITCH
                                : parseToken(argument.substr(start, end - start), commandLine);
        if (fault != Fault::NONE) {
            const std::string named = '"' + std::string(argument) + '"';
            if (commandLine.refusal.empty()) {
                commandLine.refusal = fault == Fault::NO_LISTING
                                          ? named + " names no listing: they are numbered 1 to 10."
                                          : named + " is not a switch of Halvex.";
            }
            return;
        }
        start = end + 1;
    }
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine commandLine;
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            commandLine.batchFlags |= BATCH_HELP;
        } else if (argument == "--version") {
            commandLine.versionOnly = true;
        } else {
            parseArgument(argument, commandLine);
        }
    }
    return commandLine;
}

}  // namespace halvex
