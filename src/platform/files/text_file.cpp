#include "platform/files/text_file.h"

#include <algorithm>

#include "platform/files/files.h"
#include "platform/files/new_file.h"

namespace halvex::platform {
namespace {

constexpr char END_OF_TEXT = '\x1A';

// The first CR or LF. Two plain searches, the second only within the line that the first found, cost far
// less than find_first_of, which looks each character up in a set.
size_t lineEndIn(std::string_view text) {
    const size_t feed = text.find('\n');
    return std::min(text.substr(0, feed).find('\r'), feed);
}

}  // namespace

size_t endOfText(std::string_view bytes) {
    // Zeros, tabs and feeds behind a closing Ctrl-Z are padding, which readers would take as blanks.
    constexpr std::string_view NO_TEXT(" \r\n\x1A\0\t\v\f", 8);
    const size_t lastText = bytes.find_last_not_of(NO_TEXT);
    const size_t closing = bytes.find(END_OF_TEXT, lastText == std::string_view::npos ? 0 : lastText + 1);
    return std::min(closing, bytes.size());
}

TextReader::TextReader(std::string_view bytes) : text_(bytes.substr(0, endOfText(bytes))) {}

// CRs in front of a line feed belong to its line end, as editors that write CR CR LF mean them; any other
// CR ends a line of its own.
std::string_view TextReader::readLine(size_t maxLength) {
    const std::string_view rest = text_.substr(position_);
    const size_t end = lineEndIn(rest);
    const std::string_view line = rest.substr(0, end);
    if (line.size() > maxLength) {
        position_ += maxLength;
        return line.substr(0, maxLength);
    }
    eof_ = end == std::string_view::npos;
    size_t next = end + 1;
    if (!eof_ && rest[end] == '\r') {
        const size_t afterCrs = rest.find_first_not_of('\r', end);
        if (afterCrs != std::string_view::npos && rest[afterCrs] == '\n') next = afterCrs + 1;
    }
    position_ = eof_ ? text_.size() : position_ + next;
    return line;
}

std::string toDosText(std::string_view text) {
    std::string converted;
    converted.reserve(text.size() + LINE_END.size());
    for (size_t feed = 0; (feed = text.find('\n')) != std::string_view::npos; text.remove_prefix(feed + 1)) {
        converted.append(text.substr(0, feed)).append(LINE_END);
    }
    return converted.append(text);
}

WriteResult appendText(std::string_view path, std::string_view text) {
    // Claimed before it is read, so that no other run's lines can slip in between and be lost.
    NewFile file(path);
    auto [status, bytes, version, error] = readFile(path, Sharing::DENY_NONE);
    if (status == FileStatus::UNREADABLE)
        return {file.error() != 0 ? file.error() : (error != 0 ? error : EACCES)};
    const size_t end = endOfText(bytes);
    const bool midLine = end > 0 && bytes[end - 1] != '\n' && bytes[end - 1] != '\r';
    file.write(bytes.insert(end, std::string(midLine ? LINE_END : "") + toDosText(text)));
    if (file.commit()) return {};
    return {file.error()};
}

}  // namespace halvex::platform
