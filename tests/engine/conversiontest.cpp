// The convert request as a window sees it: every worked example of the tables, each entry kind,
// both orders of the formula routines, thresholds and the pairs without entry.
#include "engine/category.h"
#include "engine/conversionmodule.h"
#include "engine/resulttext.h"
#include "engine/tables.h"
#include "tests/engine/namedroutines.h"
#include "tests/engine/referencetables.h"
#include "tests/workedexamples.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <string_view>

namespace velq::engine {
namespace {

using namespace velq::testing;

std::string resultTextOf(double value)
{
    return std::string(resultText(value).view());
}

TEST(ConvertRequest, GivesEveryWorkedExampleToTheLastDigit)
{
    for (const WorkedExample &e : workedExamples) {
        const Outcome outcome = convert(e.category, e.from, e.to, e.input);
        SCOPED_TRACE(std::string(categoryName(e.category)) + ": " + e.from + " -> " + e.to +
                     " with '" + e.input + "'");
        ASSERT_TRUE(outcome.output.has_value());
        EXPECT_EQ(outcome.output->view(), e.output);
        EXPECT_FALSE(outcome.message.has_value());
    }
}

const Message chooseBoth{messages::chooseBothUnits, Icon::Exclamation, "Error"};
const Message letters{messages::lettersNotAllowed, Icon::Critical, "Error"};
const Message rankinKelvin{messages::rankinKelvin, Icon::Exclamation, "Error"};

struct Refused {
    Category category;
    const char *from;
    const char *to;
    const char *input;
    std::optional<std::string> output; // what the output box is set to, if anything
    Message message;
};

const Refused refusedRequests[] = {
    // Pairs without entry: nothing is read, nothing changes.
    {S, "(Choose One)", "Mile(s)/Hour", "5", std::nullopt, chooseBoth},
    {S, "mile(s)/hour", "Mile(s)/Hour", "5", std::nullopt, chooseBoth},
    {S, "Mile(s)/Hour ", "Mile(s)/Hour", "5", std::nullopt, chooseBoth},
    {T, "Kelvin", "(Choose One)", "5", std::nullopt, chooseBoth},
    {T, "(Choose One)", "Celsius", "5", std::nullopt, chooseBoth},
    {T, "kelvin", "Celsius", "5", std::nullopt, chooseBoth},
    {D, "Feet", "(Choose One)", "abc", std::nullopt, chooseBoth},
    {D, "feet", "Feet", "1", std::nullopt, chooseBoth},
    {A, "Square Feet", "(Choose One)", "1", std::nullopt, chooseBoth},
    {A, "acre(s)", "Acre(s)", "1", std::nullopt, chooseBoth},
    {A, "Acre", "Acre(s)", "1", std::nullopt, chooseBoth},
    {A, "Square Feet", "Square Foot", "1", std::nullopt, chooseBoth},
    {V, "Cup(s)", "(Choose One)", "1", std::nullopt, chooseBoth},
    {V, "cup(s)", "Cup(s)", "1", std::nullopt, chooseBoth},
    {M, "Gram(s)", "(Choose One)", "1", std::nullopt, chooseBoth},
    {M, "pound(s)", "Gram(s)", "1", std::nullopt, chooseBoth},
    // A unit of another category is no unit here.
    {M, "Milliliter(s)", "Ounce(s)", "1", std::nullopt, chooseBoth},
    // Refusals, whatever the input.
    {T, "Kelvin", "Rankin", "5", std::nullopt, rankinKelvin},
    {T, "Rankin", "Kelvin", "", std::nullopt, rankinKelvin},
    // Parse-first: a refused input leaves the output box alone.
    {T, "Fahrenheight", "Celsius", "(Input Units Here)", std::nullopt, letters},
    {T, "Fahrenheight", "Celsius", "", std::nullopt, letters},
    {T, "Celsius", "Kelvin", "1.2.3", std::nullopt, letters},
    {T, "Celsius", "Kelvin", "inf", std::nullopt, letters},
    {T, "Celsius", "Kelvin", "1e400", std::nullopt, letters},
    // Parse-first, but the formula overflows after the box was emptied.
    {T, "Celsius", "Fahrenheight", "1.7e308", "", letters},
    // Clear-first: the output box is empty afterwards.
    {D, "Feet", "Yard(s)", "(Input Units Here)", "", letters},
    {D, "Inch(es)", "Feet", "1.2.3", "", letters},
    {A, "Square Yard(s)", "Square Mile(s)", "(Input Units Here)", "", letters},
    {A, "Square Feet", "Acre(s)", ".", "", letters},
    {A, "Square Feet", "Acre(s)", "nan", "", letters},
    {D, "Inch(es)", "Feet", "1e999", "", letters},
    {D, "Inch(es)", "Feet", "1e400", "", letters},
    {A, "Square Feet", "Acre(s)", "1e400", "", letters},
};

TEST(ConvertRequest, RefusesWithTheRightMessageAndLeavesTheOutputAsItsOrderSays)
{
    for (const Refused &e : refusedRequests) {
        SCOPED_TRACE(std::string(categoryName(e.category)) + ": " + e.from + " -> " + e.to +
                     " with '" + e.input + "'");
        const Outcome outcome = convert(e.category, e.from, e.to, e.input);
        ASSERT_EQ(outcome.output.has_value(), e.output.has_value());
        if (e.output) {
            EXPECT_EQ(outcome.output->view(), *e.output);
        }
        ASSERT_TRUE(outcome.message.has_value());
        EXPECT_EQ(*outcome.message, e.message);
    }
}

TEST(ConvertRequest, ReportsAFactorRuleBeyondTheDoubleRangeInsteadOfShowingInfinity)
{
    for (const char *input : {"1e400", "-1e400", "2e308", "1e99999999999999999999"}) {
        SCOPED_TRACE(input);
        const Outcome outcome = convert(M, "Gram(s)", "Gram(s)", input);
        EXPECT_FALSE(outcome.output.has_value());
        ASSERT_TRUE(outcome.message.has_value());
        EXPECT_EQ(outcome.message->icon, Icon::Exclamation);
        EXPECT_EQ(outcome.message->title, "Error");
        EXPECT_EQ(outcome.message->text, messages::numberTooLarge);
    }
    // 1e308 grams fit; in milligram-sized units they would not.
    EXPECT_FALSE(convert(M, "Kilogram(s)", "Gram(s)", "1e308").output.has_value());
    EXPECT_EQ(convert(M, "Gram(s)", "Gram(s)", "1e308").output->view(), "1E+308");
    // Underflow is no fault: it reads as zero.
    EXPECT_EQ(convert(M, "Gram(s)", "Kilogram(s)", "1e-400").output->view(), "0");
}

TEST(ConvertRequest, ShowsNegativeZeroAsZero)
{
    EXPECT_EQ(convert(S, "Mile(s)/Hour", "Kilometer(s)/Hour", "-0").output->view(), "0");
    EXPECT_EQ(convert(D, "Feet", "Yard(s)", "-0").output->view(), "0");
    EXPECT_EQ(convert(T, "Celsius", "Celsius", "-0.0").output->view(), "0");
}

// Just below, at and just above each threshold, in doubles: below multiplies by the stored
// approximation, at and above divides.
TEST(ThresholdRoutines, MultiplyBelowTheThresholdAndDivideAtAndAboveIt)
{
    auto text = [](double x) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.17g", x);
        return std::string(buffer);
    };
    // The reference table's decimals, read as the engine's constants are compiled.
    auto number = [](std::string_view decimal) {
        double value = 0;
        std::from_chars(decimal.data(), decimal.data() + decimal.size(), value);
        return value;
    };
    for (const ThresholdFormula &f : thresholdFormulas) {
        const ConversionModule::Routine routine = routineNamed(f.name);
        ASSERT_NE(routine, nullptr) << f.name;
        const double threshold = number(f.threshold);
        const double multiplier = number(f.multiplier);
        const double divisor = number(f.divisor);
        const double below = std::nextafter(threshold, 0.0);
        const double above = std::nextafter(threshold, 1e300);
        SCOPED_TRACE(text(threshold));
        EXPECT_EQ(routine(text(below)).output->view(), resultTextOf(below * multiplier));
        EXPECT_EQ(routine(text(threshold)).output->view(), resultTextOf(threshold / divisor));
        EXPECT_EQ(routine(text(above)).output->view(), resultTextOf(above / divisor));
        EXPECT_EQ(routine("-1").output->view(), resultTextOf(-1 * multiplier));
    }
}

TEST(ConversionTables, HoldEveryPairOfEachCategoryOnceAnd249EntriesInAll)
{
    std::size_t entries = 0;
    for (Category category : allCategories) {
        const CategoryRow &row = categoryRow(category);
        SCOPED_TRACE(std::string(row.name));
        EXPECT_EQ(row.category, category);
        EXPECT_EQ(row.name, categoryName(category));
        const auto units = unitList(category);
        const std::set<std::string_view> distinct(units.begin(), units.end());
        EXPECT_EQ(distinct.size(), units.size());
        ASSERT_EQ(row.entries.size(), units.size() * units.size());
        entries += row.entries.size();

        for (std::size_t from = 0; from < units.size(); ++from)
            for (std::size_t to = 0; to < units.size(); ++to) {
                SCOPED_TRACE(std::string(units[from]) + " -> " + std::string(units[to]));
                const Entry &entry = row.at(from, to);
                if (from == to) {
                    EXPECT_EQ(entry.kind, Entry::Kind::Factor);
                    EXPECT_EQ(entry.factor, 1.0);
                }
                // An entry left out of a fixed-size row would read as factor 0.
                switch (entry.kind) {
                case Entry::Kind::Factor:
                    EXPECT_GT(entry.factor, 0.0);
                    break;
                case Entry::Kind::Formula:
                    EXPECT_NE(entry.routine, nullptr);
                    break;
                case Entry::Kind::Refusal:
                    EXPECT_FALSE(entry.refusal.empty());
                    break;
                }

                const Outcome outcome = convert(category, units[from], units[to], "1");
                const bool chooseBothShown =
                    outcome.message && outcome.message->text == messages::chooseBothUnits;
                EXPECT_FALSE(chooseBothShown);
            }
    }
    EXPECT_EQ(entries, 249u);
}

TEST(UnitLists, AreInTheOrderTheWindowsShowThem)
{
    auto list = [](Category c) {
        const auto units = unitList(c);
        return std::vector<std::string_view>(units.begin(), units.end());
    };
    using L = std::vector<std::string_view>;
    EXPECT_EQ(list(S), (L{"Kilometer(s)/Hour", "Mile(s)/Hour"}));
    EXPECT_EQ(list(T), (L{"Fahrenheight", "Celsius", "Kelvin", "Rankin"}));
    EXPECT_EQ(list(M), (L{"Gram(s)", "Kilogram(s)", "Ounce(s)", "Pound(s)"}));
    EXPECT_EQ(list(V), (L{"Milliliter(s)", "Liter(s)", "Ounce(s)", "Cup(s)", "Pint(s)", "Quart(s)",
                          "Gallon(s)"}));
    EXPECT_EQ(list(D), (L{"Millimeter(s)", "Centimeter(s)", "Meter(s)", "Kilometer(s)", "Inch(es)",
                          "Feet", "Yard(s)", "Mile(s)"}));
    EXPECT_EQ(list(A), (L{"Square Millimeter(s)", "Square Centimeter(s)", "Square Meter(s)",
                          "Hectare(s)", "Square Kilometer(s)", "Square Inch(es)", "Square Feet",
                          "Square Yard(s)", "Acre(s)", "Square Mile(s)"}));
}

TEST(Categories, MatchTheirNamesWithoutRegardToCase)
{
    EXPECT_EQ(categoryFromName("distance"), D);
    EXPECT_EQ(categoryFromName("TEMPERATURE"), T);
    EXPECT_EQ(categoryFromName("Velocity"), S);
    EXPECT_EQ(categoryFromName("Speed"), std::nullopt);
    EXPECT_EQ(categoryFromName(""), std::nullopt);
}

} // namespace
} // namespace velq::engine
