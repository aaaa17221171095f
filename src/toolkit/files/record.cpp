#include "toolkit/files/record.h"

#include <algorithm>

namespace halvex {

String fromLengthPrefixed(std::string_view field) {
    if (field.empty()) return "";
    const std::string_view text = field.substr(1, static_cast<uint8_t>(field[0]));
    return text.substr(0, text.find('\0'));
}

std::string toLengthPrefixed(std::string_view text) {
    text = text.substr(0, UINT8_MAX);
    return std::string(1, static_cast<char>(text.size())).append(text);
}

std::vector<std::string_view> recordsOf(std::string_view file, size_t recordSize) {
    std::vector<std::string_view> records;
    for (; file.size() >= recordSize; file.remove_prefix(recordSize))
        records.push_back(file.substr(0, recordSize));
    return records;
}

std::string_view RecordReader::field(size_t offset, size_t size) const {
    return bytes_.substr(std::min(offset, bytes_.size()), size);
}

std::string_view RecordReader::terminatedText(size_t offset, size_t maxLength) const {
    const std::string_view text = field(offset, maxLength);
    return text.substr(0, text.find('\0'));
}

uint32_t RecordReader::numberAt(size_t offset, size_t size) const {
    uint32_t value = 0;
    const std::string_view bytes = field(offset, size);
    for (size_t i = 0; i < bytes.size(); ++i) value |= uint32_t{static_cast<uint8_t>(bytes[i])} << 8 * i;
    return value;
}

void RecordWriter::put(size_t offset, size_t size, std::string_view bytes) {
    for (size_t i = 0; i < size && offset + i < bytes_.size(); ++i) {
        bytes_[offset + i] = i < bytes.size() ? bytes[i] : '\0';
    }
}

void RecordWriter::putCounted(size_t offset, size_t maxLength, std::string_view text) {
    const std::string field = toLengthPrefixed(text);
    if (RecordReader(bytes_).field(offset, field.size()) != field) put(offset, maxLength + 1, field);
}

void RecordWriter::putNumber(size_t offset, size_t size, uint32_t value) {
    for (size_t i = 0; i < size && offset + i < bytes_.size(); ++i)
        bytes_[offset + i] = static_cast<char>(value >> 8 * i);
}

}  // namespace halvex
