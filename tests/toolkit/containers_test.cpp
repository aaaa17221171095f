/*
 * Checks the doubly linked list and the XMS heap, partly against simple models: a vector of node
 * pointers for the list, and handles paired with their expected bytes for the heap. The random
 * runs use fixed seeds, so a failure comes back at the same round. The heap's cases with exact
 * sizes pin down how blocks are taken and how records fit together.
 */
#include <random>

#include "platform/xms_driver.h"
#include "toolkit/dlist.h"
#include "toolkit/temporarily.h"
#include "toolkit/xms_heap.h"

namespace halvex::test {
namespace {

struct Node : DListNode<Node> {};

TEST(DList, FindsByPositionAfterAnyChanges) {
    std::mt19937 random(1);
    DList<Node> list;
    std::vector<Node*> model;
    for (int round = 0; round < 20'000; ++round) {
        const int size = static_cast<int>(model.size());
        const int index = size == 0 ? 0 : static_cast<int>(random() % model.size());
        // Below 400 nodes three actions in four add one; from 400 on five in eight remove one, so
        // the list grows and then hovers around that size. An empty list can only be appended to,
        // which also avoids a modulo by 0.
        const unsigned action = size == 0 ? 0 : random() % (size < 400 ? 4 : 8);
        if (action == 0) {
            model.push_back(&list.append(std::make_unique<Node>()));
        } else if (action == 1) {
            model.insert(model.begin() + index, &list.insertBefore(*model[index], std::make_unique<Node>()));
        } else if (action == 2) {
            model.insert(model.begin() + index + 1,
                         &list.insertAfter(*model[index], std::make_unique<Node>()));
        } else {
            list.remove(*model[index]);
            model.erase(model.begin() + index);
        }
        ASSERT_EQ(list.count(), model.size());
        if (model.empty()) continue;
        const int probe = static_cast<int>(random() % model.size());
        ASSERT_EQ(list.indexOf(*model[probe]), probe);
        ASSERT_EQ(list.at(probe), model[probe]);
    }
    EXPECT_EQ(list.at(list.count()), nullptr);
}

TEST(XmsHeap, TakesTheBlocksItCanGet) {
    // Free KB, wanted KB and the blocks expected. 5000 is split into 4096 and 904. With 6000 free,
    // a wish for 9000 gets one block of 4096 and leaves the other 1904 alone; 3000 free cannot
    // supply the first 4096 of 5000, so nothing is taken. A wish of 0 takes what is free.
    const std::tuple<uint32_t, uint32_t, std::vector<uint32_t>> cases[] = {{9000, 512, {512}},
                                                                           {9000, 5000, {4096, 904}},
                                                                           {3000, 5000, {}},
                                                                           {6000, 9000, {4096}},
                                                                           {700, 0, {700}}};
    for (const auto& [freeKb, wanted, expected] : cases) {
        const Temporarily free(platform::xmsDriver.freeKb, freeKb);
        XmsHeap heap;
        EXPECT_EQ(heap.init(wanted), !expected.empty());
        std::vector<uint32_t> sizes;
        for (const XmsBlock& block : heap.blocks()) sizes.push_back(block.sizeKb);
        EXPECT_EQ(sizes, expected);
        EXPECT_EQ(heap.release(), !expected.empty());
        EXPECT_EQ(heap.alloc(150), 0);
        EXPECT_EQ(platform::xmsDriver.freeKb, freeKb);
    }
}

TEST(XmsHeap, ReusesFreedRoomWhenFull) {
    XmsHeap heap;
    ASSERT_TRUE(heap.init(1));
    const XmsHandle first = heap.alloc(262);
    const XmsHandle second = heap.alloc(150);
    const XmsHandle last = heap.alloc(606);
    // A record costs two bytes more than its data, so the three take 264 + 152 + 608 = 1024 bytes,
    // the whole heap.
    EXPECT_EQ(second - first, 264);
    EXPECT_EQ(heap.alloc(4), 0);

    EXPECT_TRUE(heap.free(first));
    EXPECT_FALSE(heap.free(first));
    // 258 bytes would take 260 of the 264 and leave 4, too few for a free record; 256 leaves 6.
    EXPECT_EQ(heap.alloc(258), 0) << "no room would be left for a free record";
    EXPECT_EQ(heap.alloc(256), first);
    heap.free(first);
    heap.free(second);
    // Neighbouring free records are joined: 264 + 152 = 416 bytes, just enough for 414 and the
    // overhead.
    EXPECT_EQ(heap.alloc(414), first);
    heap.free(last);
    heap.compactAll();
    EXPECT_EQ(heap.blocks()[0].used, 416);
}

TEST(XmsHeap, KeepsEveryAllocationIntactUnderChurn) {
    std::mt19937 random(2);
    XmsHeap heap;
    ASSERT_TRUE(heap.init(16));
    std::vector<std::pair<XmsHandle, std::string>> held;
    for (int round = 0; round < 20'000; ++round) {
        const std::string data(5 + random() % 300, static_cast<char>(round));
        if (const XmsHandle handle = heap.alloc(data.size())) {
            ASSERT_TRUE(heap.write(handle, data));
            held.emplace_back(handle, data);
            continue;
        }
        // Reached once the heap is full. The chosen allocation is swapped to the end, so that
        // pop_back can drop it.
        std::swap(held[random() % held.size()], held.back());
        // Longer than the largest data, 304 bytes, so just the start of what is read is compared.
        std::string back(306, '?');
        ASSERT_TRUE(heap.read(back, held.back().first) && heap.free(held.back().first));
        ASSERT_TRUE(back.starts_with(held.back().second));
        held.pop_back();
    }
    for (const auto& allocation : held) heap.free(allocation.first);
    heap.compactAll();
    EXPECT_EQ(heap.blocks()[0].used, 0);
}

}  // namespace
}  // namespace halvex::test
