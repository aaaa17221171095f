#include "toolkit/heap_log.h"

#include <algorithm>

#include "platform/far_heap.h"
#include "platform/files/new_file.h"
#include "platform/files/text_file.h"
#include "toolkit/text/format.h"
#include "toolkit/text/strings.h"

namespace halvex {
namespace {

constexpr std::string_view UNPRINTABLE{"\0\n\r\x1A\xF9\xFB\xFC\xFD", 8};
constexpr char IN_THEIR_PLACE = '\xFA';

}  // namespace

void writeHeapLog() {
    const std::vector<platform::HeapBlock> blocks = platform::walkHeap();
    platform::NewFile log("memory.log");
    for (const platform::HeapBlock& block : blocks) {
        const std::string_view bytes(block.firstBytes.data(), std::min(block.size, block.firstBytes.size()));
        const String start = withCharsReplaced(bytes, UNPRINTABLE, IN_THEIR_PLACE);
        log.write(formatString("USED %5lu %04X:%04X \"%s\"%s", block.size, block.address >> 16 & 0xFFFF,
                               block.address & 0xFFFF, start, platform::LINE_END));
    }
    // The program is on its way out with a worse problem than a missing log.
    [[maybe_unused]] const bool written = log.commit();
}

}  // namespace halvex
