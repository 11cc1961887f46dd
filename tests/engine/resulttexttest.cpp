// The text of a result: 15 significant digits, fixed or exponent form, never cut.
#include "engine/resulttext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace velq::engine {
namespace {

struct TextCase {
    double value;
    const char *text;
};

TEST(ResultText, RoundsTo15SignificantDigitsAndDropsTrailingZeros)
{
    const TextCase cases[] = {
        {55 * 1.609344, "88.51392"}, // the double is 88.51392000000001
        {100, "100"},
        {0, "0"},
        {-0.0, "0"},
        {0.5 * 0.621371192, "0.310685596"},
        {-459.66999999999996, "-459.67"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {9.9999999999999995, "10"},
        {123456789012345.0, "123456789012345"},
        {999999999999999.4, "999999999999999"},
        {999999999999999.9, "1E+15"},
        {1e15, "1E+15"},
        {1.5e20, "1.5E+20"},
        {0.00001, "0.00001"},
        {0.000012345, "0.000012345"},
        {0.0000099999999999999995, "0.00001"},
        {0.000001, "1E-06"},
        {3.86109375e-13, "3.86109375E-13"},
        {-1.23456789012345e-100, "-1.23456789012345E-100"},
        {1e308, "1E+308"},
        {std::numeric_limits<double>::max(), "1.79769313486232E+308"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
    };
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(resultText(c.value).view(), c.text);
    }
}

TEST(ResultText, NeverExceedsTheOutputBoxAtAnyMagnitude)
{
    // The widest text of each form, for which the windows make room, is a result, and no result
    // of its form is wider.
    for (std::string_view widest : {widestExponentResult, widestFixedResult})
        EXPECT_EQ(resultText(std::strtod(std::string(widest).c_str(), nullptr)).view(), widest);
    EXPECT_EQ(longestResult, 22u);
    for (int exponent = -324; exponent <= 308; ++exponent) {
        for (double mantissa : {-9.87654321098765, 1.23456789012345}) {
            const double value = mantissa * std::pow(10.0, exponent);
            if (!std::isfinite(value))
                continue;
            const OutputText result = resultText(value);
            const std::string_view text = result.view();
            const bool exponentForm = text.find('E') != std::string_view::npos;
            EXPECT_LE(text.size(), (exponentForm ? widestExponentResult : widestFixedResult).size())
                << text;
            EXPECT_EQ(text.find_first_not_of("0123456789.-+E"), std::string_view::npos) << text;
        }
    }
}

} // namespace
} // namespace velq::engine

namespace velq::engine {
namespace {

// The text the exact decimal value gives: printf rounds the binary value exactly (ties to
// even), then the layout rules of the output box apply. Written apart from the engine, with
// strings, so that it shares no shortcut with it.
std::string exactText(double value)
{
    if (value == 0)
        return "0";
    char scientific[40];
    std::snprintf(scientific, sizeof scientific, "%.14e", std::fabs(value));
    std::string digits = std::string(1, scientific[0]) + std::string(scientific + 2, 14);
    const int exponent = std::atoi(std::strchr(scientific, 'e') + 1);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    std::string text = value < 0 ? "-" : "";
    if (exponent >= -5 && exponent <= 14) {
        if (exponent < 0)
            text += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        else if (digits.size() <= static_cast<std::size_t>(exponent) + 1)
            text += digits + std::string(exponent + 1 - digits.size(), '0');
        else
            text += digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
    } else {
        text += digits.substr(0, 1);
        if (digits.size() > 1)
            text += "." + digits.substr(1);
        char tail[16];
        std::snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        text += tail;
    }
    return text;
}

// Every value and its three neighbours on each side.
template <typename Check> void checkWithNeighbours(double value, Check check)
{
    double below = value;
    double above = value;
    check(value);
    for (int step = 0; step < 3; ++step) {
        below = std::nextafter(below, -std::numeric_limits<double>::infinity());
        above = std::nextafter(above, std::numeric_limits<double>::infinity());
        check(below);
        check(above);
    }
}

// The quick rounding must give exactly the text of the exact value: across random doubles of
// every magnitude and of the magnitudes results usually have, on true ties (a 16th digit 5
// that ends the exact value), beside decimal midpoints that no double holds, and around every
// place where the way of rounding or the layout changes.
TEST(ResultText, MatchesTheExactValueDigitForDigit)
{
    std::mt19937_64 random(20261216);
    int mismatches = 0;
    auto check = [&mismatches](double value) {
        if (!std::isfinite(value))
            return;
        const std::string expected = exactText(value);
        const OutputText result = resultText(value);
        if (result.view() != expected && ++mismatches <= 10)
            ADD_FAILURE() << std::hexfloat << value << std::defaultfloat << ": " << result.view()
                          << " against " << expected;
    };
    auto both = [&check](double value) {
        check(value);
        check(-value);
    };

    for (int i = 0; i < 300000; ++i) {
        const std::uint64_t bits = random();
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        check(value);
    }
    std::uniform_real_distribution<double> unit(1.0, 10.0);
    for (int i = 0; i < 300000; ++i)
        check(unit(random) * std::pow(10.0, static_cast<int>(random() % 60) - 25));

    // True ties: an integer part of 16 - j digits and an odd number of 2^-j, which ends in a 5
    // at the 16th digit and is held exactly.
    for (int i = 0; i < 100000; ++i) {
        const int j = 1 + static_cast<int>(random() % 12);
        const auto low = static_cast<std::uint64_t>(std::pow(10.0, 15 - j));
        const std::uint64_t whole = low + random() % (9 * low);
        const std::uint64_t odd = (random() % (std::uint64_t(1) << j)) | 1;
        const double tie = static_cast<double>(whole) + std::ldexp(static_cast<double>(odd), -j);
        checkWithNeighbours(tie, both);
    }
    // Decimal midpoints that fall between two doubles, at many scales.
    for (int i = 0; i < 100000; ++i) {
        const auto digits = 100000000000000ULL + random() % 900000000000000ULL;
        const int exponent = static_cast<int>(random() % 80) - 40;
        const std::string text = std::to_string(digits) + "5e" + std::to_string(exponent);
        checkWithNeighbours(std::strtod(text.c_str(), nullptr), both);
    }
    // Powers of ten and the values that round up to them, across the whole range: the fixed
    // and exponent layouts meet at 1E-05 and 1E+15, the quick way ends near 1E-13 and 1E+34.
    for (int exponent = -323; exponent <= 308; ++exponent) {
        for (const char *mantissa : {"1", "9.999999999999995", "9.9999999999999949", "5",
                                     "1.000000000000005", "9.99999999999999"}) {
            const std::string text = std::string(mantissa) + "e" + std::to_string(exponent);
            checkWithNeighbours(std::strtod(text.c_str(), nullptr), both);
        }
    }
    for (double edge : {std::numeric_limits<double>::min(), std::numeric_limits<double>::max(),
                        std::numeric_limits<double>::denorm_min(), std::ldexp(1.0, 127),
                        std::ldexp(1.0, 53), std::ldexp(1.0, 52), 1000000000000005.0, 0.3 * 3})
        checkWithNeighbours(edge, both);
    EXPECT_EQ(mismatches, 0);
}

} // namespace
} // namespace velq::engine
