// The sysop's templates for listings and list headers: lines of text with fields such as %A______,
// each of which is replaced by a value as wide as the field.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "toolkit/datetime.h"
#include "toolkit/text/string.h"

namespace halvex {

constexpr size_t MAX_TEMPLATE_LINES = 50;

// Where a template is looked for when it is not found under its own name: the program's directory.
inline String templateDirectory;

// Gets the field's code letter in upper case.
using TemplateFieldFn = std::function<String(char code, int width)>;

// A piece of a template line: fixed text, or a field when it has a width.
struct TemplatePiece {
    String text;
    char code = '\0';  // upper case
    int width = 0;
};
using TemplateLine = std::vector<TemplatePiece>;

// The templates that are there but could not be read, each reported as it happened. They read as no lines,
// so what is made with them checks the count, to replace nothing with what lacks them.
inline int unreadableTemplates = 0;

// No lines if there is no such file, or it cannot be read. A last line end makes one more line, which is
// empty.
std::vector<TemplateLine> readTemplateLines(std::string_view fileName);
std::vector<String> readTemplate(std::string_view fileName, const TemplateFieldFn& fieldValue);

// Without a function for the values, every field becomes blanks.
String fillFields(const TemplateLine& line, const TemplateFieldFn& fieldValue);

// The forms of a field's value. Texts and byte counts are cut to the width, numbers never.
String textField(std::string_view text, int width);
String bytesField(int64_t bytes, int width);
String numberField(int64_t number, int width);

// D and T, the date and time of now, which every template knows; any other code is an invalid one.
String clockField(char code, int width, DateStyle style);

}  // namespace halvex
