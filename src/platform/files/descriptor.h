// An open file or directory of the host that closes itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace halvex::platform {

class Descriptor {
public:
    Descriptor() = default;
    Descriptor(const std::string& hostPath, int flags);
    Descriptor(Descriptor&& other) noexcept : number_(std::exchange(other.number_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(number_, other.number_);
        return *this;
    }
    ~Descriptor();

    explicit operator bool() const { return number_ >= 0; }
    int number() const { return number_; }

    // The number of bytes read, 0 at the end.
    [[nodiscard]] std::optional<size_t> read(std::span<char> buffer) const;
    [[nodiscard]] std::optional<std::string> readAll() const;
    // Of a file whose size the caller has just seen: it is read to its end all the same.
    [[nodiscard]] std::optional<std::string> readAll(int64_t expectedSize) const;
    [[nodiscard]] bool writeAll(std::string_view bytes) const;
    [[nodiscard]] bool sync() const;

    // Advisory locks that last until the descriptor closes. They wait a moment for another holder.
    [[nodiscard]] bool lockShared() const;
    [[nodiscard]] bool lockExclusive() const;

private:
    int number_ = -1;
};

}  // namespace halvex::platform
