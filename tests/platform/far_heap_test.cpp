/*
 * Checks that the heap accounts for its blocks to the byte, refuses what exceeds its capacity and
 * notices a byte written past a block's end.
 */
#include "platform/far_heap.h"

namespace halvex::test {
namespace {

using namespace platform;
using namespace testing;

TEST(FarHeap, KnowsItsBlocksAndRunsOut) {
    const size_t before = heapBytesFree();
    const std::string text(1000, 'x');
    EXPECT_EQ(before - heapBytesFree(), 1001);
    EXPECT_THAT(walkHeap(), Contains(Field(&HeapBlock::address, reinterpret_cast<uintptr_t>(text.data()))));

    setHeapCapacity(heapBytesUsed() + 100'000);
    EXPECT_THROW(std::string(200'000, 'x'), std::bad_alloc);
    setHeapCapacity(DEFAULT_HEAP_CAPACITY);
}

TEST(FarHeap, FindsAWriteBehindABlock) {
    const auto damageAndCheck = [] {
        std::vector<char> block(40);
        const size_t rounds = walkHeap().size();
        if (!heapIsSound()) _exit(1);
        *static_cast<volatile char*>(block.data() + block.size()) = 'x';
        // One call need not find the damage, so as many are made as there were blocks; exit code 0
        // means found, 2 missed, 1 unsound beforehand.
        for (size_t round = 0; round < rounds; ++round) {
            if (!heapIsSound()) _exit(0);
        }
        _exit(2);
    };
    EXPECT_EXIT(damageAndCheck(), ExitedWithCode(0), "");
}

}  // namespace
}  // namespace halvex::test
