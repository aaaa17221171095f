// FILES.BBS: the lines as they are. A continuation line begins with 32 blanks, or for ProBoard with "+".
#include <algorithm>

#include "areas/settings/program_config.h"
#include "filelists/formats/list_file.h"
#include "filelists/formats/text_list.h"
#include "toolkit/text/strings.h"
#include "toolkit/widgets/dialogs.h"

namespace halvex {
namespace {

constexpr std::string_view INDENT = FILES_BBS_INDENT;

std::string_view continuationPrefix() {
    return programConfig.isProBoard() ? PROBOARD_MARK : INDENT;
}

void addText(DescList& list, std::string_view text) {
    DescLine* line = list.insertLine(nullptr, text);
    if (line && line->isContinuation()) line->set(LINE_CONTINUATION);
}

// Every line is read as it stands. A continuation line's text stands behind the indent of memory: from its
// first word on, or in ProBoard's from the "+" on, with the blanks that follow that.
void addLine(DescList& list, std::string_view line) {
    const std::string_view trimmed = withoutLeading(line);
    if (programConfig.isProBoard() && trimmed.starts_with(PROBOARD_MARK)) {
        addText(list, continuationText(trimmed.substr(PROBOARD_MARK.size())));
    } else if (blankInNameColumns(line)) {
        addText(list, continuationText(trimmed));
    } else {
        addText(list, line);
    }
}

}  // namespace

Load readFilesBbs(DescList& list, ReadingWindow& window) {
    return readTextList(list, window,
                        {"Reading FILES/DIR",
                         [&list] {
                             // A list that is not there yet is an empty one, which a run without the sysop
                             // need not tell of.
                             if (programConfig.batchFlags == 0)
                                 showMessage("Cannot find FILES.BBS or DIR: %s", list.listFilePath);
                         },
                         [&list](std::string_view line) { addLine(list, line); }});
}

bool writeFilesBbs(const WrittenLines& lines, std::string_view path) {
    const std::string_view prefix = continuationPrefix();
    const auto textOf = [prefix](const DescLine& line) {
        return line.isContinuation() ? String(prefix) + textBehindIndent(line.text()) : line.text();
    };
    return writeTextList(lines, path, {textOf});
}

}  // namespace halvex
