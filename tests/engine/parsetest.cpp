// The two readings of the input box, including what library parsers would wrongly accept.
#include "engine/parse.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>

namespace velq::engine {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

struct LenientCase {
    const char *text;
    double value;
};

TEST(LenientParse, ReadsTheLongestNumericPrefixAndTurnsTheRestIntoNothing)
{
    const LenientCase cases[] = {
        {"", 0},
        {"(Input Units Here)", 0},
        {".", 0},
        {"-", 0},
        {"+", 0},
        {"--5", 0},
        {"abc", 0},
        {"12abc", 12},
        {"007", 7},
        {"1.50", 1.5},
        {".5", 0.5},
        {"5.", 5},
        {"12.5.3", 12.5},
        {"+5", 5},
        {"-5", -5},
        {"1e3", 1000},
        {"1E3", 1000},
        {"1e+3", 1000},
        {"2.5e-1", 0.25},
        {"12e", 12},
        {"12e+", 12},
        {"12ex", 12},
        {"1,5", 1},
        // blanks, tabs and line feeds are skipped anywhere
        {"1 000", 1000},
        {" \t\n-\t1 . 5 e 1", -15},
        {"1\r5", 1},
        // what library parsers accept beyond the grammar reads as text without digits
        {"inf", 0},
        {"-infinity", 0},
        {"nan", 0},
        {"0x1A", 0},
        {"1d3", 1},
        {"&H10", 0},
    };
    for (const LenientCase &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(lenientParse(c.text), c.value);
    }
}

TEST(LenientParse, ReadsNumbersBeyondTheDoubleRangeAsInfinityOrZero)
{
    EXPECT_EQ(lenientParse("1e400"), inf);
    EXPECT_EQ(lenientParse("-1e400"), -inf);
    EXPECT_EQ(lenientParse("1" + std::string(400, '0')), inf);
    EXPECT_EQ(lenientParse("1e-400"), 0.0);
    EXPECT_EQ(lenientParse("0.000e99999999999999999999"), 0.0);
    EXPECT_EQ(lenientParse("0." + std::string(400, '0') + "1e500"), 1e99);
}

struct StrictCase {
    const char *text;
    std::optional<double> value;
};

TEST(StrictParse, AcceptsOnlyOneWholeNumberBetweenBlanks)
{
    const StrictCase cases[] = {
        {"98.6", 98.6},
        {"  -40  ", -40},
        {"+.5", 0.5},
        {"5.", 5},
        {"1e3", 1000},
        {"1.5E-2", 0.015},
        {"1e-400", 0.0},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"(Input Units Here)", std::nullopt},
        {"12abc", std::nullopt},
        {"1.2.3", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"1 000", std::nullopt},
        {"1,5", std::nullopt},
        {"\t5", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"0x10", std::nullopt},
        {"1e400", std::nullopt},
        {"-1e400", std::nullopt},
    };
    for (const StrictCase &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(strictParse(c.text), c.value);
    }
}

// A German desktop writes one and a half as 1,5; the input box still takes only '.'. ctest
// makes de_DE.UTF-8 for this test first (DecimalCommaLocale, from the locales package).
TEST(Parses, IgnoreTheLocaleDecimalComma)
{
    struct BackToC {
        ~BackToC() { std::setlocale(LC_ALL, "C"); }
    } backToC;
    ASSERT_TRUE(std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "fr_FR.UTF-8"))
        << "no locale with a decimal comma: run this test through ctest, which makes one";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(lenientParse("1.5"), 1.5);
    EXPECT_EQ(lenientParse("1,5"), 1);
    EXPECT_EQ(strictParse("1.5"), 1.5);
    EXPECT_EQ(strictParse("1,5"), std::nullopt);
}

} // namespace
} // namespace velq::engine
