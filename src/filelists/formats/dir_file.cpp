// PCBoard's DIR file. An entry has its size and date between the name and the description, and a
// continuation line begins with a bar:
//
//     DOOR.ZIP        12345  01-02-95  A fine door
//                                    | and more about it
#include <algorithm>

#include "filelists/formats/text_list.h"
#include "platform/files/dos_name.h"
#include "platform/screen/console.h"
#include "toolkit/files/paths.h"
#include "toolkit/text/format.h"
#include "toolkit/text/markup.h"
#include "toolkit/text/scanner.h"
#include "toolkit/text/strings.h"

namespace halvex {
namespace {

constexpr std::string_view CONTINUATION_PREFIX = DIR_CONTINUATION_PREFIX;
constexpr int LAST_SIZE_COLUMN = DIR_LAST_SIZE_COLUMN;
constexpr int DESCRIPTION_COLUMN = DIR_DESCRIPTION_COLUMN;
constexpr int NOT_FOUND_PAUSE = 1000;

struct DirEntry {
    String name;
    int32_t size = 0;
    DateTime date;
    String description;
};

// By words rather than by columns, since a size of more than eight digits pushes the rest along.
std::optional<DirEntry> parseEntry(std::string_view text) {
    if (!beginsLikeEntry(text)) return std::nullopt;
    const std::string_view name = firstWordOf(text.substr(0, LONGEST_FILE_NAME));
    // A heading such as "Total:     12 of 40" has a number where the size stands, but no file's name.
    if (!platform::hasOnlyNameCharacters(name)) return std::nullopt;
    const auto nameLength = static_cast<int>(name.size());
    DirEntry entry{upperCase(ensureDot(name)), 0, {}, {}};

    Scanner scanner(text.substr(name.size()));
    const std::string_view size = scanner.word();
    const int sizeEnd = nameLength + scanner.position();
    const bool inSizeColumn = sizeEnd > NAME_COLUMN_WIDTH && sizeEnd - std::ssize(size) < LAST_SIZE_COLUMN;
    if (size.empty() || !std::ranges::all_of(size, isDigit) || !inSizeColumn) return std::nullopt;
    if (entry.name.length() > LONGEST_FILE_NAME) return std::nullopt;
    entry.size = static_cast<int32_t>(std::min<int64_t>(leadingNumber(size), INT32_MAX));

    Scanner behindDate = scanner;
    const std::string_view date = behindDate.word();
    const bool inDateColumn = nameLength + behindDate.position() - std::ssize(date) < DESCRIPTION_COLUMN - 1;
    if (inDateColumn && !date.empty() && date.find_first_not_of("0123456789-/") == std::string_view::npos) {
        const DateTime parsed = parseDateTime(date, DATE_MM_DD_YY).dateOnly();
        if (parsed.isValid()) entry.date = parsed;
        scanner = behindDate;
    } else if (sizeEnd < LAST_SIZE_COLUMN) {
        return std::nullopt;  // a text that has a number near its start
    }
    entry.description = trimLeft(scanner.rest());
    return entry;
}

void addLine(DescList& list, std::string_view stored) {
    const String text(stored);
    const size_t start = text.view().find_first_not_of(' ');
    if (start != std::string_view::npos && text.view()[start] == '|') {
        // The text stands behind the bar and the blanks that the writer puts there, as it stands: blanks
        // beyond those are its own.
        const std::string_view behindBar = text.view().substr(start + 1);
        const size_t written = 1 + static_cast<size_t>(continuationIndent() - NAME_COLUMN_WIDTH);
        const size_t blanks = std::min(behindBar.find_first_not_of(' '), behindBar.size());
        const String more(behindBar.substr(std::min(written, blanks)));
        list.insertContinuation(nullptr,
                                more.empty() ? repeatChar(' ', NAME_COLUMN_WIDTH) : continuationText(more));
        return;
    }

    const auto entry = parseEntry(text);
    DescLine* line =
        list.insertLine(nullptr, entry ? formatString("%-13s%s", entry->name, entry->description) : text);
    if (line && entry) {
        line->size = entry->size;
        line->dateTime = entry->date;
    } else if (line && line->isEntry()) {
        line->makeComment();
    } else if (line && line->isContinuation()) {
        line->set(LINE_HEADING);  // only a bar continues a description
    }
}

String textOf(const DescLine& line) {
    // A line of blanks is written as the reader keeps it, without the counter's columns.
    if (line.isContinuation()) {
        const String text = line.text();
        if (trimLeft(text).empty()) return {CONTINUATION_PREFIX};
        const int counterColumns = continuationIndent() - NAME_COLUMN_WIDTH;
        return String(CONTINUATION_PREFIX) + repeatChar(' ', counterColumns) + textBehindIndent(text);
    }
    // A line that is no entry, such as one of a header, would come back as one, with its columns made anew;
    // a blank in front keeps it as it is.
    if (!line.hasNameColumn()) return parseEntry(line.text()) ? String(" ") + line.text() : line.text();
    // The reader takes the description from its first word on, wherever it stands.
    return formatString("%-12s %8ld  %8s  %s", line.name, line.size,
                        formatDateColumn(line.dateTime, DATE_MM_DD_YY), trimLeft(line.description()));
}

}  // namespace

Load readDirFile(DescList& list, ReadingWindow& window) {
    const auto whenAbsent = [&window] {
        window.open();
        if (!window.isOpen()) return;
        window.say("Reading DIR file    \xB0\xB0\xB0\xB0" COLOURED("no file found") "\xB0\xB0\xB0");
        platform::delay(NOT_FOUND_PAUSE);
    };
    return readTextList(list, window, {"Reading DIR file", whenAbsent, [&list](std::string_view line) {
                                           addLine(list, line);
                                       }});
}

bool writeDirFile(const WrittenLines& lines, std::string_view path) {
    return writeTextList(lines, path, {textOf});
}

}  // namespace halvex
