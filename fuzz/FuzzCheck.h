#pragma once

#include "core/raster/RasterSurface.h"
#include "support/GuardedSurface.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

// The fuzzers compare against exact x87 arithmetic; clang must give long
// double the same 80-bit format the core insists on.
static_assert(std::numeric_limits<long double>::digits == 64, "long double must be x87 extended (64-bit significand)");
static_assert(sizeof(long double) >= 10);

// A failed check aborts, so libFuzzer keeps the input as a crash artifact.
#define FUZZ_CHECK(condition)                                                                                          \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);                         \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)

// For checks that are not code the fuzzer should steer by: coverage tracing
// there only slows every run down. Never inlined, or the caller's tracing
// would cover the check after all. (What such a check calls out of line is
// named in coverage-ignore.txt.)
#define FUZZ_UNTRACED __attribute__((noinline, no_sanitize("coverage")))

// For a check that reads every byte of memory the target itself owns: no
// address checks either. What it calls inline must carry the same.
#define FUZZ_UNCHECKED __attribute__((no_sanitize("coverage", "address")))

namespace fuzz {

// The surface's guard check, untraced even where the compiler inlines it.
FUZZ_UNTRACED inline bool GuardIntact(const curvillon::GuardedSurface& surface)
{
    return surface.GuardIntact();
}

// Hands every guard byte of a surface that lives for the whole run to
// AddressSanitizer as off limits: a stray write (or read) outside the surface
// then stops the run at the instruction that made it, instead of being found
// by GuardIntact() after the operation, which must not be called any more.
inline void PoisonGuard(const curvillon::GuardedSurface& surface)
{
    std::vector<const std::uint8_t*> rows;
    for (std::int32_t y = 0; y < surface.Height(); ++y)
        rows.push_back(surface.RowBytes(y));
    std::sort(rows.begin(), rows.end());
    const std::span<const std::uint8_t> block = surface.Block();
    const std::uint8_t* guard = block.data();
    for (const std::uint8_t* row : rows) {
        ASAN_POISON_MEMORY_REGION(guard, static_cast<std::size_t>(row - guard));
        guard = row + 3 * static_cast<std::size_t>(surface.Width());
    }
    ASAN_POISON_MEMORY_REGION(guard, static_cast<std::size_t>(block.data() + block.size() - guard));
}

// A color as one comparable number: red | green << 8 | blue << 16.
constexpr std::uint32_t Key(curvillon::Rgb color)
{
    return color.r | (std::uint32_t{color.g} << 8) | (std::uint32_t{color.b} << 16);
}

// Reads little-endian values off the front of the input. Callers check Left()
// first; a read past the end is a bug in the fuzzer and stops it.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    [[nodiscard]] std::size_t Left() const { return size_ - pos_; }

    [[nodiscard]] std::uint8_t U8()
    {
        FUZZ_CHECK(pos_ < size_);
        return data_[pos_++];
    }

    [[nodiscard]] std::uint16_t U16()
    {
        const auto low = U8();
        const auto high = U8();
        return static_cast<std::uint16_t>(low | (high << 8));
    }

    [[nodiscard]] std::uint32_t U32()
    {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value |= static_cast<std::uint32_t>(U8()) << (8 * i);
        return value;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

} // namespace fuzz
