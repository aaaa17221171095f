/*
 * Works out how long a line may grow while it is typed on, giving a continuation line outside the
 * database format its own indent plus the format's room where that is more.
 */
#include "filelists/editor/line_room.h"

#include <algorithm>

#include "areas/settings/program_config.h"
#include "filelists/formats/list_file.h"
#include "toolkit/text/strings.h"

namespace halvex {
namespace {

int leadingBlanks(std::string_view text) {
    // A line of nothing but blanks finds no other character, and the minimum then gives its
    // length: three blanks count as 3.
    return static_cast<int>(std::min(text.find_first_not_of(' '), text.size()));
}

}  // namespace

int typingRoomOf(const DescList& list, const DescLine& line) {
    const int whole = lineLengthLimit - 1;
    const LineSettings settings = lineSettingsOf(list);
    if (!line.isContinuation() || settings.form == ListForm::DATABASE) return whole;
    const auto room = static_cast<int>(roomOf(settings, LineKind::CONTINUATION).room);
    return std::max(whole, leadingBlanks(line.text()) + room);
}

}  // namespace halvex
