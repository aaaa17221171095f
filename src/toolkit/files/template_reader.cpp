#include "toolkit/files/template_reader.h"

#include <algorithm>

#include "platform/files/files.h"
#include "toolkit/files/paths.h"
#include "toolkit/text/format.h"
#include "toolkit/text/strings.h"
#include "toolkit/widgets/dialogs.h"

namespace halvex {
namespace {

constexpr size_t SHORTEST_FIELD = 3;

// A value is not searched for fields again, so that a '%' in an area's name stays as it is.
TemplateLine splitAtFields(std::string_view line) {
    TemplateLine pieces;
    for (size_t start = 0; (start = line.find('%')) != std::string_view::npos;) {
        if (start > 0) pieces.push_back({String(line.substr(0, start))});
        line.remove_prefix(start);
        const size_t end =
            std::max(SHORTEST_FIELD, std::min(line.find_first_not_of('_', SHORTEST_FIELD), line.size()));
        const char code = line.size() > 1 ? upperCase(line[1]) : '\0';
        pieces.push_back({String(), code, static_cast<int>(end)});
        line.remove_prefix(std::min(end, line.size()));
    }
    if (!line.empty()) pieces.push_back({String(line)});
    return pieces;
}

}  // namespace

std::vector<TemplateLine> readTemplateLines(std::string_view fileName) {
    if (fileName.empty()) return {};
    platform::FileContents file = platform::readFile(fileName);
    String path(fileName);
    if (!file) {
        const String inProgramDirectory = replaceFileName(templateDirectory, fileName);
        platform::FileContents there = platform::readFile(inProgramDirectory);
        if (there || file.status == platform::FileStatus::ABSENT) {
            file = std::move(there);
            path = inProgramDirectory;
        }
    }
    if (file.status == platform::FileStatus::UNREADABLE) {
        ++unreadableTemplates;
        reportCannotOpen(path);
    }
    if (!file) return {};

    std::vector<TemplateLine> lines;
    platform::TextReader reader(file.bytes);
    for (String line; !reader.eof() && lines.size() < MAX_TEMPLATE_LINES;) {
        readLineInto(reader, line);
        lines.push_back(splitAtFields(line));
    }
    return lines;
}

std::vector<String> readTemplate(std::string_view fileName, const TemplateFieldFn& fieldValue) {
    std::vector<String> filled;
    for (const TemplateLine& line : readTemplateLines(fileName))
        filled.push_back(fillFields(line, fieldValue));
    return filled;
}

String fillFields(const TemplateLine& line, const TemplateFieldFn& fieldValue) {
    String filled;
    for (const TemplatePiece& piece : line) {
        if (piece.width == 0) {
            filled += piece.text;
        } else {
            filled += fieldValue ? fieldValue(piece.code, piece.width) : repeatChar(' ', piece.width);
        }
    }
    return filled;
}

String textField(std::string_view text, int width) {
    return formatString("%-*.*s", width, width, text);
}

String bytesField(int64_t bytes, int width) {
    const String grouped = formatThousands(bytes);
    return grouped.length() <= width ? formatString("%*s", width, grouped) : numberField(bytes, width);
}

String numberField(int64_t number, int width) {
    return formatString("%*d", width, number);
}

String clockField(char code, int width, DateStyle style) {
    if (code == 'D') return textField(formatDateTime(DateTime::now(), style), width);
    if (code == 'T') return textField(formatTime(DateTime::nowTime()), width);
    return textField("Invalid Format Character", width);
}

}  // namespace halvex
