/*
 * Manages allocations in XMS memory, which is reached through driver moves and not through
 * pointers. Blocks are filled with records laid end to end: a length word and the data, or, for a
 * free record, a zero word and a four-byte length. alloc appends to the current block or a later
 * one and turns to allocFirstFit when they are full. free marks a record and queues it;
 * compactBlock later merges the queue into the holes that first fit searches. A handle packs block
 * and offset, and 0 means failure.
 */
#include "toolkit/xms_heap.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/xms_driver.h"

namespace halvex {

// Built ahead of all other globals and so destroyed after them: some hold allocations.
[[gnu::init_priority(200)]] XmsHeap xmsHeap;

namespace {

using platform::xmsDriver;

constexpr uint32_t BLOCK_KB = 4096;
constexpr uint32_t KB = 1024;
constexpr uint32_t LENGTH_WORD = 2;
constexpr uint32_t FREE_HEADER = 6;
// The limit is even: 65535 would be rounded up to 65536, which the length word cannot hold.
constexpr uint32_t LONGEST_ALLOCATION = UINT16_MAX - 1;
constexpr int OFFSET_BITS = 24;

uint32_t offsetOf(XmsHandle handle) {
    return handle & ((1U << OFFSET_BITS) - 1);
}

bool writeHeader(const XmsBlock& block, uint32_t offset, uint32_t allocatedLength, uint32_t freeLength) {
    // Low byte first, an allocation of 300 gives 44 1 0 0 0 0 and a free record of 10 gives 0 0 10
    // 0 0 0. The last four bytes lie over an allocation's data, so the header must be written
    // before the data.
    const uint64_t header = allocatedLength | uint64_t{freeLength} << 16;
    std::array<char, FREE_HEADER> bytes{};
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(header >> 8 * i);
    return xmsDriver.moveTo(block.handle, offset, bytes);
}

XmsHandle place(const XmsBlock& block, uint32_t offset, uint32_t length) {
    // Just the low byte of the driver's handle survives the shift, so the blocks' handles must
    // differ in it.
    return writeHeader(block, offset, length, 0) ? uint32_t{block.handle} << OFFSET_BITS | offset : 0;
}

bool hasRoomAtEnd(const XmsBlock& block, uint32_t length) {
    return block.used + LENGTH_WORD + length <= block.sizeKb * KB;
}

XmsHandle placeAtEnd(XmsBlock& block, uint32_t length) {
    const XmsHandle handle = place(block, block.used, length);
    if (handle != 0) block.used += LENGTH_WORD + length;
    return handle;
}

void addHole(XmsBlock& block, uint32_t offset, uint32_t length) {
    writeHeader(block, offset, 0, length);
    block.holes.emplace(offset, length);
    block.holesByLength.emplace(length, offset);
}

uint32_t takeHole(XmsBlock& block, uint32_t offset) {
    const uint32_t length = block.holes.extract(offset).mapped();
    block.holesByLength.erase({length, offset});
    return length;
}

// Makes the bytes from `start` up to `end` one free record together with the holes on both sides.
void mergeHole(XmsBlock& block, uint32_t start, uint32_t end) {
    // Freeing 100 to 112 between holes of length 8 at 90 and at 112 gives start 90 and end 122,
    // since a record takes two bytes more than its length.
    if (block.holes.contains(end)) end += LENGTH_WORD + takeHole(block, end);
    if (const auto after = block.holes.lower_bound(start); after != block.holes.begin()) {
        const auto [offset, length] = *std::prev(after);
        if (offset + LENGTH_WORD + length == start) start -= LENGTH_WORD + takeHole(block, offset);
    }
    // Free space at the end of the used part becomes unallocated again, so no hole borders on it.
    if (end == block.used) {
        block.used = start;
    } else {
        addHole(block, start, end - start - LENGTH_WORD);
    }
}

// The first hole that fits exactly or leaves room for a free record behind the allocation.
std::optional<uint32_t> findHole(const XmsBlock& block, uint32_t length) {
    std::optional<uint32_t> first;
    const auto& holes = block.holesByLength;
    // The pairs are sorted by length and then offset, so a jump lands on the lowest offset of the
    // next length; the lowest offset among the fitting lengths wins.
    for (auto hole = holes.lower_bound({length, 0}); hole != holes.end();
         hole = holes.lower_bound({hole->first + 1, 0})) {
        // A request of 10 takes a hole of 10 or of at least 16; one of 14 would leave 4 bytes, too
        // few for a free record's header.
        const bool fits = hole->first == length || hole->first >= length + FREE_HEADER;
        if (fits && (!first || hole->second < *first)) first = hole->second;
    }
    return first;
}

}  // namespace

bool XmsHeap::init(uint32_t kb) {
    if (!blocks_.empty() || !xmsDriver.installed) return false;
    for (uint32_t wanted = kb != 0 ? kb : xmsDriver.freeKb; wanted > 0; wanted -= blocks_.back().sizeKb) {
        const uint32_t sizeKb = std::min(wanted, BLOCK_KB);
        const auto handle = xmsDriver.allocate(sizeKb);
        // A refusal after the first block is no failure: the heap is then just smaller than asked.
        if (!handle) break;
        blocks_.push_back({*handle, 0, sizeKb, {}, {}, {}});
    }
    return !blocks_.empty();
}

bool XmsHeap::release() {
    if (blocks_.empty()) return false;
    currentBlock_ = 0;
    for (; !blocks_.empty(); blocks_.pop_back()) {
        if (!xmsDriver.free(blocks_.back().handle)) return false;
    }
    return true;
}

XmsHandle XmsHeap::alloc(size_t size) {
    if (size > LONGEST_ALLOCATION) return 0;
    // XMS moves need even counts, and the record must have room for a free header later. A size of
    // 7 becomes 8, and 0 becomes 4.
    const uint32_t length = std::max(static_cast<uint32_t>(size + size % 2), FREE_HEADER - LENGTH_WORD);
    for (; currentBlock_ < blocks_.size(); ++currentBlock_) {
        if (hasRoomAtEnd(blocks_[currentBlock_], length)) return placeAtEnd(blocks_[currentBlock_], length);
    }
    return allocFirstFit(length);
}

XmsHandle XmsHeap::allocFirstFit(uint32_t length) {
    for (currentBlock_ = 0; currentBlock_ < blocks_.size(); ++currentBlock_) {
        XmsBlock& block = blocks_[currentBlock_];
        compactBlock(block);
        if (const auto offset = findHole(block, length)) {
            const uint32_t spare = takeHole(block, *offset) - length;
            if (spare != 0) addHole(block, *offset + LENGTH_WORD + length, spare - LENGTH_WORD);
            return place(block, *offset, length);
        }
        if (hasRoomAtEnd(block, length)) return placeAtEnd(block, length);
    }
    currentBlock_ = 0;
    return 0;
}

bool XmsHeap::free(XmsHandle handle) {
    const auto index = blockIndexOf(handle);
    const uint32_t length = allocationLength(handle);
    // A second free of the same handle finds a zero length and returns false, unless the space has
    // been given out again.
    if (!index || length == 0 || !writeHeader(blocks_[*index], offsetOf(handle), 0, length)) return false;
    blocks_[*index].freedSinceCompaction.emplace_back(offsetOf(handle), length);
    return true;
}

bool XmsHeap::read(std::span<char> destination, XmsHandle handle) const {
    const auto index = blockIndexOf(handle);
    const uint32_t length = allocationLength(handle);
    // The whole allocation is read, so the destination needs the rounded length: 8 for an
    // allocation of 7.
    if (!index || length == 0 || length > destination.size()) return false;
    return xmsDriver.moveFrom(blocks_[*index].handle, offsetOf(handle) + LENGTH_WORD,
                              destination.first(length));
}

bool XmsHeap::write(XmsHandle handle, std::span<const char> source) {
    const auto index = blockIndexOf(handle);
    if (!index || source.size() > allocationLength(handle)) return false;
    const uint16_t block = blocks_[*index].handle;
    const uint32_t start = offsetOf(handle) + LENGTH_WORD;
    const auto evenPart = static_cast<uint32_t>(source.size() - source.size() % 2);
    // An odd last byte goes out with a zero beside it, which still falls inside the allocation
    // because its length is even.
    return xmsDriver.moveTo(block, start, source.first(evenPart)) &&
           (evenPart == source.size() ||
            xmsDriver.moveTo(block, start + evenPart, std::array{source.back(), '\0'}));
}

uint32_t XmsHeap::allocationLength(XmsHandle handle) const {
    const auto index = blockIndexOf(handle);
    std::array<char, LENGTH_WORD> word{};
    if (!index || !xmsDriver.moveFrom(blocks_[*index].handle, offsetOf(handle), word)) return 0;
    return static_cast<uint8_t>(word[0]) | static_cast<uint32_t>(static_cast<uint8_t>(word[1])) << 8;
}

void XmsHeap::compactAll() {
    for (XmsBlock& block : blocks_) compactBlock(block);
}

void XmsHeap::compactBlock(XmsBlock& block) {
    auto& freed = block.freedSinceCompaction;
    std::ranges::sort(freed);
    for (auto record = freed.begin(); record != freed.end();) {
        const uint32_t start = record->first;
        uint32_t end = start;
        // Neighbours are joined before the holes are touched: the freed records (0, 4) and (6, 10)
        // make one run from 0 to 18.
        for (; record != freed.end() && record->first == end; ++record) end += LENGTH_WORD + record->second;
        mergeHole(block, start, end);
    }
    freed.clear();
}

std::optional<size_t> XmsHeap::blockIndexOf(XmsHandle handle) const {
    for (size_t index = 0; index < blocks_.size(); ++index) {
        if (static_cast<uint8_t>(blocks_[index].handle) == handle >> OFFSET_BITS) return index;
    }
    return std::nullopt;
}

void XmsRecord::clear() {
    if (handle_ != 0) xmsHeap.free(std::exchange(handle_, 0));
}

bool XmsRecord::store(std::span<const char> bytes) {
    // The first store fixes the space: after one of 7 bytes, later ones may bring up to 8, and
    // longer ones return false until clear.
    if (handle_ == 0) handle_ = xmsHeap.alloc(bytes.size());
    return handle_ != 0 && xmsHeap.write(handle_, bytes);
}

}  // namespace halvex
