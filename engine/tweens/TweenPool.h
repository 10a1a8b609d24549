#pragma once

#include "engine/tweens/TweenRecord.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine::Detail {

// Tween records packed in fixed chunks with a free list. Records never
// move, so a reference stays valid while callbacks create more tweens;
// a released slot changes generation, so old handles read stale.
class TweenPool {
public:
    // A fresh record, marked alive.
    [[nodiscard]] std::uint32_t Acquire();
    // Drops the record's callables and makes its slot reusable.
    void Release(std::uint32_t slot);

    [[nodiscard]] TweenRecord& Record(std::uint32_t slot) noexcept {
        return chunks[slot >> ChunkBits]->records[slot & ChunkMask];
    }
    [[nodiscard]] const TweenRecord& Record(std::uint32_t slot) const noexcept {
        return chunks[slot >> ChunkBits]->records[slot & ChunkMask];
    }
    [[nodiscard]] TweenExtras& Extras(std::uint32_t slot) noexcept {
        return chunks[slot >> ChunkBits]->extras[slot & ChunkMask];
    }
    [[nodiscard]] const TweenExtras& Extras(std::uint32_t slot) const noexcept {
        return chunks[slot >> ChunkBits]->extras[slot & ChunkMask];
    }
    // The live record a handle names, or nullptr when the handle is stale.
    [[nodiscard]] TweenRecord* Find(std::uint32_t slot, std::uint32_t generation) noexcept;
    [[nodiscard]] std::size_t Capacity() const noexcept { return slotCount; }

private:
    static constexpr std::uint32_t ChunkBits = 9;
    static constexpr std::uint32_t ChunkSize = 1u << ChunkBits;
    static constexpr std::uint32_t ChunkMask = ChunkSize - 1;
    struct Chunk {
        std::array<TweenRecord, ChunkSize> records;
        std::array<TweenExtras, ChunkSize> extras;
    };

    std::vector<std::unique_ptr<Chunk>> chunks;
    std::vector<std::uint32_t> freeSlots;
    std::uint32_t slotCount = 0;
};

} // namespace Engine::Detail
