// The three things that can stand at the front of a description: the download counter, the size and
// date, and the size of a GIF picture. Each is removed only where it is there in full, so that no
// description that merely begins like one loses a character.
#include <algorithm>

#include "areas/settings/program_config.h"
#include "filelists/model/desc_line.h"
#include "platform/files/files.h"
#include "toolkit/files/record.h"
#include "toolkit/text/format.h"
#include "toolkit/text/scanner.h"

namespace halvex {
namespace {

constexpr int LARGEST_COUNTER = 999'999'999;

struct Counted {
    int counter;
    String rest;
};

struct CounterAt {
    int counter;
    size_t length;  // with the blank behind it
};

CounterAt counterAtFront(std::string_view description) {
    const std::string_view format = programConfig.counterFormat;
    Scanner scanner(description);
    const auto count = !format.empty() && scanner.take(format.front()) ? scanner.number() : std::nullopt;
    if (!count || *count < 0 || *count > LARGEST_COUNTER) return {NO_COUNTER, 0};

    Scanner closed = scanner;
    closed.skipWhiteSpace();
    if (closed.take(format.back())) {
        closed.take(' ');
        return {static_cast<int>(*count), static_cast<size_t>(closed.position())};
    }
    const bool neverClosed = scanner.rest().find(format.back()) == std::string_view::npos;
    return neverClosed && scanner.take(' ')
               ? CounterAt{static_cast<int>(*count), static_cast<size_t>(scanner.position())}
               : CounterAt{NO_COUNTER, 0};
}

Counted splitCounter(const String& description) {
    const CounterAt counter = counterAtFront(description);
    return {counter.counter, substrStatic(description, static_cast<int>(counter.length))};
}

String withCounter(int counter, std::string_view description) {
    const std::string_view format = programConfig.counterFormat;
    if (counter == NO_COUNTER) return description;
    // No blank behind a counter that nothing follows: a saved line that is cut there would lose it, and
    // every Adjust Listing would put it back.
    const String counted =
        formatString("%c%0*d%c", format.front(), static_cast<int>(format.size()) - 2, counter, format.back());
    return description.empty() ? counted : counted + ' ' + description;
}

// 0 stands for any digit.
bool hasShape(std::string_view word, std::string_view shape) {
    return std::ranges::equal(word, shape,
                              [](char c, char wanted) { return wanted == '0' ? isDigit(c) : c == wanted; });
}

std::optional<String> withoutSizeDate(std::string_view description) {
    // Older programs count the year on from 99 to 100.
    constexpr std::string_view DATE_SHAPES[] = {"000000", "00-00-00", "000-00-00", "00-00-000"};
    Scanner scanner(description);
    if (!scanner.number() || !scanner.take(' ')) return std::nullopt;
    const std::string_view date = scanner.word();
    if (std::ranges::none_of(DATE_SHAPES, [date](std::string_view shape) { return hasShape(date, shape); }))
        return std::nullopt;
    return trimLeft(scanner.rest());
}

std::optional<String> withoutGifInfo(std::string_view description) {
    Scanner scanner(description);
    for (const char separator : {'(', '*', '*'}) {
        if (!scanner.take(separator) || !scanner.number()) return std::nullopt;
    }
    return scanner.take(')') ? std::optional(trimLeft(scanner.rest())) : std::nullopt;
}

// The size and date, if they are there, and what follows them: the counter's place. The blanks behind the
// date stay as they stand, so that a counter put in behind them is found in the same place the next time.
std::pair<String, String> splitAtCounter(const String& description) {
    const auto rest = withoutSizeDate(description);
    if (!rest) return {"", trimLeft(description)};
    const String front = substr(description, 1, description.length() - rest->length());
    return {front.view().ends_with(' ') ? front : front + "  ", *rest};
}

bool countsDownloads(const DescLine& line) {
    return !programConfig.counterFormat.empty() && line.hasNameColumn();
}

}  // namespace

size_t counterEndIn(std::string_view entryText) {
    const size_t nameEnd = firstWordOf(entryText).size();
    if (programConfig.counterFormat.empty() || nameEnd > LONGEST_FILE_NAME) return 0;
    // Without the size and date in front of it, the counter is the description's first word: read in place,
    // as this is asked of every entry that is cut.
    const size_t start = std::min(entryText.find_first_not_of(' ', nameEnd), entryText.size());
    const auto mayBeSize = [](char c) { return isDigit(c) || c == '+' || c == '-'; };
    if (start < entryText.size() && !mayBeSize(entryText[start])) {
        const CounterAt counter = counterAtFront(entryText.substr(start));
        return counter.counter == NO_COUNTER ? 0 : start + counter.length;
    }
    const Counted counted = splitCounter(splitAtCounter(descriptionOf(entryText)).second);
    return counted.counter == NO_COUNTER ? 0 : entryText.size() - counted.rest.view().size();
}

int DescLine::readCounter() {
    if (!countsDownloads(*this)) return NO_COUNTER;
    normalize();
    return splitCounter(splitAtCounter(description()).second).counter;
}

void DescLine::setCounter(int added) {
    if (!countsDownloads(*this)) return;
    const auto [front, counted] = splitAtCounter(description());
    const auto [counter, rest] = splitCounter(counted);
    setDescription(front + withCounter(std::max(counter, 0) + added, rest));
}

void DescLine::applyStoredCounter() {
    if (!countsDownloads(*this)) return;
    const auto [front, counted] = splitAtCounter(description());
    setDescription(front + withCounter(readExtra().downloads, trimLeft(splitCounter(counted).rest)));
}

void DescLine::prependToDescription(std::string_view words) {
    if (!hasNameColumn()) return;
    const auto [counter, rest] = splitCounter(trimLeft(description()));
    setDescription(withCounter(counter, String(words) + rest));
}

bool DescLine::hasSizeDate() const {
    return hasNameColumn() && withoutSizeDate(description());
}

void DescLine::addSizeDate() {
    if (!hasNameColumn()) return;
    const auto style = static_cast<DateStyle>(programConfig.dateFormat);
    setDescription(formatString(" %7ld %s  %s", size, formatDateColumn(dateTime, style), description()));
}

void DescLine::removeSizeDate() {
    const auto rest = hasNameColumn() ? withoutSizeDate(description()) : std::nullopt;
    if (rest) setDescription(*rest);
}

void DescLine::addGifInfo() {
    const String info = gifInfo(*this);
    if (info.empty()) return;
    removeGifInfo();
    prependToDescription(info + ' ');
}

bool DescLine::removeGifInfo() {
    if (!hasNameColumn()) return false;
    const auto [counter, description] = splitCounter(trimLeft(this->description()));
    const auto rest = withoutGifInfo(description);
    if (rest) setDescription(withCounter(counter, *rest));
    return rest.has_value();
}

String formatDateColumn(DateTime value, DateStyle style) {
    if (value.date != 0) return formatDateTime(value.dateOnly(), style);
    return hasSeparators(style) ? "00-00-00" : "000000";
}

String gifInfo(const DescLine& line) {
    const platform::InputFile file(line.filePath().value_or(""), platform::Sharing::DENY_NONE);
    std::array<char, 12> start{};
    if (file.status() != platform::FileStatus::OK || !file.read(start)) return "";
    if (start[0] != 'G' || (start[4] != '7' && start[4] != '9')) return "(bad GIF)";
    const RecordReader header({start.data(), start.size()});
    return formatString("(%d*%d*%d)", header.numberAt(6, 2), header.numberAt(8, 2),
                        2 << (header.numberAt(10, 1) & 7));
}

}  // namespace halvex
