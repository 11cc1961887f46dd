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
    for (int exponent = -324; exponent <= 308; ++exponent) {
        for (double mantissa : {-9.87654321098765, 1.23456789012345}) {
            const double value = mantissa * std::pow(10.0, exponent);
            if (!std::isfinite(value))
                continue;
            const OutputText result = resultText(value);
            const std::string_view text = result.view();
            EXPECT_LE(text.size(), 22u) << text;
            EXPECT_EQ(text.find_first_not_of("0123456789.-+E"), std::string_view::npos) << text;
        }
    }
}

} // namespace
} // namespace velq::engine

namespace velq::engine {
namespace {

// The quick rounding from the shortest digits must agree with rounding the exact value, which
// printf does; both texts then read back as the same double, since 15 digits survive a round
// trip. Random bit patterns cover every magnitude; the constructed values stop exactly on a
// 16th-digit 5, where the quick rounding has to step aside.
TEST(ResultText, RoundsLikeTheExactValueAcrossRandomDoublesAndMidpoints)
{
    std::mt19937_64 random(20261216);
    auto check = [](double value) {
        char reference[40];
        std::snprintf(reference, sizeof reference, "%.15g", value);
        const OutputText result = resultText(value);
        const std::string text(result.view());
        ASSERT_EQ(std::strtod(text.c_str(), nullptr), std::strtod(reference, nullptr))
            << text << " against " << reference;
    };
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t bits = random();
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value) && value != 0)
            check(value);
    }
    for (int i = 0; i < 200000; ++i) {
        const auto digits = 100000000000000ULL + random() % 900000000000000ULL;
        const int exponent = static_cast<int>(random() % 40) - 20;
        const std::string text = std::to_string(digits) + "5e" + std::to_string(exponent);
        check(std::strtod(text.c_str(), nullptr));
    }
    check(1000000000000005.0);
    check(0.3 * 3);
}

} // namespace
} // namespace velq::engine
