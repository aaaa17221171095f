#include "platform/files/text_file.h"

#include <algorithm>

#include "platform/files/files.h"
#include "platform/files/new_file.h"

namespace halvex::platform {
namespace {

constexpr char END_OF_TEXT = '\x1A';

}  // namespace

TextReader::TextReader(std::string_view bytes) : text_(bytes.substr(0, bytes.find(END_OF_TEXT))) {}

std::string_view TextReader::readLine(size_t maxLength) {
    const std::string_view rest = text_.substr(position_);
    const size_t feed = rest.find('\n');
    std::string_view line = rest.substr(0, feed);
    while (line.ends_with('\r')) line.remove_suffix(1);
    if (line.size() > maxLength) {
        position_ += maxLength;
        return line.substr(0, maxLength);
    }
    eof_ = feed == std::string_view::npos;
    position_ = eof_ ? text_.size() : position_ + feed + 1;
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
    auto [status, bytes] = readFile(path, Sharing::DENY_NONE);
    if (status == FileStatus::UNREADABLE) return {file.error() != 0 ? file.error() : EACCES};
    const size_t end = std::min(bytes.find(END_OF_TEXT), bytes.size());
    const bool midLine = end > 0 && bytes[end - 1] != '\n';
    file.write(bytes.insert(end, std::string(midLine ? LINE_END : "") + toDosText(text)));
    if (file.commit()) return {};
    return {file.error()};
}

}  // namespace halvex::platform
