#pragma once

#include <cstdint>

namespace curvillon {

// A small seeded generator of our own (SplitMix64), for test input that must
// be the same on every machine and with every standard library: the library's
// distributions are free to change how they map numbers to a range, and a
// pinned drawing would then move for no fault of ours.
class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next()
    {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    // A number in [0, bound); the slight bias of the remainder does not matter here.
    std::int32_t NextBelow(std::int32_t bound)
    {
        return static_cast<std::int32_t>(Next() % static_cast<std::uint64_t>(bound));
    }

    // A number in [low, high], both ends included, for any low <= high (the
    // whole range of int32 too); the same slight bias as NextBelow.
    std::int32_t Between(std::int32_t low, std::int32_t high)
    {
        const auto span = static_cast<std::uint64_t>(std::int64_t{high} - low) + 1;
        return static_cast<std::int32_t>(low + static_cast<std::int64_t>(Next() % span));
    }

    std::uint8_t Byte() { return static_cast<std::uint8_t>(Next() >> 56); }

private:
    std::uint64_t state_;
};

} // namespace curvillon
