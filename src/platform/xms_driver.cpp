/*
 * Hands out zeroed blocks of ordinary memory under 16-bit handles and copies bytes in and out of
 * them. A handle is a position in blocks_ plus FIRST_HANDLE, so entries are emptied and reused but
 * not erased, which would shift the handles after them. Both moves go through locate, which checks
 * the handle and range before a byte is copied.
 */
#include "platform/xms_driver.h"

#include <algorithm>
#include <cstring>

namespace halvex::platform {

// Like any driver, it is there before the program's globals and stays until they are gone.
[[gnu::init_priority(101)]] XmsDriver xmsDriver;

namespace {

constexpr size_t KB = 1024;

}  // namespace

std::optional<uint16_t> XmsDriver::allocate(uint32_t sizeKb) {
    if (!installed || sizeKb == 0 || sizeKb > freeKb) return std::nullopt;
    // Not from `new`: this memory is no part of the far heap, and untouched pages cost nothing.
    Block block{std::unique_ptr<char, Release>(static_cast<char*>(std::calloc(sizeKb, KB))), sizeKb};
    if (!block.memory) return std::nullopt;

    // A freed entry is used again before the table grows, so a stale handle may come to name a new
    // block.
    auto slot = std::ranges::find_if(blocks_, [](const Block& other) { return !other.memory; });
    if (slot == blocks_.end()) slot = blocks_.emplace(slot);
    *slot = std::move(block);
    freeKb -= sizeKb;
    return static_cast<uint16_t>(FIRST_HANDLE + (slot - blocks_.begin()));
}

bool XmsDriver::free(uint16_t handle) {
    Block* block = find(handle);
    if (!block) return false;
    // The size must be read before the entry is cleared. A second free of the handle finds no
    // memory and so cannot credit it twice.
    freeKb += block->sizeKb;
    *block = {};
    return true;
}

bool XmsDriver::moveFrom(uint16_t handle, uint32_t offset, std::span<char> destination) {
    const char* source = locate(handle, offset, destination.size());
    if (source) std::memcpy(destination.data(), source, destination.size());
    return source != nullptr;
}

bool XmsDriver::moveTo(uint16_t handle, uint32_t offset, std::span<const char> source) {
    char* destination = locate(handle, offset, source.size());
    if (destination) std::memcpy(destination, source.data(), source.size());
    return destination != nullptr;
}

XmsDriver::Block* XmsDriver::find(uint16_t handle) {
    // Handle 0 wraps round to the largest size_t and fails the range test below.
    const size_t index = size_t{handle} - FIRST_HANDLE;
    return index < blocks_.size() && blocks_[index].memory ? &blocks_[index] : nullptr;
}

char* XmsDriver::locate(uint16_t handle, uint32_t offset, size_t count) {
    Block* block = find(handle);
    // In a block of 1 KB, 2 bytes at offset 1022 end at 1024 and pass; at 1023 they are refused.
    if (!block || count % 2 != 0 || offset + count > block->sizeKb * KB) return nullptr;
    return block->memory.get() + offset;
}

}  // namespace halvex::platform
