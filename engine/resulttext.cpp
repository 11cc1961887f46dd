#include "resulttext.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

namespace velq::engine {
namespace {

// Where the result text leaves fixed notation; see resulttext.h.
constexpr int smallestFixedExponent = -5;
constexpr int largestFixedExponent = 14;
constexpr int significantDigits = 15;

// Room for the 17 digits of a shortest text, and for a copy of 16 (below) from any of them.
constexpr std::size_t digitRoom = 32;
constexpr auto allZeros = [] {
    std::array<char, digitRoom> zeros{};
    zeros.fill('0');
    return zeros;
}();

// The significant digits of a value and the decimal exponent of the first one. The digits are
// followed by '0' to the end: the text is put together from copies of a fixed size, which read
// those zeros beyond the last digit (a whole number takes its trailing zeros from them).
struct Decimal {
    std::array<char, digitRoom> digits = allZeros;
    int count = 0;
    int exponent = 0;
};

// Splits to_chars' scientific text of a magnitude, "d.ddde+XX", into digits and exponent.
Decimal splitScientific(const char *text, const char *end)
{
    Decimal d;
    const char *e = end - 1;
    while (*e != 'e')
        --e;
    d.digits[0] = text[0];
    d.count = 1;
    if (e > text + 1) { // "d.ddd": the point stands second
        std::copy(text + 2, e, d.digits.begin() + 1);
        d.count += static_cast<int>(e - (text + 2));
    }
    int exponent = 0;
    for (const char *c = e + 2; c < end; ++c)
        exponent = exponent * 10 + (*c - '0');
    d.exponent = e[1] == '-' ? -exponent : exponent;
    return d;
}

// The value rounded to 15 significant digits. The shortest text that reads back as the double
// lies within half an ulp of it, which is far less than half a unit of the 15th digit; so
// rounding those digits gives the same result as rounding the exact value, unless they stop
// exactly on a midpoint ("...5" as the 16th and last digit). Only then is the exact value
// needed, which to_chars with a precision gives, more slowly. Subnormal numbers have fewer
// bits, so their shortest text is no guide either.
Decimal exactDigits(double magnitude)
{
    char text[40];
    const auto exact = std::to_chars(text, text + sizeof text, magnitude,
                                     std::chars_format::scientific, significantDigits - 1);
    return splitScientific(text, exact.ptr);
}

Decimal roundedDigits(double magnitude)
{
    if (magnitude < std::numeric_limits<double>::min())
        return exactDigits(magnitude);
    char text[40];
    const auto shortest =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific);
    Decimal d = splitScientific(text, shortest.ptr);
    if (d.count <= significantDigits)
        return d;

    const bool exactMidpoint =
        d.count == significantDigits + 1 && d.digits[significantDigits] == '5';
    if (exactMidpoint)
        return exactDigits(magnitude);

    const bool roundUp = d.digits[significantDigits] >= '5';
    d.count = significantDigits;
    std::fill(d.digits.begin() + significantDigits, d.digits.end(), '0');
    if (roundUp) {
        int i = significantDigits - 1;
        while (i >= 0 && d.digits[i] == '9')
            d.digits[i--] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else { // 9.99...9 became 10.00...0
            d.digits[0] = '1';
            d.count = 1;
            ++d.exponent;
        }
    }
    return d;
}

#if defined(__SIZEOF_INT128__)
// The quick way: the double is m * 2^e exactly, so m * 2^e * 10^p can be formed in 128-bit
// integers for the scales that ordinary results need, and its whole part and the rest beyond
// it tell the rounding exactly, with no decimal text in between. It earns its place: a factor
// rule on the benchmark's input mix costs markedly fewer instructions with it than on the exact
// way alone, as scripts/run-benchmarks --instructions measures. Where the compiler has no
// 128-bit integers, every result takes the exact way.
__extension__ using Wide = unsigned __int128;

constexpr std::uint64_t lowest15Digits = 100000000000000;  // 10^14
constexpr std::uint64_t beyond15Digits = 1000000000000000; // 10^15

template <std::uint64_t Base, std::size_t Count>
constexpr std::array<std::uint64_t, Count> powersOf()
{
    std::array<std::uint64_t, Count> powers{};
    std::uint64_t power = 1;
    for (auto &p : powers) {
        p = power;
        power *= Base;
    }
    return powers;
}
constexpr auto powersOfFive = powersOf<5, 28>();
constexpr auto powersOfTen = powersOf<10, 20>();

// Where the part beyond the whole number lies against one half.
enum class Rest { BelowHalf, Half, AboveHalf };

template <typename Number> Rest compareWithHalf(Number rest, Number whole)
{
    const Number twice = rest * 2;
    return twice < whole ? Rest::BelowHalf : twice == whole ? Rest::Half : Rest::AboveHalf;
}

struct Scaled {
    std::uint64_t whole = 0;
    Rest rest = Rest::BelowHalf;
};

// m * 2^e * 10^p split into its whole part and the rest, or nothing when the scale lies
// outside what 128 bits hold exactly (results below about 1E-13 or from 1E+34 on).
std::optional<Scaled> scale(std::uint64_t m, int e, int p)
{
    if (p >= 0) {
        if (p >= static_cast<int>(powersOfFive.size()))
            return std::nullopt;
        // m * 2^e * 10^p = (m * 5^p) * 2^(e + p)
        const Wide n = Wide(m) * powersOfFive[static_cast<std::size_t>(p)];
        const int shift = e + p;
        if (shift >= 0) // a whole number below 10^16, so the shift loses nothing
            return Scaled{static_cast<std::uint64_t>(n << shift), Rest::BelowHalf};
        const int down = -shift;
        if (down >= 127)
            return std::nullopt;
        const Wide whole = n >> down;
        const Wide rest = n - (whole << down);
        return Scaled{static_cast<std::uint64_t>(whole), compareWithHalf(rest, Wide(1) << down)};
    }
    const int d = -p;
    if (d >= static_cast<int>(powersOfTen.size()) || e > 70)
        return std::nullopt;
    // m * 2^e / 10^d, with 2^e on whichever side keeps both whole
    const Wide numerator = e >= 0 ? Wide(m) << e : Wide(m);
    const Wide denominator = Wide(powersOfTen[static_cast<std::size_t>(d)]) << (e >= 0 ? 0 : -e);
    const Wide whole = numerator / denominator;
    const Wide rest = numerator - whole * denominator;
    return Scaled{static_cast<std::uint64_t>(whole), compareWithHalf(rest, denominator)};
}

// The 15 digits as a whole number from 10^14 up to (not including) 10^15, and the decimal
// exponent of the first; nothing for subnormal numbers, extreme exponents and true ties,
// which take the exact way.
struct Rounded {
    std::uint64_t digits;
    int exponent;
};

std::optional<Rounded> roundQuickly(double magnitude)
{
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int biased = static_cast<int>(bits >> 52);
    if (biased == 0)
        return std::nullopt;
    const std::uint64_t m = (bits & ((std::uint64_t(1) << 52) - 1)) | (std::uint64_t(1) << 52);
    const int e = biased - 1075;
    // floor(log2(magnitude) * log10(2)): the decimal exponent is this one or the next.
    int exponent = ((biased - 1023) * 78913) >> 18;
    for (int attempt = 0; attempt < 2; ++attempt, ++exponent) {
        const auto scaled = scale(m, e, significantDigits - 1 - exponent);
        if (!scaled)
            return std::nullopt;
        if (scaled->whole >= beyond15Digits)
            continue;
        if (scaled->rest == Rest::Half)
            return std::nullopt;
        const std::uint64_t digits = scaled->whole + (scaled->rest == Rest::AboveHalf ? 1 : 0);
        if (digits == beyond15Digits) // 9.99...9 became 10.00...0
            return Rounded{lowest15Digits, exponent + 1};
        return Rounded{digits, exponent};
    }
    return std::nullopt;
}

// A number below 10^8 as eight digits in the eight bytes of a word, the first digit in the
// lowest byte, each still a value 0-9; all eight are formed at once.
std::uint64_t eightDigits(std::uint64_t n)
{
    // Two lanes of four digits, then four lanes of two, then eight of one: in each step a lane
    // is split by a multiplication that stands for the division and cannot carry into the next.
    const std::uint64_t fours = (n / 10000) | ((n % 10000) << 32);
    const std::uint64_t hundreds = ((fours * 10486) >> 20) & 0x0000007f0000007fu;
    const std::uint64_t twos = hundreds | ((fours - hundreds * 100) << 16);
    const std::uint64_t tens = ((twos * 103) >> 10) & 0x000f000f000f000fu;
    return tens | ((twos - tens * 10) << 8);
}

// Writes the digits of such a word as characters, the lowest byte first: one store where the
// machine keeps a word's lowest byte first, byte by byte where it does not.
void writeDigits(std::uint64_t digits, char *to)
{
    const std::uint64_t characters = digits + 0x3030303030303030u; // '0' added in every byte
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(to, &characters, sizeof characters);
    } else {
        for (std::size_t i = 0; i < sizeof characters; ++i)
            to[i] = static_cast<char>(characters >> (8 * i));
    }
}

// The digits of a rounded value without its trailing zeros.
Decimal decimalOf(Rounded rounded)
{
    // 15 digits: 7 in the high word (after one leading zero), 8 in the low.
    const std::uint64_t high = eightDigits(rounded.digits / 100000000);
    const std::uint64_t low = eightDigits(rounded.digits % 100000000);
    // A zero digit is a zero byte, and the last digits stand in the highest bytes.
    const int trailingZeros =
        low != 0 ? std::countl_zero(low) / 8 : 8 + std::countl_zero(high) / 8; // high is never 0
    Decimal d;
    // The high word's seven digits, and a zero after them that the low word's first replaces.
    writeDigits(high >> 8, d.digits.data());
    writeDigits(low, d.digits.data() + 7);
    d.count = significantDigits - trailingZeros;
    d.exponent = rounded.exponent;
    return d;
}

std::optional<Decimal> quickDigits(double magnitude)
{
    const std::optional<Rounded> rounded = roundQuickly(magnitude);
    if (!rounded)
        return std::nullopt;
    return decimalOf(*rounded);
}
#else
std::optional<Decimal> quickDigits(double)
{
    return std::nullopt;
}
#endif

} // namespace

OutputText resultText(double value)
{
    if (value == 0.0) // also negative zero, which would otherwise show as '-0'
        return OutputText("0");

    const double magnitude = std::abs(value);
    Decimal d;
    if (const std::optional<Decimal> quick = quickDigits(magnitude)) {
        d = *quick;
    } else {
        d = roundedDigits(magnitude);
        while (d.count > 1 && d.digits[d.count - 1] == '0')
            --d.count;
    }
    const int exponent = d.exponent;

    // The digits go in by copies of 16, which compile to two moves where a copy of the exact
    // length calls memcpy. They earn their place: a factor rule on the input mix costs fewer
    // instructions with them than with exact copies, as scripts/run-benchmarks --instructions
    // measures. A copy may run past its piece, within `out`; the next piece or the end of the
    // text covers what it wrote there.
    char out[40]; // the text is at most 22 characters, and no copy runs beyond the 33rd
    char *o = out;
    auto put = [&o](const char *from, int count) {
        std::memcpy(o, from, 16);
        o += count;
    };
    if (value < 0)
        *o++ = '-';
    if (exponent >= smallestFixedExponent && exponent <= largestFixedExponent) {
        if (exponent < 0) {
            std::memcpy(o, "0.000000", 8);
            o += 1 - exponent;
            put(d.digits.data(), d.count);
        } else {
            put(d.digits.data(), exponent + 1); // a whole number's zeros follow its digits
            if (d.count > exponent + 1) {
                *o++ = '.';
                put(d.digits.data() + exponent + 1, d.count - exponent - 1);
            }
        }
    } else {
        *o++ = d.digits[0];
        if (d.count > 1) {
            *o++ = '.';
            put(d.digits.data() + 1, d.count - 1);
        }
        *o++ = 'E';
        *o++ = exponent < 0 ? '-' : '+';
        const int magnitude = std::abs(exponent);
        if (magnitude < 10)
            *o++ = '0';
        o = std::to_chars(o, out + sizeof out, magnitude).ptr;
    }
    return OutputText(std::string_view(out, static_cast<std::size_t>(o - out)));
}

} // namespace velq::engine
