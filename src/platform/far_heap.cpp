/*
 * Replaces the global `new` and `delete` with versions that put a header before each block and a
 * guard value after it. The blocks form a circular list through `ring`, newest at its tail, and
 * the counters follow each link and unlink. Releasing a block checks it, while heapIsSound moves a
 * cursor round the same list a few steps per call; both report through `damaged`.
 */
#include "platform/far_heap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace halvex::platform {
namespace {

constexpr int BLOCKS_PER_CHECK = 32;
constexpr uint32_t GUARD = 0x48564C58;

// The alignment also rounds up the header's size, so the data right behind it suits any ordinary
// type.
struct alignas(std::max_align_t) Header {
    Header* prev;
    Header* next;
    size_t size;
    size_t seal;  // the size again, disguised

    char* data() { return reinterpret_cast<char*>(this + 1); }
    bool isSealed() const { return seal == (size ^ GUARD); }
    // The seal is checked first because the size tells where the guard lies.
    bool isSound() { return isSealed() && std::memcmp(data() + size, &GUARD, sizeof GUARD) == 0; }
};

// All constant-initialised: `new` is called before any constructor of ours has run.
Header ring{&ring, &ring, 0, 0};
Header* nextToCheck = &ring;
size_t capacity = DEFAULT_HEAP_CAPACITY;
size_t bytesUsed = 0;
size_t blockCount = 0;
bool damaged = false;

void* allocate(size_t size) noexcept {
    if (size > heapBytesFree()) return nullptr;
    auto* block = static_cast<Header*>(std::malloc(sizeof(Header) + size + sizeof GUARD));
    if (!block) return nullptr;
    *block = {ring.prev, &ring, size, size ^ GUARD};
    ring.prev->next = block;
    ring.prev = block;
    // Copied bytewise, as the end of the data may not be aligned for a 32-bit value.
    std::memcpy(block->data() + size, &GUARD, sizeof GUARD);
    // Counts only what callers asked for, without header and guard.
    bytesUsed += size;
    ++blockCount;
    return block->data();
}

void* allocateOrHandle(size_t size) {
    for (;;) {
        if (void* memory = allocate(size)) return memory;
        const std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        // The handler must free memory, raise the capacity, install another handler or not return;
        // otherwise this loop goes on.
        handler();
    }
}

void release(void* memory) noexcept {
    if (!memory) return;
    Header* block = static_cast<Header*>(memory) - 1;
    if (!block->isSound()) damaged = true;
    if (!block->isSealed()) return;  // its links cannot be trusted either
    // The cursor has to leave the block before it is freed, or the next heapIsSound would read
    // freed memory.
    if (nextToCheck == block) nextToCheck = block->next;
    block->prev->next = block->next;
    block->next->prev = block->prev;
    bytesUsed -= block->size;
    --blockCount;
    std::free(block);
}

}  // namespace

size_t heapBytesFree() {
    // The capacity may be set below what is in use: with 100 against 150 used, this gives 0
    // instead of wrapping round.
    return capacity - std::min(capacity, bytesUsed);
}

size_t heapBytesUsed() {
    return bytesUsed;
}

void setHeapCapacity(size_t bytes) {
    capacity = bytes;
}

bool heapIsSound() {
    for (int i = 0; i < BLOCKS_PER_CHECK && !damaged; ++i) {
        // The ring's own header carries no valid seal and no data, so it is passed over, though it
        // costs a step: 100 blocks take 101 steps, or four calls.
        damaged = nextToCheck != &ring && !nextToCheck->isSound();
        nextToCheck = nextToCheck->next;
    }
    return !damaged;
}

std::vector<HeapBlock> walkHeap() {
    // Taken before reserve, whose storage comes from this heap too and joins the tail: with 3
    // blocks it is the fourth and stays off the list. Reserving also keeps emplace_back from
    // allocating during the walk.
    const size_t count = blockCount;
    std::vector<HeapBlock> blocks;
    blocks.reserve(count);
    for (Header* block = ring.next; blocks.size() < count && block->isSealed(); block = block->next) {
        HeapBlock& seen =
            blocks.emplace_back(HeapBlock{reinterpret_cast<uintptr_t>(block->data()), block->size});
        std::memcpy(seen.firstBytes.data(), block->data(), std::min(block->size, seen.firstBytes.size()));
    }
    return blocks;
}

}  // namespace halvex::platform

// Every form is replaced, so that none of the run time's own meets a block of ours.
using halvex::platform::allocate;
using halvex::platform::allocateOrHandle;
using halvex::platform::release;

// clang-format off
void* operator new(size_t size) { return allocateOrHandle(size); }
void* operator new[](size_t size) { return allocateOrHandle(size); }
// The nothrow forms return null at once, without calling the new-handler.
void* operator new(size_t size, const std::nothrow_t& /*tag*/) noexcept { return allocate(size); }
void* operator new[](size_t size, const std::nothrow_t& /*tag*/) noexcept { return allocate(size); }
void operator delete(void* memory) noexcept { release(memory); }
void operator delete[](void* memory) noexcept { release(memory); }
void operator delete(void* memory, size_t /*size*/) noexcept { release(memory); }
void operator delete[](void* memory, size_t /*size*/) noexcept { release(memory); }
void operator delete(void* memory, const std::nothrow_t& /*tag*/) noexcept { release(memory); }
void operator delete[](void* memory, const std::nothrow_t& /*tag*/) noexcept { release(memory); }
// clang-format on
