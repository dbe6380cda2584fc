#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

namespace platform {

// An asset opened to be read in pieces where and when they are needed (a
// clip played from its file), instead of held whole in memory.
class AssetReader {
public:
    virtual ~AssetReader() = default;
    // The file's size when it was opened.
    virtual std::uint64_t Size() const = 0;
    // Reads up to `count` bytes from `offset` into `into` and returns how many
    // it read: fewer only at the end of the file or when reading fails.
    virtual std::size_t ReadAt(std::uint64_t offset, void* into, std::size_t count) = 0;
};

// Bytes already in memory (a std::string or a byte vector), read like a file.
template <class Bytes>
class MemoryAssetReader : public AssetReader {
public:
    explicit MemoryAssetReader(Bytes fileBytes) : bytes(std::move(fileBytes)) {}
    std::uint64_t Size() const override { return bytes.size(); }
    std::size_t ReadAt(std::uint64_t offset, void* into, std::size_t count) override {
        if (offset >= bytes.size()) return 0;
        const std::size_t got = std::min<std::uint64_t>(count, bytes.size() - offset);
        std::memcpy(into, bytes.data() + offset, got);
        return got;
    }

private:
    Bytes bytes;
};

}  // namespace platform
