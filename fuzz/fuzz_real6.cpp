// Real6::Round and Real6::Value against MPFR: the exact value rounded by
// MPFR to 40 significant bits, ties away from zero, and the bytes laid out
// from that as Real6.h defines them, so nothing here repeats how Real6.cpp
// does it. Input: 10 bytes, an x87 extended value as it lies in memory
// (64-bit significand with explicit integer bit, then sign and 15-bit
// exponent); an optional 6 more bytes are a Real6 read back as is.
#include "FuzzCheck.h"

#include "core/world/Real6.h"

#include <cstdint> // before mpfr.h, which then offers the uintmax_t functions
#include <mpfr.h>

namespace {

using curvillon::Extended;
using curvillon::ExtendedParts;
using curvillon::Real6;

constexpr int kReal6Bias = 129;

class Mpfr {
public:
    explicit Mpfr(mpfr_prec_t precision) { mpfr_init2(value_, precision); }
    ~Mpfr() { mpfr_clear(value_); }
    Mpfr(const Mpfr&) = delete;
    Mpfr& operator=(const Mpfr&) = delete;

    mpfr_ptr get() { return value_; }

private:
    mpfr_t value_;
};

ExtendedParts Split(const std::uint8_t* bytes)
{
    ExtendedParts parts;
    for (int i = 7; i >= 0; --i)
        parts.significand = (parts.significand << 8) | bytes[i];
    const unsigned top = bytes[8] | (unsigned{bytes[9]} << 8);
    parts.exponent = static_cast<int>(top & 0x7FFFu);
    parts.negative = (top & 0x8000u) != 0;
    return parts;
}

// The exact value of finite x87 bits: subnormals (exponent 0) scale like
// exponent 1 without the integer bit.
void SetExact(mpfr_ptr out, const ExtendedParts& parts)
{
    const int exponent = parts.exponent == 0 ? 1 : parts.exponent;
    mpfr_set_uj_2exp(out, parts.significand, exponent - ExtendedParts::kBias - 63, MPFR_RNDN); // 64 bits: exact
    if (parts.negative)
        mpfr_neg(out, out, MPFR_RNDN);
}

struct Rounded {
    bool overflow = false;
    Real6::Bytes bytes{};
};

// The Real6 of a finite value: MPFR rounds it to 40 bits, ties away from
// zero, with no exponent limit; then Real6's exponent range decides.
Rounded Expected(const ExtendedParts& parts)
{
    Mpfr exact(64);
    SetExact(exact.get(), parts);
    Mpfr rounded(40);
    mpfr_round_nearest_away(mpfr_set, rounded.get(), exact.get());
    if (mpfr_zero_p(rounded.get()) != 0)
        return {};
    // MPFR's exponent puts the leading bit at 2^(e - 1); Real6's at 2^(e - 129).
    const long biased = mpfr_get_exp(rounded.get()) - 1 + kReal6Bias;
    if (biased <= 0)
        return {};
    if (biased > 255)
        return {true, {}};
    const bool negative = mpfr_signbit(rounded.get()) != 0;
    // The 40 significant bits as an integer in [2^39, 2^40): exact.
    mpfr_abs(rounded.get(), rounded.get(), MPFR_RNDN);
    mpfr_mul_2si(rounded.get(), rounded.get(), 40 - mpfr_get_exp(rounded.get()), MPFR_RNDN);
    const std::uint64_t fraction = mpfr_get_uj(rounded.get(), MPFR_RNDN) - (std::uint64_t{1} << 39);

    Rounded result;
    result.bytes[0] = static_cast<std::uint8_t>(biased);
    for (std::size_t i = 0; i < 4; ++i)
        result.bytes[1 + i] = static_cast<std::uint8_t>(fraction >> (8 * i));
    result.bytes[5] = static_cast<std::uint8_t>((fraction >> 32) | (negative ? 0x80u : 0u));
    return result;
}

// What a Real6 reads back as: its value from the layout, worked out by MPFR
// and compared with the Extended's exact value.
void CheckReadBack(const Real6& stored)
{
    const Real6::Bytes& bytes = stored.ToBytes();
    const Extended value = stored.Value();
    const ExtendedParts parts = value.Parts();
    if (bytes[0] == 0) {
        FUZZ_CHECK(parts.exponent == 0 && parts.significand == 0);
        FUZZ_CHECK(Real6::Round(value) == Real6{});
        return;
    }
    std::uint64_t fraction = bytes[5] & 0x7Fu;
    for (int i = 4; i >= 1; --i)
        fraction = (fraction << 8) | bytes[static_cast<std::size_t>(i)];
    Mpfr expected(64);
    mpfr_set_uj_2exp(expected.get(), (std::uint64_t{1} << 39) | fraction, bytes[0] - kReal6Bias - 39, MPFR_RNDN);
    if ((bytes[5] & 0x80) != 0)
        mpfr_neg(expected.get(), expected.get(), MPFR_RNDN);

    FUZZ_CHECK(parts.exponent != 0 && parts.exponent != ExtendedParts::kSpecialExponent);
    Mpfr actual(64);
    SetExact(actual.get(), parts);
    FUZZ_CHECK(mpfr_equal_p(actual.get(), expected.get()) != 0);
    FUZZ_CHECK(Real6::Round(value) == stored);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 10)
        return 0;
    const ExtendedParts parts = Split(data);

    // The x87 refuses unnormals, pseudo-infinities and pseudo-NaNs (a nonzero
    // exponent without the integer bit) as invalid operands, and no arithmetic
    // produces them, so they are no input the program can meet. Pseudo-
    // denormals are valid operands and stay in.
    if (parts.exponent != 0 && (parts.significand & ExtendedParts::kIntegerBit) == 0)
        return 0;

    Rounded expected;
    if (parts.exponent == ExtendedParts::kSpecialExponent)
        expected.overflow = true; // infinity or NaN
    else
        expected = Expected(parts);

    bool threw = false;
    Real6 stored;
    try {
        stored = Real6::Round(Extended::FromParts(parts));
    } catch (const curvillon::Real6Overflow&) {
        threw = true;
    }
    FUZZ_CHECK(threw == expected.overflow);
    if (!threw) {
        FUZZ_CHECK(stored.ToBytes() == expected.bytes);
        CheckReadBack(stored);
    }

    if (size >= 16) {
        Real6::Bytes raw{};
        std::memcpy(raw.data(), data + 10, raw.size());
        CheckReadBack(Real6{raw});
    }
    return 0;
}
