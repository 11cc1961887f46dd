#include "resulttext.h"

#include <charconv>
#include <cstdlib>

namespace velq::engine {
namespace {

// Where the result text leaves fixed notation; see resulttext.h.
constexpr int smallestFixedExponent = -5;
constexpr int largestFixedExponent = 14;
constexpr int significantDigits = 15;

} // namespace

OutputText resultText(double value)
{
    if (value == 0.0) // also negative zero, which would otherwise show as '-0'
        return OutputText("0");

    // to_chars rounds correctly to the requested digits: d.dddddddddddddde+XX
    char scientific[40];
    const auto converted = std::to_chars(scientific, scientific + sizeof scientific, value,
                                         std::chars_format::scientific, significantDigits - 1);
    const std::string_view text(scientific, static_cast<std::size_t>(converted.ptr - scientific));

    const bool negative = text.front() == '-';
    const std::size_t ePos = text.find('e');
    int exponent = 0;
    const char *exponentText = text.data() + ePos + 1;
    if (*exponentText == '+') // from_chars takes a '-' but not a '+'
        ++exponentText;
    std::from_chars(exponentText, text.data() + text.size(), exponent);

    char digits[significantDigits];
    int digitCount = 0;
    for (std::size_t i = negative ? 1 : 0; i < ePos; ++i)
        if (text[i] != '.')
            digits[digitCount++] = text[i];
    while (digitCount > 1 && digits[digitCount - 1] == '0')
        --digitCount;

    char out[OutputText::capacity];
    int n = 0;
    if (negative)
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
