/*
 * Feeds a text list line by line to the callbacks of a TextListReader, and joins the lines to be
 * written into the bytes of a file. Reading takes the whole file into memory before it is split.
 * Nothing is written to disk here: textListBytes hands its bytes to the caller.
 */
#include "filelists/formats/text_list.h"

#include <algorithm>

#include "areas/settings/program_config.h"
#include "platform/files/files.h"
#include "toolkit/files/directories.h"
#include "toolkit/files/paths.h"
#include "toolkit/text/strings.h"
#include "toolkit/widgets/dialogs.h"

namespace halvex {
namespace {

// The lines were cut to fit when the list was shaped for writing.
void appendLine(std::string& file, std::string_view line) {
    // Only what is appended from here on is cleaned, so the ends of the earlier lines survive.
    const size_t start = file.size();
    file.append(line);
    // Text from the database can hold these; here they would end the line or the whole list.
    std::replace_if(
        file.begin() + static_cast<std::ptrdiff_t>(start), file.end(),
        [](char c) { return c == '\n' || c == '\r' || c == '\x1A'; }, ' ');
    file.append(platform::LINE_END);
}

}  // namespace

int longestTextLine() {
    const int limit = std::max(lineLengthLimit, leastMaxLineLength(programConfig));
    // A limit of 80 gives 79, and a limit of 0 or 1 still gives one character.
    return std::clamp(limit - 1, 1, MAX_LINE_READ);
}

Load readTextList(DescList& list, ReadingWindow& window, const TextListReader& format) {
    if (fileNameOf(list.listFilePath).empty()) {
        showMessage("Cannot find FILES.BBS or DIR of %s", list.areaPath);
        return Load::NOT_THERE;
    }
    if (!directoryExists(list.listFilePath)) {
        showNoSuchPath(driveAndDir(list.listFilePath));
        return Load::NOT_THERE;
    }
    const platform::FileContents file = platform::readFile(list.listFilePath);
    if (file.status == platform::FileStatus::UNREADABLE) {
        reportCannotOpen(list.listFilePath, file.error);
        return Load::FAILED;
    }
    // Noted before the test for absence, so that a list file that was not there is in filesRead
    // too.
    list.filesRead.push_back(fileAsRead(list.listFilePath, file.version, file.bytes));
    if (!file) {
        format.whenAbsent();
        return Load::DONE;
    }

    window.open();
    window.startBar(format.label);
    // A full heap ends the loop early and the result is still DONE; storageFailed is what marks
    // such a list as incomplete.
    for (platform::TextReader reader(file.bytes); !reader.exhausted() && !list.storageFailed;) {
        format.addLine(plainText(reader.readLine(SIZE_MAX)));
        window.advance(reader.position(), reader.size());
    }
    return Load::DONE;
}

std::string textListBytes(const WrittenLines& lines, const TextListWriter& format) {
    std::string file;
    for (const DescLine* line : lines) appendLine(file, format.textOf(*line));
    return file;
}

}  // namespace halvex
