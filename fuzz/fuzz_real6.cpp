// Real6::Round and Real6::Value against MPFR: the exact value rounded by
// MPFR to 40 significant bits, ties away from zero, and the bytes laid out
// from that as Real6.h defines them, so nothing here repeats how Real6.cpp
// does it. Input: 10 bytes, an x87 extended value as it lies in memory
// (64-bit significand with explicit integer bit, then sign and 15-bit
// exponent); an optional 6 more bytes are a Real6 read back as is.
#include "FuzzCheck.h"

#include "core/world/Real6.h"
#include "support/Real6Reference.h"

namespace {

using curvillon::Extended;
using curvillon::ExtendedParts;
using curvillon::Real6;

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

// What a Real6 reads back as must be exactly what its bytes mean, and store
// as the same Real6 (any with exponent byte 0 as the zero one).
void CheckReadBack(const Real6& stored)
{
    FUZZ_CHECK(curvillon::reference::ReadsAs(stored.Value(), stored.ToBytes()));
    FUZZ_CHECK(Real6::Round(stored.Value()) == (stored.ToBytes()[0] == 0 ? Real6{} : stored));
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

    curvillon::reference::Real6Expected expected;
    if (parts.exponent == ExtendedParts::kSpecialExponent)
        expected.overflow = true; // infinity or NaN
    else
        expected = curvillon::reference::ExpectedReal6(parts);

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
