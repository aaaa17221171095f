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

// The line itself, or if it is too long, its first piece and continuation lines with the rest. Reader and
// writer cut alike, so that a line that was too long reads as what will be written for it.
template <class Take>
void forEachFileLine(std::string_view text, const TextLayout& layout, Take take) {
    const auto longest = static_cast<size_t>(longestTextLine());
    const std::string_view prefix = layout.continuationPrefix;
    const size_t from = text.starts_with(prefix) ? prefix.size()
                        : beginsLikeEntry(text) ? std::max(layout.descriptionColumn, firstWordOf(text).size())
                                                : 0;
    const size_t continuationRoom = longest > prefix.size() ? longest - prefix.size() : 1;
    take(takePiece(text, longest, from, continuationRoom));
    while (!text.empty()) take(String(prefix) + takePiece(text, continuationRoom));
}

void appendLine(std::string& file, std::string_view text, const TextLayout& layout) {
    forEachFileLine(text, layout, [&file](std::string_view line) {
        const size_t start = file.size();
        file.append(line);
        // Text from the database can hold these; here they would end the line or the whole list.
        std::replace_if(
            file.begin() + static_cast<std::ptrdiff_t>(start), file.end(),
            [](char c) { return c == '\n' || c == '\x1A'; }, ' ');
        file.append(platform::LINE_END);
    });
}

}  // namespace

int longestTextLine() {
    return std::clamp(lineLengthLimit - 1, 1, MAX_LINE_READ);
}

String asListText(std::string_view line) {
    return plainText(line);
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
        forEachFileLine(asListText(reader.readLine(SIZE_MAX)), format.layout, format.addLine);
        window.advance(reader.position(), reader.size());
    }
    return Load::DONE;
}

bool writeTextList(const WrittenLines& lines, std::string_view path, const TextListWriter& format) {
    std::string file;
    for (const DescLine* line : lines) appendLine(file, format.textOf(*line), format.layout);
    return writeOrReport(path, file, KEPT_LIST);
}

}  // namespace halvex
