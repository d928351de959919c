// A link to a dexel segment in 32 bits: the number of the pool chunk that
// holds it over kDexSlotBits bits of its slot in the chunk; zero is none.
// It reads and writes as a Dexblock pointer would. The segments' next
// links are such links; the engine's node pools own the chunks and keep
// the chunk table up to date.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

struct Dexblock;

inline constexpr int kDexSlotBits = 10;
inline constexpr std::uint32_t kDexSlotMask = (1u << kDexSlotBits) - 1;
// A chunk starts at a multiple of kDexChunkBytes: a header with the
// chunk's number, then its segments. It takes a word less than that, the
// heap's size word of the next block, so that chunks taken one after
// another lie back to back.
inline constexpr std::uintptr_t kDexChunkBytes = std::uintptr_t{1} << 14;
inline constexpr std::size_t kDexChunkAllocation = kDexChunkBytes - sizeof(std::size_t);
inline constexpr std::size_t kDexChunkHeaderBytes = 16;
inline constexpr std::size_t kDexNodeBytes = 24;
inline constexpr std::size_t kDexChunkNodes = (kDexChunkAllocation - kDexChunkHeaderBytes) / kDexNodeBytes;
static_assert(kDexChunkNodes <= kDexSlotMask + 1);

// The first segment byte of each chunk by its number (1 up).
extern unsigned char* const* ncDexChunkNodes;

class DexLink {
 public:
  DexLink() = default;
  DexLink(std::nullptr_t) {}
  DexLink(const Dexblock* segment) : index_(IndexOf(segment)) {}

  operator Dexblock*() const {
    if (index_ == 0) return nullptr;
    unsigned char* nodes = ncDexChunkNodes[index_ >> kDexSlotBits];
    return reinterpret_cast<Dexblock*>(nodes + (index_ & kDexSlotMask) * kDexNodeBytes);
  }
  Dexblock* operator->() const { return *this; }

 private:
  static std::uint32_t IndexOf(const Dexblock* segment) {
    if (segment == nullptr) return 0;
    const auto address = reinterpret_cast<std::uintptr_t>(segment);
    const std::uintptr_t chunk = address & ~(kDexChunkBytes - 1);
    std::uint32_t number;
    std::memcpy(&number, reinterpret_cast<const void*>(chunk), sizeof number);
    const auto slot = static_cast<std::uint32_t>((address - chunk - kDexChunkHeaderBytes) / kDexNodeBytes);
    return number << kDexSlotBits | slot;
  }

  std::uint32_t index_ = 0;
};
