#pragma once

#include "core/raster/RasterSurface.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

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
// there only slows every run down.
#define FUZZ_UNTRACED __attribute__((no_sanitize("coverage")))

namespace fuzz {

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
