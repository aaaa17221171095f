// RemoteAccess 2.00's file database: for each area a file of header records, a file of descriptions
// that they point into, and an index. A record without a name holds a line that is no entry.
#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>

#include "areas/packages/fdb_files.h"
#include "filelists/formats/formats.h"
#include "platform/files/files.h"
#include "toolkit/crc32.h"
#include "toolkit/files/damaged_file.h"
#include "toolkit/files/record.h"
#include "toolkit/text/strings.h"
#include "toolkit/widgets/dialogs.h"

namespace halvex {
namespace {

constexpr size_t HEADER_SIZE = 194;
constexpr size_t INDEX_SIZE = 41;
constexpr size_t RECORDS_PER_POLL = 64;

// The database counts its years from 1980.
constexpr int YEAR_SHIFT = 80 << 9;

struct HeaderRecord {
    FixedText<LONGEST_FILE_NAME + 1> name;
    int32_t size = 0;
    DateTime fileDate;
    ExtendedInfo info;
    int32_t textOffset = 0;  // negative for no description
};

struct IndexRecord {
    HeaderRecord header;
};

// No date is no date in both reckonings. The time word passes as it is.
uint16_t shifted(uint16_t date, int shift) {
    return date == 0 ? 0 : static_cast<uint16_t>(date + shift);
}

template <class Codec>
void layoutDate(Codec& io, size_t at, DateTime& value) {
    uint16_t stored = shifted(value.date, -YEAR_SHIFT);
    io.word(at, value.time);
    io.word(at + 2, stored);
    value.date = shifted(stored, YEAR_SHIFT);
}

template <class Codec>
void layout(Codec& io, HeaderRecord& record) {
    ExtendedInfo& info = record.info;
    io.countedText(0, record.name);
    io.dword(13, record.size);
    io.dword(17, info.crc32);
    io.countedText(21, info.uploader);
    layoutDate(io, 57, info.uploadDate);
    layoutDate(io, 61, record.fileDate);
    layoutDate(io, 65, info.lastDownload);
    io.word(69, info.downloads);
    io.byte(71, info.attributes);
    io.countedText(72, info.password);
    for (size_t i = 0; i < info.keywords.size(); ++i) io.countedText(88 + 16 * i, info.keywords[i]);
    io.word(168, info.cost);
    io.dword(170, record.textOffset);
}

void layout(RecordWriter& io, IndexRecord& index) {
    HeaderRecord& record = index.header;
    io.countedText(0, record.name);
    layoutDate(io, 13, record.info.uploadDate);
    for (size_t i = 0; i < record.info.keywords.size(); ++i) {
        const std::string_view keyword = record.info.keywords[i];
        uint32_t checksum = crc32UpperString(keyword.empty() ? "" : toLengthPrefixed(keyword));
        io.dword(17 + 4 * i, checksum);
    }
    io.dword(37, record.textOffset);
}

struct RecordText {
    String name;  // empty for a record that holds a line that is no entry
    String text;
    bool changed = false;
};

// The board breaks a description into lines with CR LF; each such break, and every other byte that would
// end a line of a list, becomes one blank, and the rest is made plain as a text file's line is. A name of
// blanks names no file.
RecordText textOf(const HeaderRecord& record, const RecordReader& texts) {
    constexpr std::string_view LINE_BREAKS = "\r\n";
    const std::string_view name = record.name;
    const std::string_view description =
        record.textOffset < 0
            ? ""
            : texts.terminatedText(static_cast<size_t>(record.textOffset), std::string_view::npos);
    const auto lineOf = [](std::string_view lineName, std::string_view rest) {
        return lineName.empty() ? String(rest) : formatString("%-12.12s %s", lineName, rest);
    };
    constexpr std::string_view MADE_BLANKS("\0\t\v\f\r\n\x1A", 7);
    // Most records hold none of these, and no name of blanks: their line is what they hold.
    const auto isPlain = [MADE_BLANKS](std::string_view text) {
        return std::ranges::none_of(MADE_BLANKS,
                                    [text](char c) { return text.find(c) != std::string_view::npos; });
    };
    if (isPlain(name) && isPlain(description) && (name.empty() || !trim(name).empty()))
        return {String(name), lineOf(name, description)};
    // In a name's fixed columns a TAB is one blank, as every other character that a reader makes a blank.
    RecordText plain{withCharsReplaced(name, MADE_BLANKS, ' '), ""};
    if (trim(plain.name).empty()) plain.name = "";
    plain.text = plainText(
        lineOf(plain.name, withCharsReplaced(replacedAll(description, LINE_BREAKS, " "), LINE_BREAKS, ' ')));
    plain.changed = plain.text != lineOf(name, description);
    return plain;
}

void addRecord(DescList& list, const HeaderRecord& record, const RecordReader& texts) {
    const auto [name, text, changed] = textOf(record, texts);
    if (changed) list.modified = Modified::YES;

    const bool hasOddName = !name.empty() && (!beginsLikeEntry(name) ||
                                              trimRight(name).view().find(' ') != std::string_view::npos);
    DescLine* line = hasOddName ? list.insertPlainLine(nullptr, text) : list.insertLine(nullptr, text);
    if (!line) return;
    if (hasOddName) line->set(LINE_ODD_NAME);
    if (name.empty() && line->isEntry()) line->makeComment();
    line->size = record.size;
    line->dateTime = record.fileDate;
    line->writeExtra(record.info);
}

// A line whose name does not keep to its columns is stored whole, like a comment.
std::pair<String, String> nameAndDescriptionOf(const DescLine& line) {
    const String text = line.text();
    const bool nameStandsAlone = text.length() <= LONGEST_FILE_NAME || text[LONGEST_FILE_NAME] == ' ';
    // As the text spells it, which for a record is as the record did: `name` has a dot that it may not have.
    if (line.hasNameColumn() || (line.isEntry() && nameStandsAlone))
        return {firstWordOf(text.view().substr(0, LONGEST_FILE_NAME)), line.description()};
    if (line.has(LINE_ODD_NAME) && nameStandsAlone) {
        return {trimRight(substr(text, 1, LONGEST_FILE_NAME)), substrStatic(text, NAME_COLUMN_WIDTH)};
    }
    return {"", text};
}

}  // namespace

Load readFdb(DescList& list, ReadingWindow& window) {
    window.open();
    window.startBar("Reading FILES/DIR");

    // The header file stays open, so that no other run can replace the pair between the two reads.
    const String headerPath = fdbFilePath(FDB_HEADERS, list.areaNumber);
    const String textPath = fdbFilePath(FDB_TEXTS, list.areaNumber);
    const platform::InputFile headerFile(headerPath, platform::Sharing::DENY_WRITE);
    if (headerFile.status() == platform::FileStatus::ABSENT) {
        list.filesRead.push_back(fileAsRead(headerPath, headerFile.version(), ""));
        return Load::DONE;
    }
    if (headerFile.status() == platform::FileStatus::UNREADABLE) {
        reportCannotOpen(headerPath, headerFile.error());
        return Load::FAILED;
    }
    const auto headers = headerFile.readAll();
    if (!headers) {
        reportCannotOpen(headerPath, errno);
        return Load::FAILED;
    }
    list.filesRead.push_back(fileAsRead(headerPath, headerFile.version(), *headers));
    const platform::FileContents texts = platform::readFile(textPath);
    if (texts.status == platform::FileStatus::UNREADABLE) {
        reportCannotOpen(textPath, texts.error);
        return Load::FAILED;
    }
    list.filesRead.push_back(fileAsRead(textPath, texts.version, texts.bytes));

    const std::vector<std::string_view> records = recordsOf(*headers, HEADER_SIZE);
    // Written back, a part of a record at the end would be lost: what it belongs to is not for us to guess.
    if (headers->size() % HEADER_SIZE != 0) {
        reportDamagedFile(headerPath, notWholeRecords(headers->size(), HEADER_SIZE));
        return Load::FAILED;
    }
    for (size_t index = 0; index < records.size() && !list.storageFailed; ++index) {
        if (index % RECORDS_PER_POLL == 0 && checkEscAbort()) return Load::ABORTED;
        addRecord(list, decodeRecord<HeaderRecord>(records[index]), RecordReader(texts.bytes));
        window.advance(index + 1, records.size());
    }
    return Load::DONE;
}

FdbBytes fdbBytes(const WrittenLines& lines) {
    FdbBytes files;
    auto& [headers, texts, index] = files;
    for (const DescLine* line : lines) {
        const auto [name, description] = nameAndDescriptionOf(*line);
        // The record's size is signed: a larger file gets the most that it holds.
        const HeaderRecord record{name.c_str(),
                                  static_cast<int32_t>(std::min<int64_t>(line->size, INT32_MAX)),
                                  line->dateTime, line->readExtra(), static_cast<int32_t>(texts.size())};
        texts.append(description).push_back('\0');
        headers += encodeRecord(record, zeroBytes(HEADER_SIZE));
        index += encodeRecord(IndexRecord{record}, zeroBytes(INDEX_SIZE));
    }
    return files;
}

}  // namespace halvex
