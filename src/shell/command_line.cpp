#include "shell/command_line.h"

#include "areas/settings/program_config.h"
#include "toolkit/text/scanner.h"

namespace halvex {
namespace {

struct Switch {
    std::string_view text;
    BatchFlag flag;
};
constexpr Switch SWITCHES[] = {
    {"K", BATCH_KILL_MISSING}, {"O", BATCH_ADD_ORPHANS}, {"U", BATCH_UPDATE_HEADERS}, {"S", BATCH_SORT},
    {"?", BATCH_HELP},         {"L:", BATCH_LISTINGS},   {"H:", BATCH_AUTOHURL},
};

void parseToken(std::string_view token, CommandLine& commandLine) {
    const auto has = [token](std::string_view pattern) { return findNoCase(token, pattern) != 0; };
    for (const Switch& known : SWITCHES) commandLine.batchFlags |= has(known.text) ? known.flag : 0;
    if (has("A") && !has("VGA")) commandLine.batchFlags |= BATCH_ADJUST;
    if (has("VGA")) commandLine.tallScreen = true;
    if (has("M") || has("C")) commandLine.monochrome = !has("C");

    const std::string_view digits = substrStatic(token, 2);
    const int64_t number = leadingNumber(digits.substr(0, digits.find_first_of(" -")));
    if (has("L:") && number >= 1 && number <= LISTING_COUNT) commandLine.listingMask |= 1U << (number - 1);
    if (has("H:")) commandLine.autoHurlArea = number;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    std::string text;
    // The letters of such as --version would otherwise start work on every list.
    for (size_t i = 1; i < arguments.size(); ++i)
        text += arguments[i].starts_with("--") ? "/?/" : arguments[i];
    text += '/';

    CommandLine commandLine;
    for (size_t start = 0, end = 0; (end = text.find('/', start)) != std::string::npos; start = end + 1) {
        parseToken(std::string_view(text).substr(start, end - start), commandLine);
    }
    return commandLine;
}

}  // namespace halvex
