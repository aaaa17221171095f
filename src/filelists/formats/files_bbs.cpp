// FILES.BBS: the lines as they are. A continuation line begins with 32 blanks, or for ProBoard with "+".
#include <algorithm>

#include "areas/settings/program_config.h"
#include "filelists/formats/text_list.h"
#include "toolkit/text/strings.h"
#include "toolkit/widgets/dialogs.h"

namespace halvex {
namespace {

constexpr std::string_view INDENT = "                                ";
constexpr std::string_view PROBOARD_MARK = "+";
static_assert(INDENT.size() == 32);

void addText(DescList& list, std::string_view text) {
    DescLine* line = list.insertLine(nullptr, text);
    if (line && line->isContinuation()) line->set(LINE_CONTINUATION);
}

void addLine(DescList& list, std::string_view stored) {
    const String text = asListText(stored);
    DescLine* above = list.lines.tail();
    if (programConfig.isProBoard() && trimLeft(text).view().starts_with(PROBOARD_MARK)) {
        const String more = substr(trimLeft(text), 2);
        if (above && above->isEntry()) {
            above->setText(above->text() + ' ' + more);
        } else {
            addText(list, continuationText(more));
        }
    } else {
        addText(list, text.view().starts_with(INDENT) ? continuationText(trimLeft(text)) : text);
    }
}

}  // namespace

Load readFilesBbs(DescList& list, ReadingWindow& window) {
    return readTextList(list, window,
                        {"Reading FILES/DIR", std::min(lineLengthLimit - 1, MAX_LINE_READ),
                         [] { showMessage("Cannot find FILES.BBS or DIR"); },
                         [&list](std::string_view line) { addLine(list, line); }});
}

bool writeFilesBbs(const WrittenLines& lines, std::string_view path) {
    const std::string_view prefix = programConfig.isProBoard() ? PROBOARD_MARK : INDENT;
    const auto textOf = [prefix](const DescLine& line) {
        return line.isContinuation() ? String(prefix) + trimLeft(line.text()) : line.text();
    };
    return writeTextList(lines, path, {prefix, textOf});
}

}  // namespace halvex
