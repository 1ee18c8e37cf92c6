#pragma once

// The real numbers of the drawing model: 80-bit extended precision, a 64-bit
// significand with the x87's exponent range, every operation rounded once to
// nearest, ties to even. Values are rounded only where they are stored (as
// double or Real6) or truncated to an integer. The same clicks must give the
// same pixels bit for bit on every machine, so this is the one place that
// knows how that arithmetic is done:
//
//   - on x86 with GCC or Clang (Linux, MinGW-w64), in the x87 unit itself, as
//     `long double`: the fast way;
//   - everywhere else (aarch64, MSVC, or when CURVILLON_PORTABLE_EXTENDED is
//     forced on), in software: Boost.Multiprecision's binary float with the
//     x87's 64 significand bits and exponent range, which rounds each
//     operation exactly as the x87 does at its default precision.
//
// Both give `Extended` the same few operations, no more: exact conversion
// from int32 and double, + - * / and negation, comparisons, conversion to
// double rounded once, truncation to int32, and the bits in the x87's layout.

#include <cstdint>
#include <limits>
#include <stdexcept>

#if defined(__FAST_MATH__)
#error "the drawing model must not be compiled with -ffast-math"
#endif

#if !defined(CURVILLON_PORTABLE_EXTENDED)
#error "the build says which Extended to use: define CURVILLON_PORTABLE_EXTENDED as 0 or 1"
#endif

#if CURVILLON_PORTABLE_EXTENDED
#include <boost/multiprecision/cpp_bin_float.hpp>
#else
#if !(defined(__x86_64__) || defined(__i386__)) || !(defined(__GNUC__) || defined(__clang__))
#error "the x87 Extended needs x86 and GCC or Clang; build with CURVILLON_PORTABLE_EXTENDED=ON"
#endif
static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 80-bit extended format (64-bit significand)");
static_assert(std::numeric_limits<long double>::round_style == std::round_to_nearest);
static_assert(sizeof(long double) >= 10, "the x87 format takes ten bytes");
#endif

// The model is built with one Extended, yet a program that compares the two
// types, or times both, links a second build of it, with the other type,
// beside the first. Everything whose layout or results depend on the type
// (Extended itself, Real6, the world window, the Bezier code, and whatever
// code builds on them) is therefore declared in an inline
// namespace named for the type: the two builds' WorldWindow, say, are then
// two classes with two sets of symbols, and neither build's inline functions
// can stand in for the other's at link time. The code still says
// curvillon::WorldWindow. What is the same in both stays in `curvillon`
// itself: the raster code, which knows no Extended, and ExtendedParts, the
// bits by which values pass from one build to the other.
//
//   namespace curvillon {
//   CURVILLON_MODEL_NAMESPACE_BEGIN
//   ...
//   CURVILLON_MODEL_NAMESPACE_END
//   } // namespace curvillon
//
// A header that forgets to include this one fails to compile, rather than
// quietly declaring its names for both builds.
#if CURVILLON_PORTABLE_EXTENDED
#define CURVILLON_MODEL_NAMESPACE_BEGIN inline namespace soft_extended {
#else
#define CURVILLON_MODEL_NAMESPACE_BEGIN inline namespace x87_extended {
#endif
#define CURVILLON_MODEL_NAMESPACE_END }

namespace curvillon {

// An Extended's bits as the x87 holds them:
//
//   significand  64 bits, bit 63 the integer bit (1 for every normal number)
//   exponent     15 bits, bias 16383; 0 for zero (and subnormals), 0x7FFF for
//                infinities (significand 2^63) and NaNs
//   negative     the sign
//
//   value = (-1)^negative * significand * 2^(exponent - 16383 - 63)
//
// The same in every build of the model, whichever its Extended.
struct ExtendedParts {
    std::uint64_t significand = 0;
    int exponent = 0;
    bool negative = false;

    static constexpr int kBias = 16383;
    static constexpr int kSpecialExponent = 0x7FFF;
    static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
};

CURVILLON_MODEL_NAMESPACE_BEGIN

class Extended {
public:
#if CURVILLON_PORTABLE_EXTENDED
    using Representation = boost::multiprecision::cpp_bin_float_double_extended;
#else
    using Representation = long double;
#endif

    Extended() = default;
    // Exact: every int32 and every double has an Extended of the same value.
    Extended(std::int32_t value) : value_(value)
    {}
    Extended(double value) : value_(value)
    {}

    // Rounded once, to nearest, ties to even.
    explicit operator double() const
    {
        return static_cast<double>(value_);
    }

    friend Extended operator+(const Extended& a, const Extended& b)
    {
        return Extended(Sum(a.value_, b.value_), {});
    }
    friend Extended operator-(const Extended& a, const Extended& b)
    {
        return Extended(Sum(a.value_, -b.value_), {});
    }
    friend Extended operator*(const Extended& a, const Extended& b)
    {
        return Extended(a.value_ * b.value_, {});
    }
    friend Extended operator/(const Extended& a, const Extended& b)
    {
        return Extended(a.value_ / b.value_, {});
    }
    friend Extended operator-(const Extended& a)
    {
        return Extended(-a.value_, {});
    }

    // As IEEE: any comparison with a NaN is false, -0 equals 0.
    friend bool operator==(const Extended& a, const Extended& b)
    {
        return a.value_ == b.value_;
    }
    friend bool operator<(const Extended& a, const Extended& b)
    {
        return a.value_ < b.value_;
    }
    friend bool operator<=(const Extended& a, const Extended& b)
    {
        return a.value_ <= b.value_;
    }
    friend bool operator>(const Extended& a, const Extended& b)
    {
        return a.value_ > b.value_;
    }
    friend bool operator>=(const Extended& a, const Extended& b)
    {
        return a.value_ >= b.value_;
    }

    // Rounds toward zero to a 32-bit integer. Values beyond the int32 range
    // saturate (and NaN gives the lowest value) instead of being undefined;
    // any of them lies far off the surface, where drawing is skipped.
    friend std::int32_t Trunc(const Extended& value)
    {
        if (value >= Extended(2147483648.0))
            return std::numeric_limits<std::int32_t>::max();
        if (!(value > Extended(-2147483649.0))) // also catches NaN
            return std::numeric_limits<std::int32_t>::min();
        return static_cast<std::int32_t>(value.value_);
    }

    [[nodiscard]] ExtendedParts Parts() const;
    // Subnormals (exponent 0, significand not 0) exist on the x87 only; in
    // software they give zero. The model never comes near them.
    [[nodiscard]] static Extended FromParts(const ExtendedParts& parts);

private:
    struct Raw {};
#if CURVILLON_PORTABLE_EXTENDED
    // a + b, rounded once (a - b is a + -b: negation is exact).
    static Representation Sum(const Representation& a, const Representation& b);
#else
    static Representation Sum(Representation a, Representation b)
    {
        return a + b;
    }
#endif
    Extended(const Representation& value, Raw /*tag*/) : value_(value)
    {}

    Representation value_ = 0;
};

// The x87 rounds to 64 bits only while its control word asks for extended
// precision, as it does by default on Linux and with MinGW-w64; some Windows
// libraries set it to double. Throws rather than draw other pixels.
class ExtendedPrecisionLost : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
void RequireExtendedPrecision();

CURVILLON_MODEL_NAMESPACE_END
} // namespace curvillon
