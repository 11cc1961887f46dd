#include "resulttext.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace velq::engine {
namespace {

// Where the result text leaves fixed notation; see resulttext.h.
constexpr int smallestFixedExponent = -5;
constexpr int largestFixedExponent = 14;
constexpr int significantDigits = 15;

// The significant digits of a value and the decimal exponent of the first one.
struct Decimal {
    char digits[40]; // room for the fixed-size copies below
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
        // A copy of fixed size compiles to two moves; at most 16 digits follow the point.
        std::memcpy(d.digits + 1, text + 2, 16);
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

} // namespace

OutputText resultText(double value)
{
    if (value == 0.0) // also negative zero, which would otherwise show as '-0'
        return OutputText("0");

    Decimal d = roundedDigits(std::abs(value));
    int count = d.count;
    while (count > 1 && d.digits[count - 1] == '0')
        --count;
    d.count = count;
    const int exponent = d.exponent;

    char out[64]; // the text is at most 22 characters; the rest takes the fixed-size copies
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
            put(d.digits, d.count);
        } else if (d.count <= exponent + 1) { // a whole number
            put(d.digits, d.count);
            std::memset(o, '0', static_cast<std::size_t>(exponent + 1 - d.count));
            o += exponent + 1 - d.count;
        } else {
            put(d.digits, exponent + 1);
            *o++ = '.';
            put(d.digits + exponent + 1, d.count - exponent - 1);
        }
    } else {
        *o++ = d.digits[0];
        if (d.count > 1) {
            *o++ = '.';
            put(d.digits + 1, d.count - 1);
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
