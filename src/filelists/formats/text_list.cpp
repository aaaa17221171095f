#include "filelists/formats/text_list.h"

#include <algorithm>

#include "platform/files/files.h"
#include "toolkit/files/directories.h"
#include "toolkit/files/paths.h"
#include "toolkit/text/strings.h"
#include "toolkit/widgets/dialogs.h"

namespace halvex {
namespace {

constexpr int TAB_WIDTH = 8;
constexpr size_t LONGEST_LINE = MAX_LINE_READ;
constexpr size_t WIDEST_PREFIX = 33;

// Not at a blank of the indent, which would leave a line of nothing.
std::string_view takeLine(std::string_view& text, size_t room) {
    const size_t indent = std::min(text.find_first_not_of(' '), room);
    return takePiece(text, room, std::max(room / 2, indent) + 1);
}

// The second half of too long a line must not pass for the entry of a missing file.
void addInPieces(DescList& list, std::string_view line, const TextListReader& format) {
    format.addLine(takeLine(line, static_cast<size_t>(format.longestLine)));
    while (!line.empty()) {
        const String text = continuationText(asListText(takeLine(line, LONGEST_LINE - WIDEST_PREFIX)));
        if (!list.insertContinuation(nullptr, text)) return;
    }
}

void appendLine(std::string& file, std::string_view line, std::string_view continuationPrefix) {
    std::string_view prefix;
    do {
        const size_t start = file.size();
        file.append(prefix).append(takeLine(line, LONGEST_LINE - prefix.size()));
        // Text from the database can hold these; here they would end the line or the whole list.
        std::replace_if(
            file.begin() + static_cast<std::ptrdiff_t>(start), file.end(),
            [](char c) { return c == '\n' || c == '\x1A'; }, ' ');
        file.append(platform::LINE_END);
        prefix = continuationPrefix;
    } while (!line.empty());
}

}  // namespace

String asListText(std::string_view line) {
    constexpr std::string_view ZERO("\0", 1);
    if (line.find('\0') == std::string_view::npos) return expandTabs(line, TAB_WIDTH);
    return expandTabs(replacedAll(line.substr(0, line.find_last_not_of('\0') + 1), ZERO, " "), TAB_WIDTH);
}

Load readTextList(DescList& list, ReadingWindow& window, const TextListReader& format) {
    if (fileNameOf(list.listFilePath).empty()) {
        showMessage("Cannot find FILES.BBS or DIR");
        return Load::NOT_THERE;
    }
    if (!directoryExists(list.listFilePath)) {
        showNoSuchPath(driveAndDir(list.listFilePath));
        return Load::NOT_THERE;
    }
    const platform::FileContents file = platform::readFile(list.listFilePath);
    if (file.status == platform::FileStatus::UNREADABLE) {
        reportCannotOpen(list.listFilePath);
        return Load::FAILED;
    }
    if (!file) {
        format.whenAbsent();
        return Load::DONE;
    }

    window.open();
    window.startBar(format.label);
    for (platform::TextReader reader(file.bytes); !reader.exhausted() && !list.storageFailed;) {
        addInPieces(list, reader.readLine(SIZE_MAX), format);
        window.advance(reader.position(), reader.size());
    }
    return Load::DONE;
}

bool writeTextList(const WrittenLines& lines, std::string_view path, const TextListWriter& format) {
    std::string file;
    for (const DescLine* line : lines) appendLine(file, format.textOf(*line), format.continuationPrefix);
    return writeOrReport(path, file);
}

}  // namespace halvex
