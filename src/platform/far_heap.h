// The far heap: a thin layer under `new` that knows its blocks and guards both ends of each.
// A freed block goes straight back to the host, so every block it knows is in use.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace halvex::platform {

constexpr size_t DEFAULT_HEAP_CAPACITY = size_t{1} << 30;

struct HeapBlock {
    uintptr_t address = 0;
    size_t size = 0;
    std::array<char, 50> firstBytes{};
};

size_t heapBytesFree();
size_t heapBytesUsed();

// Past its capacity the heap is out of memory, and `new` calls the new-handler.
void setHeapCapacity(size_t bytes);

// Inspects the next few blocks, so that a call costs the same however many there are. Damage found
// here or when a block was freed is remembered for good.
[[nodiscard]] bool heapIsSound();

// The blocks, oldest first, as far as the chain can be trusted.
std::vector<HeapBlock> walkHeap();

}  // namespace halvex::platform
