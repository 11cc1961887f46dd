#include "resulttext.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace velq::engine {
namespace {

// Where the result text leaves fixed notation; see resulttext.h.
constexpr int smallestFixedExponent = -5;
constexpr int largestFixedExponent = 14;
constexpr int significantDigits = 15;

// The significant digits of a value and the decimal exponent of the first one.
struct Decimal {
    char digits[20];
    int count = 0;
    int exponent = 0;
    bool negative = false;
};

// Splits to_chars' scientific text "-d.ddde+XX" into digits and exponent.
Decimal splitScientific(std::string_view text)
{
    Decimal d;
    d.negative = text.front() == '-';
    const std::size_t ePos = text.find('e');
    for (std::size_t i = d.negative ? 1 : 0; i < ePos; ++i)
        if (text[i] != '.')
            d.digits[d.count++] = text[i];
    const char *exponentText = text.data() + ePos + 1;
    if (*exponentText == '+') // from_chars takes a '-' but not a '+'
        ++exponentText;
    std::from_chars(exponentText, text.data() + text.size(), d.exponent);
    return d;
}

// The value rounded to 15 significant digits. The shortest text that reads back as the double
// lies within half an ulp of it, which is far less than half a unit of the 15th digit; so
// rounding those digits gives the same result as rounding the exact value, unless they stop
// exactly on a midpoint ("...5" as the 16th and last digit). Only then is the exact value
// needed, which to_chars with a precision gives, more slowly. Subnormal numbers have fewer
// bits, so their shortest text is no guide either.
Decimal exactDigits(double value)
{
    char text[40];
    const auto exact = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific,
                                     significantDigits - 1);
    return splitScientific(std::string_view(text, static_cast<std::size_t>(exact.ptr - text)));
}

Decimal roundedDigits(double value)
{
    if (std::abs(value) < std::numeric_limits<double>::min())
        return exactDigits(value);
    char text[40];
    auto shortest = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    Decimal d = splitScientific(std::string_view(text, static_cast<std::size_t>(shortest.ptr - text)));
    if (d.count <= significantDigits)
        return d;

    const bool exactMidpoint = d.count == significantDigits + 1 && d.digits[significantDigits] == '5';
    if (exactMidpoint)
        return exactDigits(value);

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

    Decimal d = roundedDigits(value);
    while (d.count > 1 && d.digits[d.count - 1] == '0')
        --d.count;
    const char *digits = d.digits;
    const int digitCount = d.count;
    const int exponent = d.exponent;

    char out[OutputText::capacity];
    int n = 0;
    if (d.negative)
        out[n++] = '-';
    if (exponent >= smallestFixedExponent && exponent <= largestFixedExponent) {
        if (exponent < 0) {
            out[n++] = '0';
            out[n++] = '.';
            for (int i = -1; i > exponent; --i)
                out[n++] = '0';
            for (int i = 0; i < digitCount; ++i)
                out[n++] = digits[i];
        } else {
            for (int i = 0; i <= exponent; ++i)
                out[n++] = i < digitCount ? digits[i] : '0';
            if (digitCount > exponent + 1) {
                out[n++] = '.';
                for (int i = exponent + 1; i < digitCount; ++i)
                    out[n++] = digits[i];
            }
        }
    } else {
        out[n++] = digits[0];
        if (digitCount > 1) {
            out[n++] = '.';
            for (int i = 1; i < digitCount; ++i)
                out[n++] = digits[i];
        }
        out[n++] = 'E';
        out[n++] = exponent < 0 ? '-' : '+';
        const int magnitude = std::abs(exponent);
        if (magnitude < 10)
            out[n++] = '0';
        const auto written = std::to_chars(out + n, out + sizeof out, magnitude);
        n = static_cast<int>(written.ptr - out);
    }
    return OutputText(std::string_view(out, static_cast<std::size_t>(n)));
}

} // namespace velq::engine
