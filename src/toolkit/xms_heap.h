// The heap in extended memory that holds the bulk of the data: the lines of a description list and the
// packages' area records. An allocation is named by a handle, and is read and written by copying.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <vector>

namespace halvex {

// The low byte of the block's driver handle, then 24 bits of offset. 0 is no allocation.
using XmsHandle = uint32_t;

// Up to `used`, a block is a row of records: a length word and that many bytes, or a zero word, a 32-bit
// length, and free space.
struct XmsBlock {
    uint16_t handle = 0;
    uint32_t used = 0;
    uint32_t sizeKb = 0;

    // An index of the free records, so that finding room never means walking the block.
    std::vector<std::pair<uint32_t, uint32_t>> freedSinceCompaction;  // offset and length
    std::map<uint32_t, uint32_t> holes;                               // the same, merged
    std::set<std::pair<uint32_t, uint32_t>> holesByLength;            // length and offset
};

class XmsHeap {
public:
    XmsHeap() = default;
    XmsHeap(const XmsHeap&) = delete;
    XmsHeap& operator=(const XmsHeap&) = delete;
    ~XmsHeap() { release(); }

    // 0 asks for all there is. True when at least one block was had, even if less than was asked for.
    [[nodiscard]] bool init(uint32_t kb);
    bool release();

    // An odd size grows by one.
    [[nodiscard]] XmsHandle alloc(size_t size);
    bool free(XmsHandle handle);

    // Copies the whole allocation, for which the destination must have room.
    [[nodiscard]] bool read(std::span<char> destination, XmsHandle handle) const;
    [[nodiscard]] bool write(XmsHandle handle, std::span<const char> source);

    // 0 for a handle that names no allocation.
    uint32_t allocationLength(XmsHandle handle) const;

    // Merges free records, and gives those at the end of a block back to its unused part.
    void compactAll();

    std::span<const XmsBlock> blocks() const { return blocks_; }

private:
    XmsHandle allocFirstFit(uint32_t length);
    static void compactBlock(XmsBlock& block);
    std::optional<size_t> blockIndexOf(XmsHandle handle) const;

    std::vector<XmsBlock> blocks_;
    size_t currentBlock_ = 0;
};

extern XmsHeap xmsHeap;

// One allocation in xmsHeap that frees itself.
class XmsRecord {
public:
    XmsRecord() = default;
    XmsRecord(const XmsRecord&) = delete;
    XmsRecord& operator=(const XmsRecord&) = delete;
    ~XmsRecord() { clear(); }

    explicit operator bool() const { return handle_ != 0; }
    void clear();
    void swap(XmsRecord& other) noexcept { std::swap(handle_, other.handle_); }

    // Every store of one record has the same size, so only the first can run out of room.
    [[nodiscard]] bool store(std::span<const char> bytes);
    bool load(std::span<char> bytes) const { return handle_ != 0 && xmsHeap.read(bytes, handle_); }

private:
    XmsHandle handle_ = 0;
};

}  // namespace halvex
