#pragma once

#include "core/world/Extended.h"

#include <array>
#include <cstdint>
#include <stdexcept>

namespace curvillon {
CURVILLON_MODEL_NAMESPACE_BEGIN

// A six-byte real number, little-endian:
//
//   byte  0        biased exponent e (bias 129); e = 0 means the value 0
//   bytes 1 .. 4   fraction bits 0 .. 31
//   byte  5        bits 0 .. 6: fraction bits 32 .. 38; bit 7: sign (1 = negative)
//
//   value = (-1)^sign * (1 + f / 2^39) * 2^(e - 129), f the 39-bit fraction
//
// A Real6 reads into Extended exactly. Storing an Extended rounds its magnitude
// to 40 significant bits, ties away from zero; a value too small for the
// exponent stores as zero and one too large is an overflow error.
class Real6 {
public:
    using Bytes = std::array<std::uint8_t, 6>;

    constexpr Real6() = default; // zero
    explicit constexpr Real6(const Bytes& bytes) : bytes_(bytes) {}

    // Rounds `value` into the six-byte form. Throws Real6Overflow when the
    // rounded value needs an exponent above 255 (or is not a finite number).
    [[nodiscard]] static Real6 Round(const Extended& value);

    [[nodiscard]] Extended Value() const;
    [[nodiscard]] constexpr const Bytes& ToBytes() const { return bytes_; }

    friend bool operator==(const Real6&, const Real6&) = default;

private:
    Bytes bytes_{};
};

class Real6Overflow : public std::overflow_error {
public:
    using std::overflow_error::overflow_error;
};

CURVILLON_MODEL_NAMESPACE_END
} // namespace curvillon
