// Records of binary files, field by field and little-endian. A record's layout is one function,
//
//     template <class Codec> void layout(Codec& io, SomeRecord& record);
//
// which serves both for reading and for writing. Bytes past the end of a short record read as zero.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/text/fixed_text.h"
#include "toolkit/text/string.h"

namespace halvex {

// A length byte and that many characters; a zero byte or the end of the field ends the text sooner.
String fromLengthPrefixed(std::string_view field);
std::string toLengthPrefixed(std::string_view text);

// The whole records of a file; a last one that is cut short is left out.
std::vector<std::string_view> recordsOf(std::string_view file, size_t recordSize);

// The numbers and yes/no fields of both directions; `Codec` moves the bytes.
template <class Codec>
class RecordFields {
public:
    template <class T>
    void byte(size_t offset, T& value) {
        number<uint8_t>(offset, value);
    }
    template <class T>
    void word(size_t offset, T& value) {
        number<uint16_t>(offset, value);
    }
    template <class T>
    void dword(size_t offset, T& value) {
        number<uint32_t>(offset, value);
    }

private:
    template <class Stored, class T>
    void number(size_t offset, T& value) {
        static_assert(sizeof(T) <= sizeof(Stored));
        static_cast<Codec*>(this)->move(offset, sizeof(Stored), value);
    }
};

class RecordReader : public RecordFields<RecordReader> {
public:
    explicit RecordReader(std::string_view bytes) : bytes_(bytes) {}

    // Zero-terminated within its N bytes.
    template <size_t N>
    void text(size_t offset, FixedText<N>& value) {
        value = terminatedText(offset, N - 1);
    }
    // A length byte and room for N - 1 characters, or for fewer.
    template <size_t N>
    void countedText(size_t offset, FixedText<N>& value, size_t maxLength = N - 1) {
        value = fromLengthPrefixed(field(offset, maxLength + 1));
    }

    template <class T>
    void move(size_t offset, size_t size, T& value) {
        value = static_cast<T>(numberAt(offset, size));
    }

    std::string_view field(size_t offset, size_t size) const;
    std::string_view terminatedText(size_t offset, size_t maxLength) const;
    uint32_t numberAt(size_t offset, size_t size) const;

private:
    std::string_view bytes_;
};

// Writes over the record as it was, and leaves alone every field that reads as its value already. So
// whatever stands behind a text's end, or in a field that is not ours, survives.
class RecordWriter : public RecordFields<RecordWriter> {
public:
    explicit RecordWriter(std::string& bytes) : bytes_(bytes) {}

    template <size_t N>
    void text(size_t offset, const FixedText<N>& value) {
        if (RecordReader(bytes_).terminatedText(offset, N - 1) != value.view()) put(offset, N, value);
    }
    template <size_t N>
    void countedText(size_t offset, const FixedText<N>& value, size_t maxLength = N - 1) {
        putCounted(offset, maxLength, value.view().substr(0, maxLength));
    }

    template <class T>
    void move(size_t offset, size_t size, const T& value) {
        if (static_cast<T>(RecordReader(bytes_).numberAt(offset, size)) == value) return;
        putNumber(offset, size, static_cast<uint32_t>(value));
    }

private:
    void put(size_t offset, size_t size, std::string_view bytes);
    void putCounted(size_t offset, size_t maxLength, std::string_view text);
    void putNumber(size_t offset, size_t size, uint32_t value);

    std::string& bytes_;
};

template <class Record>
Record decodeRecord(std::string_view bytes) {
    Record record;
    RecordReader reader(bytes);
    layout(reader, record);
    return record;
}

// `bytes` is the record as it was read, or zeros.
template <class Record>
std::string encodeRecord(Record record, std::string bytes) {
    RecordWriter writer(bytes);
    layout(writer, record);
    return bytes;
}

inline std::string zeroBytes(size_t count) {
    std::string bytes(count, '\0');
    return bytes;
}

}  // namespace halvex
