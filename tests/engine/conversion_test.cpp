// The convert request as a window sees it: every worked example of the tables, each entry kind,
// both orders of the formula routines, thresholds and the pairs without entry.
#include "engine/category.h"
#include "engine/conversionmodule.h"
#include "engine/resulttext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>

namespace velq::engine {
namespace {

constexpr auto D = Category::Distance;
constexpr auto M = Category::Mass;
constexpr auto V = Category::Volume;
constexpr auto A = Category::Area;
constexpr auto T = Category::Temperature;
constexpr auto S = Category::Velocity;

struct Example {
    Category category;
    const char *from;
    const char *to;
    const char *input;
    const char *output;
};

// Results that the product promises to the last digit.
std::string resultTextOf(double value) { return std::string(resultText(value).view()); }

const Example workedExamples[] = {
    // Velocity
    {S, "Kilometer(s)/Hour", "Mile(s)/Hour", "100", "62.1371192"},
    {S, "Mile(s)/Hour", "Kilometer(s)/Hour", "60", "96.56064"},
    {S, "Mile(s)/Hour", "Kilometer(s)/Hour", "55", "88.51392"},
    {S, "Mile(s)/Hour", "Kilometer(s)/Hour", "62.1371192", "99.9999999618048"},
    {S, "Kilometer(s)/Hour", "Mile(s)/Hour", ".5", "0.310685596"},
    {S, "Kilometer(s)/Hour", "Mile(s)/Hour", "(Input Units Here)", "0"},
    {S, "Mile(s)/Hour", "Mile(s)/Hour", "007", "7"},
    {S, "Mile(s)/Hour", "Mile(s)/Hour", "1.50", "1.5"},
    {S, "Mile(s)/Hour", "Mile(s)/Hour", "", "0"},
    {S, "Mile(s)/Hour", "Mile(s)/Hour", "12.5.3", "12.5"},
    {S, "Kilometer(s)/Hour", "Mile(s)/Hour", "-5", "-3.10685596"},
    // Temperature
    {T, "Celsius", "Fahrenheight", "100", "212"},
    {T, "Fahrenheight", "Celsius", "212", "100"},
    {T, "Fahrenheight", "Celsius", "98.6", "37"},
    {T, "Fahrenheight", "Kelvin", "32", "273.15"},
    {T, "Kelvin", "Fahrenheight", "273.15", "32"},
    {T, "Kelvin", "Fahrenheight", "0", "-459.67"},
    {T, "Celsius", "Rankin", "100", "671.67"},
    {T, "Rankin", "Celsius", "491.67", "0"},
    {T, "Fahrenheight", "Fahrenheight", "(Input Units Here)", "0"},
    {T, "Celsius", "Fahrenheight", "-40", "-40"},
    // Distance
    {D, "Feet", "Feet", "007", "7"},
    {D, "Feet", "Feet", "(Input Units Here)", "0"},
    {D, "Mile(s)", "Feet", "1", "5280"},
    {D, "Kilometer(s)", "Mile(s)", "10", "6.213712"},
    {D, "Feet", "Meter(s)", "3", "0.9144"},
    {D, "Millimeter(s)", "Inch(es)", "25.4", "0.999998199898"},
    {D, "Kilometer(s)", "Inch(es)", "1", "39370.00787"},
    {D, "Feet", "Yard(s)", "0.3", "0.1"},
    {D, "Feet", "Yard(s)", "0.2", "0.06666"},
    {D, "Feet", "Yard(s)", "6", "2"},
    {D, "Inch(es)", "Feet", "1", "0.0833"},
    {D, "Inch(es)", "Feet", "1.2", "0.1"},
    {D, "Inch(es)", "Feet", "12", "1"},
    {D, "Yard(s)", "Mile(s)", "10", "0.006"},
    {D, "Yard(s)", "Mile(s)", "17.6", "0.01"},
    {D, "Yard(s)", "Mile(s)", "1760", "1"},
    {D, "Millimeter(s)", "Mile(s)", "159999", "0.0994187706288"},
    {D, "Millimeter(s)", "Mile(s)", "160000", "0.1"},
    {D, "Millimeter(s)", "Mile(s)", "1609344", "1.00584"},
    {D, "Centimeter(s)", "Mile(s)", "15999", "0.099413178288"},
    {D, "Centimeter(s)", "Mile(s)", "16000", "0.1"},
    {D, "Centimeter(s)", "Mile(s)", "160934.4", "1.00584"},
    {D, "Centimeter(s)", "Mile(s)", "1600000", "10"},
    {D, "Feet", "Yard(s)", "-6", "-1.9998"},
    {D, "Meter(s)", "Feet", "1.2.3", "3.93700788"},
    // Area
    {A, "Square Feet", "Square Feet", "012.50", "12.5"},
    {A, "Square Feet", "Square Feet", "(Input Units Here)", "0"},
    {A, "Square Feet", "Acre(s)", "43560", "1"},
    {A, "Square Feet", "Acre(s)", "21780", "0.5"},
    {A, "Square Feet", "Acre(s)", "4356", "0.1"},
    {A, "Square Feet", "Acre(s)", "4355", "0.099977735"},
    {A, "Square Feet", "Acre(s)", "4355.99", "0.10000046243"},
    {A, "Square Inch(es)", "Square Feet", "144", "1"},
    {A, "Square Inch(es)", "Square Feet", "14.4", "0.1"},
    {A, "Square Inch(es)", "Square Feet", "14", "0.0972216"},
    {A, "Square Feet", "Square Yard(s)", "27", "3"},
    {A, "Square Feet", "Square Yard(s)", "0.9", "0.1"},
    {A, "Square Feet", "Square Yard(s)", "0.5", "0.05555555555555"},
    {A, "Square Yard(s)", "Acre(s)", "4840", "1"},
    {A, "Square Yard(s)", "Acre(s)", "100", "0.0206612"},
    {A, "Square Inch(es)", "Acre(s)", "6272640", "1"},
    {A, "Square Inch(es)", "Acre(s)", "627263", "0.0999998983438"},
    {A, "Acre(s)", "Square Inch(es)", "1", "6272640"},
    {A, "Acre(s)", "Square Mile(s)", "640", "1"},
    {A, "Square Mile(s)", "Acre(s)", "1", "640"},
    {A, "Square Meter(s)", "Square Feet", "1", "10.7641116"},
    {A, "Square Feet", "Square Meter(s)", "10.7641116", "1.00001869053926"},
    {A, "Square Millimeter(s)", "Square Yard(s)", "1000000", "1.1961024"},
    {A, "Square Meter(s)", "Square Yard(s)", "1", "1.1960124"},
    {A, "Acre(s)", "Square Mile(s)", "(Input Units Here)", "0"},
    {A, "Square Feet", "Acre(s)", "-43560", "-1.00000692"},
    {A, "Square Feet", "Square Meter(s)", "12abc", "1.11483648"},
    {A, "Square Millimeter(s)", "Square Mile(s)", "1", "3.86109375E-13"},
    // Volume
    {V, "Milliliter(s)", "Cup(s)", "1000", "4.2346"},
    {V, "Cup(s)", "Milliliter(s)", "1", "236.15"},
    {V, "Cup(s)", "Ounce(s)", "1", "8"},
    {V, "Ounce(s)", "Cup(s)", "8", "1"},
    {V, "Gallon(s)", "Ounce(s)", "1", "128"},
    {V, "Gallon(s)", "Milliliter(s)", "1", "3785.4"},
    {V, "Quart(s)", "Milliliter(s)", "4", "3778.4"},
    {V, "Liter(s)", "Gallon(s)", "1", "0.2642"},
    {V, "Milliliter(s)", "Gallon(s)", "1000", "0.2646625"},
    {V, "Liter(s)", "Ounce(s)", "1", "33.8768"},
    {V, "Ounce(s)", "Liter(s)", "33.8768", "1.0018724832"},
    {V, "Milliliter(s)", "Ounce(s)", "1000", "33.8768"},
    {V, "Pint(s)", "Pint(s)", "2.50", "2.5"},
    {V, "Pint(s)", "Pint(s)", "(Input Units Here)", "0"},
    {V, "Liter(s)", "Liter(s)", "1.2.3", "1.2"},
    // Mass: "Ounce(s)" here is the Mass table's, not the Volume table's
    {M, "Gram(s)", "Ounce(s)", "1000", "35.3"},
    {M, "Kilogram(s)", "Ounce(s)", "1", "35.2736"},
    {M, "Gram(s)", "Pound(s)", "1000", "2.2"},
    {M, "Kilogram(s)", "Pound(s)", "1", "2.2046"},
    {M, "Ounce(s)", "Pound(s)", "16", "1"},
    {M, "Pound(s)", "Ounce(s)", "3", "48"},
    {M, "Pound(s)", "Gram(s)", "2", "907.2"},
    {M, "Ounce(s)", "Gram(s)", "10", "283.5"},
    {M, "Kilogram(s)", "Kilogram(s)", "7.5", "7.5"},
    {M, "Kilogram(s)", "Kilogram(s)", "(Input Units Here)", "0"},
    {M, "Gram(s)", "Gram(s)", "abc", "0"},
    {M, "Gram(s)", "Gram(s)", "12abc", "12"},
};

TEST(ConvertRequest, GivesEveryWorkedExampleToTheLastDigit)
{
    for (const Example &e : workedExamples) {
        const Outcome outcome = convert(e.category, e.from, e.to, e.input);
        SCOPED_TRACE(std::string(categoryName(e.category)) + ": " + e.from + " -> " + e.to +
                     " with '" + e.input + "'");
        ASSERT_TRUE(outcome.output.has_value());
        EXPECT_EQ(outcome.output->view(), e.output);
        EXPECT_FALSE(outcome.message.has_value());
    }
}

// These three must stay above refusedRequests, whose rows copy them: objects at namespace scope
// are initialised from top to bottom.
const Message chooseBoth{messages::chooseBothUnits, Icon::Exclamation, "Error"};
const Message letters{messages::lettersNotAllowed, Icon::Critical, "Error"};
const Message rankinKelvin{messages::rankinKelvin, Icon::Exclamation, "Error"};

struct Refused {
    Category category;
    const char *from;
    const char *to;
    const char *input;
    // nullopt means the box keeps its old text, "" means it was cleared.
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
};

TEST(ConvertRequest, RefusesWithTheRightMessageAndLeavesTheOutputAsItsOrderSays)
{
    for (const Refused &e : refusedRequests) {
        SCOPED_TRACE(std::string(categoryName(e.category)) + ": " + e.from + " -> " + e.to +
                     " with '" + e.input + "'");
        const Outcome outcome = convert(e.category, e.from, e.to, e.input);
        // Settles whether there is an output at all, which also guards the dereference below.
        ASSERT_EQ(outcome.output.has_value(), e.output.has_value());
        if (e.output) {
            EXPECT_EQ(outcome.output->view(), *e.output);
        }
        ASSERT_TRUE(outcome.message.has_value());
        EXPECT_EQ(*outcome.message, e.message);
    }
}

// The same input fails differently by rule: 1e400 here leaves the box alone and gives
// numberTooLarge, while Inch(es) to Feet clears the box and gives lettersNotAllowed.
TEST(ConvertRequest, ReportsAFactorRuleBeyondTheDoubleRangeInsteadOfShowingInfinity)
{
    // Gram to gram has factor 1, so the overflow comes from reading alone. The last exponent does
    // not even fit a signed 64-bit integer.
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
    // The limit applies to the converted value: 1e308 times 1000 overflows above, but times 1 it
    // stays finite.
    EXPECT_EQ(convert(M, "Gram(s)", "Gram(s)", "1e308").output->view(), "1E+308");
    // Underflow is no fault: it reads as zero.
    EXPECT_EQ(convert(M, "Gram(s)", "Kilogram(s)", "1e-400").output->view(), "0");
}

// Texts are compared because doubles could not tell the difference: -0.0 == 0.0 is true.
TEST(ConvertRequest, ShowsNegativeZeroAsZero)
{
    EXPECT_EQ(convert(S, "Mile(s)/Hour", "Kilometer(s)/Hour", "-0").output->view(), "0");
    EXPECT_EQ(convert(D, "Feet", "Yard(s)", "-0").output->view(), "0");
    EXPECT_EQ(convert(T, "Celsius", "Celsius", "-0.0").output->view(), "0");
}

// Just below, at and just above each threshold: below multiplies by the stored approximation,
// at and above divides.
struct ThresholdCase {
    ConversionModule::Routine routine;
    double threshold;
    // Rounded, such as 0.0833 for 1/12; the gap to the exact quotient shows which branch ran.
    double multiplier;
    double divisor;
};

TEST(ThresholdRoutines, MultiplyBelowTheThresholdAndDivideAtAndAboveIt)
{
    using namespace ConversionModule;
    const ThresholdCase cases[] = {
        {MillimetersToMiles, 160000, 0.0000006213712, 1600000},
        {CentimetersToMiles, 16000, 0.000006213712, 160000},
        {InchesToFeet, 1.2, 0.0833, 12},
        {InchesToYards, 3.6, 0.0278, 36},
        {InchesToMiles, 6336, 0.00001578, 63360},
        {FeetToYards, 0.3, 0.3333, 3},
        {FeetToMiles, 52.8, 0.0001894, 5280},
        {YardsToMiles, 17.6, 0.0006, 1760},
        {SquareInchesToSquareFeet, 14.4, 0.0069444, 144},
        {SquareInchesToSquareYards, 129.6, 0.000771605, 1296},
        {SquareInchesToAcres, 627264, 1.594226e-07, 6272640},
        {SquareInchesToSquareMiles, 401448960, 2.490977e-10, 4014489600},
        {SquareFeetToSquareYards, 0.9, 0.1111111111111, 9},
        {SquareFeetToAcres, 4356, 2.2957e-05, 43560},
        {SquareFeetToSquareMiles, 2787840, 3.587006e-08, 27878400},
        {SquareYardsToAcres, 484, 0.000206612, 4840},
        {SquareYardsToSquareMiles, 309760, 3.228306e-07, 3097600},
    };
    auto text = [](double x) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.17g", x);
        return std::string(buffer);
    };
    for (const ThresholdCase &c : cases) {
        const double below = std::nextafter(c.threshold, 0.0);
        const double above = std::nextafter(c.threshold, 1e300);
        SCOPED_TRACE(text(c.threshold));
        EXPECT_EQ(c.routine(text(below)).output->view(),
                  resultTextOf(below * c.multiplier));
        EXPECT_EQ(c.routine(text(c.threshold)).output->view(),
                  resultTextOf(c.threshold / c.divisor));
        EXPECT_EQ(c.routine(text(above)).output->view(), resultTextOf(above / c.divisor));
        EXPECT_EQ(c.routine("-1").output->view(), resultTextOf(-1 * c.multiplier));
    }
}

TEST(ConversionTables, HoldEveryPairOfEachCategoryOnceAnd249EntriesInAll)
{
    std::size_t entries = 0;
    for (Category category : allCategories) {
        const auto units = unitList(category);
        const std::set<std::string_view> distinct(units.begin(), units.end());
        EXPECT_EQ(distinct.size(), units.size());
        for (std::string_view from : units)
            for (std::string_view to : units) {
                const Outcome outcome = convert(category, from, to, "1");
                const bool chooseBothShown =
                    outcome.message && outcome.message->text == messages::chooseBothUnits;
                EXPECT_FALSE(chooseBothShown) << from << " -> " << to;
                ++entries;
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
    EXPECT_EQ(list(V), (L{"Milliliter(s)", "Liter(s)", "Ounce(s)", "Cup(s)", "Pint(s)",
                          "Quart(s)", "Gallon(s)"}));
    EXPECT_EQ(list(D), (L{"Millimeter(s)", "Centimeter(s)", "Meter(s)", "Kilometer(s)",
                          "Inch(es)", "Feet", "Yard(s)", "Mile(s)"}));
    EXPECT_EQ(list(A), (L{"Square Millimeter(s)", "Square Centimeter(s)", "Square Meter(s)",
                          "Hectare(s)", "Square Kilometer(s)", "Square Inch(es)", "Square Feet",
                          "Square Yard(s)", "Acre(s)", "Square Mile(s)"}));
}

// Unit names are stricter: "feet" for "Feet" is a pair without entry.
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
