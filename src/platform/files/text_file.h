// DOS text: lines end in CR LF, LF or CR alone when read and in CR LF when written. A Ctrl-Z that nothing
// but line ends, blanks and more Ctrl-Zs follow ends the text; one that text follows is part of it.
#pragma once

#include <string>
#include <string_view>

#include "platform/files/new_file.h"

namespace halvex::platform {

constexpr std::string_view LINE_END = "\r\n";

// Hands out the lines of a text that somebody else keeps alive.
class TextReader {
public:
    explicit TextReader(std::string_view bytes);

    // The next line without its line end. The rest of a longer line comes with the next call.
    std::string_view readLine(size_t maxLength = std::string_view::npos);

    // No text is left to read.
    bool exhausted() const { return position_ == text_.size(); }
    // A read has run into the end. After a last line end that takes one more read, which is empty.
    bool eof() const { return eof_; }

    size_t position() const { return position_; }
    size_t size() const { return text_.size(); }

private:
    std::string_view text_;
    size_t position_ = 0;
    bool eof_ = false;
};

// Where the text of a file's bytes ends: at its closing Ctrl-Z, or at the end.
size_t endOfText(std::string_view bytes);

// Turns every line feed into CR LF.
std::string toDosText(std::string_view text);

// Adds text, starting on a line of its own and in front of a closing Ctrl-Z. Creates a missing file.
[[nodiscard]] WriteResult appendText(std::string_view path, std::string_view text);

}  // namespace halvex::platform
