#include "filelists/editor/line_room.h"

#include <algorithm>

#include "areas/settings/program_config.h"
#include "filelists/formats/list_file.h"
#include "toolkit/text/strings.h"

namespace halvex {
namespace {

int leadingBlanks(std::string_view text) {
    return static_cast<int>(std::min(text.find_first_not_of(' '), text.size()));
}

}  // namespace

bool outgrowsWrappedRoom(const DescList& list, const DescLine& line) {
    const LineSettings settings = lineSettingsOf(list);
    const String text = line.text();
    if (line.isContinuation()) {
        const size_t width = roomOf(settings, LineKind::CONTINUATION).wrapped;
        return static_cast<size_t>(text.length() - leadingBlanks(text)) > width;
    }
    return line.isEntry() && static_cast<size_t>(text.length()) > roomOf(settings, LineKind::ENTRY).wrapped;
}

int typingRoomOf(const DescList& list, const DescLine& line) {
    const int whole = lineLengthLimit - 1;
    const LineSettings settings = lineSettingsOf(list);
    if (!line.isContinuation() || settings.form == ListForm::DATABASE) return whole;
    const auto room = static_cast<int>(roomOf(settings, LineKind::CONTINUATION).room);
    return std::max(whole, leadingBlanks(line.text()) + room);
}

}  // namespace halvex
