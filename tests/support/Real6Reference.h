#pragma once

// Real6 worked out from its layout by MPFR rather than by Real6's own code,
// for the reference test and the fuzz target alike.

#include "core/world/Extended.h"
#include "core/world/Real6.h"

#include <cstdint> // before mpfr.h, which then offers the uintmax_t functions

#include <mpfr.h>

namespace curvillon {
// Built on the model: in each build's own namespace (core/world/Extended.h).
CURVILLON_MODEL_NAMESPACE_BEGIN
namespace reference {

inline constexpr int kReal6Bias = 129;

class Mpfr {
public:
    explicit Mpfr(mpfr_prec_t precision) { mpfr_init2(value_, precision); }
    ~Mpfr() { mpfr_clear(value_); }
    Mpfr(const Mpfr&) = delete;
    Mpfr& operator=(const Mpfr&) = delete;

    mpfr_ptr Get() { return value_; }

private:
    mpfr_t value_;
};

// The exact value of finite x87 bits: subnormals (exponent 0) scale like
// exponent 1 without the integer bit.
inline void SetExact(mpfr_ptr out, const ExtendedParts& parts)
{
    const int exponent = parts.exponent == 0 ? 1 : parts.exponent;
    mpfr_set_uj_2exp(out, parts.significand, exponent - ExtendedParts::kBias - 63, MPFR_RNDN); // 64 bits: exact
    if (parts.negative)
        mpfr_neg(out, out, MPFR_RNDN);
}

struct Real6Expected {
    bool overflow = false;
    Real6::Bytes bytes{};
};

// The Real6 of a finite value: MPFR rounds it to 40 bits, ties away from
// zero, with no exponent limit; then Real6's exponent range decides.
inline Real6Expected ExpectedReal6(const ExtendedParts& parts)
{
    Mpfr exact(64);
    SetExact(exact.Get(), parts);
    Mpfr rounded(40);
    mpfr_round_nearest_away(mpfr_set, rounded.Get(), exact.Get());
    if (mpfr_zero_p(rounded.Get()) != 0)
        return {};
    // MPFR's exponent puts the leading bit at 2^(e - 1); Real6's at 2^(e - 129).
    const long biased = mpfr_get_exp(rounded.Get()) - 1 + kReal6Bias;
    if (biased <= 0)
        return {};
    if (biased > 255)
        return {true, {}};
    const bool negative = mpfr_signbit(rounded.Get()) != 0;
    // The 40 significant bits as an integer in [2^39, 2^40): exact.
    mpfr_abs(rounded.Get(), rounded.Get(), MPFR_RNDN);
    mpfr_mul_2si(rounded.Get(), rounded.Get(), 40 - mpfr_get_exp(rounded.Get()), MPFR_RNDN);
    const std::uint64_t fraction = mpfr_get_uj(rounded.Get(), MPFR_RNDN) - (std::uint64_t{1} << 39);

    Real6Expected result;
    result.bytes[0] = static_cast<std::uint8_t>(biased);
    for (std::size_t i = 0; i < 4; ++i)
        result.bytes[1 + i] = static_cast<std::uint8_t>(fraction >> (8 * i));
    result.bytes[5] = static_cast<std::uint8_t>((fraction >> 32) | (negative ? 0x80u : 0u));
    return result;
}

// Whether `value` is exactly what `bytes` mean by the layout.
inline bool ReadsAs(const Extended& value, const Real6::Bytes& bytes)
{
    const ExtendedParts parts = value.Parts();
    if (bytes[0] == 0)
        return parts.exponent == 0 && parts.significand == 0;
    if (parts.exponent == 0 || parts.exponent == ExtendedParts::kSpecialExponent)
        return false;
    std::uint64_t fraction = bytes[5] & 0x7Fu;
    for (std::size_t i = 4; i >= 1; --i)
        fraction = (fraction << 8) | bytes[i];
    Mpfr meant(64);
    mpfr_set_uj_2exp(meant.Get(), (std::uint64_t{1} << 39) | fraction, bytes[0] - kReal6Bias - 39, MPFR_RNDN);
    if ((bytes[5] & 0x80) != 0)
        mpfr_neg(meant.Get(), meant.Get(), MPFR_RNDN);
    Mpfr actual(64);
    SetExact(actual.Get(), parts);
    return mpfr_equal_p(actual.Get(), meant.Get()) != 0;
}

} // namespace reference
CURVILLON_MODEL_NAMESPACE_END
} // namespace curvillon
