// A stand-in for the extended-memory driver, over ordinary memory.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace halvex::platform {

class XmsDriver {
public:
    static constexpr uint16_t FIRST_HANDLE = 1;

    bool installed = true;
    uint32_t freeKb = UINT16_MAX;

    [[nodiscard]] std::optional<uint16_t> allocate(uint32_t sizeKb);
    [[nodiscard]] bool free(uint16_t handle);

    // Moves take an even number of bytes that lie inside the block.
    [[nodiscard]] bool moveFrom(uint16_t handle, uint32_t offset, std::span<char> destination);
    [[nodiscard]] bool moveTo(uint16_t handle, uint32_t offset, std::span<const char> source);

private:
    struct Release {
        void operator()(char* memory) const { std::free(memory); }
    };
    struct Block {
        std::unique_ptr<char, Release> memory;
        uint32_t sizeKb = 0;
    };

    Block* find(uint16_t handle);
    char* locate(uint16_t handle, uint32_t offset, size_t count);

    std::vector<Block> blocks_;
};

extern XmsDriver xmsDriver;

}  // namespace halvex::platform
