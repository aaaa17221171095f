// How a line keeps its text and its extended information in the XMS heap.
#include "filelists/model/desc_line.h"

#include <algorithm>
#include <vector>

#include "filelists/model/desc_list.h"

namespace halvex {
namespace {

constexpr int CHUNK_CHARACTERS = 256;
constexpr size_t CHUNK_SIZE = 262;
constexpr size_t EXTENDED_INFO_SIZE = 150;

// The text has room for one character more than a chunk carries and starts out zeroed, so even a
// full chunk ends in a zero byte. text() relies on that when it appends the array as a C string.
struct TextChunk {
    XmsHandle next = 0;
    std::array<char, CHUNK_CHARACTERS + 1> text{};
};

// These bytes never leave the process, so the structures go into the heap as they are.
static_assert(sizeof(TextChunk) >= CHUNK_SIZE && sizeof(ExtendedInfo) >= EXTENDED_INFO_SIZE);
static_assert(offsetof(ExtendedInfo, attributes) < EXTENDED_INFO_SIZE);

template <class T>
auto bytesOf(T& value, size_t size) {
    return std::span(reinterpret_cast<std::conditional_t<std::is_const_v<T>, const char, char>*>(&value),
                     size);
}

// Each chunk is copied out of the heap before it is visited, and the next handle comes from that
// copy, so a visitor may free the handle it is given. A failed read ends the walk like the end of
// the chain.
template <class Visit>
void walkChunks(XmsHandle first, Visit visit) {
    TextChunk chunk;
    for (XmsHandle handle = first; handle != 0 && xmsHeap.read(bytesOf(chunk, CHUNK_SIZE), handle);
         handle = chunk.next) {
        visit(handle, chunk);
    }
}

}  // namespace

DescLine::DescLine(DescList* list, std::string_view newText) : owner(list) {
    if (setText(newText)) parseName(newText);
}

// The text gets chunks of its own, while name and flags are copied rather than parsed again, so
// marks that the text alone would not give are kept.
DescLine::DescLine(DescList* list, const DescLine& source)
    : owner(list),
      tagNumber(source.tagNumber),
      size(source.size),
      dateTime(source.dateTime),
      flags(source.flags),
      name(source.name) {
    setText(source.text());
    if (source.extra_) writeExtra(source.readExtra());
}

String DescLine::text() const {
    String whole;
    walkChunks(textHandle_, [&whole](XmsHandle, const TextChunk& chunk) { whole += chunk.text.data(); });
    return whole;
}

bool DescLine::setText(std::string_view newText) {
    // The old chunks are used again, and none is touched until all that are needed are there.
    std::vector<XmsHandle> chain;
    walkChunks(textHandle_, [&chain](XmsHandle handle, const TextChunk&) { chain.push_back(handle); });
    const size_t before = chain.size();
    // Rounded up: 256 characters take one chunk and 600 take three. Empty text still takes one, so
    // hasText() is true after it has been set.
    const size_t needed = std::max<size_t>((newText.size() + CHUNK_CHARACTERS - 1) / CHUNK_CHARACTERS, 1);
    const auto shortenTo = [&chain](size_t length) {
        for (; chain.size() > length; chain.pop_back()) xmsHeap.free(chain.back());
    };
    while (chain.size() < needed) {
        const XmsHandle handle = xmsHeap.alloc(CHUNK_SIZE);
        if (handle == 0) {
            // Asked before the chain is shortened: a new line that got one chunk but not its
            // second would look empty afterwards and get the wrong message.
            const bool isFirst = chain.empty();
            shortenTo(before);
            if (owner)
                owner->reportStorageFailure(isFirst ? "Cannot write Text info!"
                                                    : "Cannot allocate EXTRA lines!");
            return false;
        }
        chain.push_back(handle);
    }
    shortenTo(needed);

    textHandle_ = chain.front();
    bool written = true;
    for (size_t index = 0; index < needed; ++index) {
        TextChunk chunk{index + 1 < needed ? chain[index + 1] : 0};
        // Copies at most 256 characters; the last chunk gets the rest, as 88 of 600, and stays
        // zero behind them.
        newText.copy(chunk.text.data(), CHUNK_CHARACTERS, index * CHUNK_CHARACTERS);
        // The write stands before the &&, so the remaining chunks are written even after one has
        // failed.
        written = xmsHeap.write(chain[index], bytesOf(chunk, CHUNK_SIZE)) && written;
    }
    return written;
}

void DescLine::freeText() {
    // The handle is cleared before the walk, so a second call finds nothing to free.
    walkChunks(std::exchange(textHandle_, 0),
               [](XmsHandle handle, const TextChunk&) { xmsHeap.free(handle); });
}

ExtendedInfo DescLine::readExtra() const {
    ExtendedInfo info;
    extra_.load(bytesOf(info, EXTENDED_INFO_SIZE));
    return info;
}

bool DescLine::writeExtra(const ExtendedInfo& info) {
    const bool stored = extra_.store(bytesOf(info, EXTENDED_INFO_SIZE));
    if (!stored && owner) owner->reportStorageFailure("Cannot write Text info!");
    return stored;
}

void DescLine::takeFileDataFrom(DescLine& other) {
    // Swapping needs no room in the heap, so this cannot fail for want of it; the other line is
    // left with what this one had. The text, the owner and the tag number of both stay as they
    // are.
    extra_.swap(other.extra_);
    size = other.size;
    dateTime = other.dateTime;
    flags = other.flags;
    name = other.name;
}

}  // namespace halvex
