// The conversion tables and the formula routines' constants kept a second time, apart from
// engine/tables.cpp and engine/conversionmodule.cpp and in the form the product documents them:
// factors as the decimals written, formulas over exact fractions. The engine's tests compare
// every entry against this copy, so a digit changed in either copy disagrees with the other.
#pragma once

#include "engine/category.h"
#include "tests/engine/exactfraction.h"

#include <string_view>
#include <vector>

namespace velq::testing {

using engine::Category;

// Rows: the "from" unit; columns: the "to" unit, both in unit-list order. A cell holds a factor
// rule's factor as a decimal, the name of a formula routine, or "refusal".
struct ReferenceTable {
    // Picks the engine table that this one is checked against: the tests pass it to unitList,
    // categoryRow and convert, so it must name the category that the units and cells below belong
    // to.
    Category category;
    // The order counts, because a unit's position is both its row and its column in cells, and the
    // tests compare the whole list with unitList. The names also go to convert as they stand, so
    // spellings such as "Fahrenheight" and "Rankin" have to match the engine's to the letter.
    std::vector<std::string_view> units;
    // The grid laid flat, row after row: the cell for a pair is at from * units.size() + to. In
    // the velocity table, from 1 to 0 gives 1 * 2 + 0 = 2, which holds "1.609344". There must be
    // units.size() squared cells, since the index is not checked. The tests take a cell that
    // starts with a digit for a factor, so a factor below one needs its leading zero; other text
    // is either the exact word "refusal" or looked up as a routine name.
    std::vector<std::string_view> cells;
};

// clang-format off
inline const ReferenceTable referenceTables[] = {
    {Category::Velocity,
     {"Kilometer(s)/Hour", "Mile(s)/Hour"},
     {
         "1",        "0.621371192",
         "1.609344", "1",
     }},
    {Category::Temperature,
     {"Fahrenheight", "Celsius", "Kelvin", "Rankin"},
     {
         "1",                   "FahrenheitToCelsius", "FahrenheitToKelvin", "FahrenheitToRankine",
         "CelsiusToFahrenheit", "1",                   "CelsiusToKelvin",    "CelsiusToRankine",
         "KelvinToFahrenheit",  "KelvinToCelsius",     "1",                  "refusal",
         "RankineToFahrenheit", "RankineToCelsius",    "refusal",            "1",
     }},
    {Category::Distance,
     {"Millimeter(s)", "Centimeter(s)", "Meter(s)", "Kilometer(s)", "Inch(es)", "Feet", "Yard(s)", "Mile(s)"},
     {
         "1",       "0.1",      "0.001",    "0.000001",  "0.03937000787", "0.0032808399", "0.0010936133", "MillimetersToMiles",
         "10",      "1",        "0.01",     "0.00001",   "0.3937000787",  "0.032808399",  "0.010936133",  "CentimetersToMiles",
         "1000",    "100",      "1",        "0.001",     "39.37000787",   "3.2808399",    "1.0936133",    "0.0006213712",
         "1000000", "100000",   "1000",     "1",         "39370.00787",   "3280.8399",    "1093.6133",    "0.6213712",
         "25.4",    "2.54",     "0.0254",   "0.0000254", "1",             "InchesToFeet", "InchesToYards", "InchesToMiles",
         "304.8",   "30.48",    "0.3048",   "0.0003048", "12",            "1",            "FeetToYards",  "FeetToMiles",
         "914.4",   "91.44",    "0.9144",   "0.0009144", "36",            "3",            "1",            "YardsToMiles",
         "1609344", "160934.4", "1609.344", "1.609344",  "63360",         "5280",         "1760",         "1",
     }},
    {Category::Area,
     {"Square Millimeter(s)", "Square Centimeter(s)", "Square Meter(s)", "Hectare(s)", "Square Kilometer(s)",
      "Square Inch(es)", "Square Feet", "Square Yard(s)", "Acre(s)", "Square Mile(s)"},
     {
         "1",             "0.01",           "1e-06",          "1e-10",           "1e-12",           "0.0015500320704", "1.07641116e-05",           "1.1961024e-06",             "2.4711e-10",          "3.86109375e-13",
         "100",           "1",              "0.0001",         "1e-08",           "1e-10",           "0.15500320704",   "0.00107641116",            "0.00011960124",             "2.4711e-08",          "3.86109375e-11",
         "1000000",       "10000",          "1",              "0.0001",          "1e-06",           "1550.0320704",    "10.7641116",               "1.1960124",                 "0.00024711",          "3.86109375e-07",
         "10000000000",   "100000000",      "10000",          "1",               "0.01",            "15500320.704",    "107641.116",               "11960.124",                 "2.4711",              "0.00386109375",
         "1000000000000", "10000000000",    "1000000",        "100",             "1",               "1550032070.4",    "10764111.6",               "1196012.4",                 "247.11",              "0.386109375",
         "645.16",        "6.4516",         "0.00064516",     "6.4516e-08",      "6.4516e-10",      "1",               "SquareInchesToSquareFeet", "SquareInchesToSquareYards", "SquareInchesToAcres", "SquareInchesToSquareMiles",
         "92903.04",      "929.0304",       "0.09290304",     "9.290304e-06",    "9.290304e-08",    "144",             "1",                        "SquareFeetToSquareYards",   "SquareFeetToAcres",   "SquareFeetToSquareMiles",
         "836127.36",     "8361.2736",      "0.83612736",     "8.3612736e-05",   "8.3612736e-07",   "1296",            "9",                        "1",                         "SquareYardsToAcres",  "SquareYardsToSquareMiles",
         "4046856422.4",  "40468564.224",   "4046.8564224",   "0.40468564224",   "0.0040468564224", "6272640",         "43560",                    "4840",                      "1",                   "0.0015625",
         "2589988110336", "25899881103.36", "2589988.110336", "258.9988110336",  "2.589988110336",  "4014489600",      "27878400",                 "3097600",                   "640",                 "1",
     }},
    {Category::Volume,
     {"Milliliter(s)", "Liter(s)", "Ounce(s)", "Cup(s)", "Pint(s)", "Quart(s)", "Gallon(s)"},
     {
         "1",      "0.001",    "0.0338768", "0.0042346", "0.0021173", "0.00105865", "0.0002646625",
         "1000",   "1",        "33.8768",   "4.2346",    "2.1173",    "1.05865",    "0.2642",
         "29.574", "0.029574", "1",         "0.125",     "0.0625",    "0.03125",    "0.0078125",
         "236.15", "0.23615",  "8",         "1",         "0.5",       "0.25",       "0.0625",
         "472.3",  "0.4723",   "16",        "2",         "1",         "0.5",        "0.125",
         "944.6",  "0.9446",   "32",        "4",         "2",         "1",          "0.25",
         "3785.4", "3.7854",   "128",       "16",        "8",         "4",          "1",
     }},
    {Category::Mass,
     {"Gram(s)", "Kilogram(s)", "Ounce(s)", "Pound(s)"},
     {
         "1",     "0.001",  "0.0353",  "0.0022",
         "1000",  "1",      "35.2736", "2.2046",
         "28.35", "0.0284", "1",       "0.0625",
         "453.6", "0.4536", "16",      "1",
     }},
};
// clang-format on

// The temperature routines: the formula over the exact input x. The engine works in doubles,
// so 5 / 9 and 273.15 are not exact there; its result text still shows the exact result's
// 15 digits for the inputs tested.
struct TemperatureFormula {
    // Must be spelled as in the table cells and in the test's list of routines, for the lookup
    // compares whole names. Thresholds are searched before temperatures, so a name must not stand
    // in both lists.
    std::string_view name;
    // A plain function pointer is enough because the lambdas below capture nothing; they read the
    // namespace constants when called. For x = -40, FahrenheitToCelsius gives (-40 - 32) * 5/9 =
    // -40 exactly.
    ExactFraction (*result)(const ExactFraction &x);
};

// Read from text so that it is exactly 27315/100; a double literal would bring its binary rounding
// into the expected results. It is added on the way to Kelvin and subtracted on the way back.
inline const ExactFraction kelvinOffset = ExactFraction::decimal("273.15");
// Counts from Fahrenheit, not Celsius, so the Celsius routines need the 32 as well: 0 Celsius
// gives 0 * 9/5 + 32 + 459.67 = 491.67, and RankineToCelsius takes both off again before scaling.
inline const ExactFraction rankineOffset = ExactFraction::decimal("459.67");
// Exact, so the grouping of a formula cannot change its result here, unlike in doubles: 36.6 * 9/5
// + 32 is 97.88 in whatever order it is worked out.
inline const ExactFraction nineFifths(9, 5);
// Has no finite decimal form, so it is built from numerator and denominator. Rounding waits until
// the result is turned into text: 1 Fahrenheit is -155/9 Celsius, shown as -17.2222222222222.
inline const ExactFraction fiveNinths(5, 9);

// clang-format off
inline const TemperatureFormula temperatureFormulas[] = {
    {"FahrenheitToCelsius", [](const ExactFraction &x) { return (x - 32) * fiveNinths; }},
    {"FahrenheitToKelvin",  [](const ExactFraction &x) { return (x - 32) * fiveNinths + kelvinOffset; }},
    {"FahrenheitToRankine", [](const ExactFraction &x) { return x + rankineOffset; }},
    {"CelsiusToFahrenheit", [](const ExactFraction &x) { return x * nineFifths + 32; }},
    {"CelsiusToKelvin",     [](const ExactFraction &x) { return x + kelvinOffset; }},
    {"CelsiusToRankine",    [](const ExactFraction &x) { return x * nineFifths + 32 + rankineOffset; }},
    {"KelvinToFahrenheit",  [](const ExactFraction &x) { return (x - kelvinOffset) * nineFifths + 32; }},
    {"KelvinToCelsius",     [](const ExactFraction &x) { return x - kelvinOffset; }},
    {"RankineToFahrenheit", [](const ExactFraction &x) { return x - rankineOffset; }},
    {"RankineToCelsius",    [](const ExactFraction &x) { return (x - rankineOffset - 32) * fiveNinths; }},
};
// clang-format on

// The distance and area routines: below the threshold the input times the multiplier, at or
// above it the input divided by the divisor.
struct ThresholdFormula {
    // Being listed here also tells the tests what to expect for text that is no number: a routine
    // found in this list must return an empty output with its message, a temperature routine no
    // output at all.
    std::string_view name;
    // In the input's unit, and compared strictly: 52.8 feet is already divided, giving 0.01, while
    // anything less is multiplied. Every threshold is positive, so zero and negative input always
    // take the multiplier. The tests also step just below and just above this value, so a changed
    // threshold shows up there.
    const char *threshold;
    // A rounded factor, not the exact reciprocal of the divisor, so results jump at the threshold:
    // 1.2 inches times 0.0833 would be 0.09996 feet, but dividing by 12 gives 0.1. Putting 1 /
    // divisor in its place would change the expected texts, for 1 inch from 0.0833 to
    // 0.0833333333333333.
    const char *multiplier;
    // Must not be zero. Results from the threshold up are exact until they are shown: 1000 feet is
    // 1000 / 5280 miles, shown as 0.189393939393939, where the multiplier would give 0.1894.
    const char *divisor;
};

// clang-format off
inline const ThresholdFormula thresholdFormulas[] = {
    {"MillimetersToMiles",        "160000",    "0.0000006213712", "1600000"},
    {"CentimetersToMiles",        "16000",     "0.000006213712",  "160000"},
    {"InchesToFeet",              "1.2",       "0.0833",          "12"},
    {"InchesToYards",             "3.6",       "0.0278",          "36"},
    {"InchesToMiles",             "6336",      "0.00001578",      "63360"},
    {"FeetToYards",               "0.3",       "0.3333",          "3"},
    {"FeetToMiles",               "52.8",      "0.0001894",       "5280"},
    {"YardsToMiles",              "17.6",      "0.0006",          "1760"},
    {"SquareInchesToSquareFeet",  "14.4",      "0.0069444",       "144"},
    {"SquareInchesToSquareYards", "129.6",     "0.000771605",     "1296"},
    {"SquareInchesToAcres",       "627264",    "1.594226e-07",    "6272640"},
    {"SquareInchesToSquareMiles", "401448960", "2.490977e-10",    "4014489600"},
    {"SquareFeetToSquareYards",   "0.9",       "0.1111111111111", "9"},
    {"SquareFeetToAcres",         "4356",      "2.2957e-05",      "43560"},
    {"SquareFeetToSquareMiles",   "2787840",   "3.587006e-08",    "27878400"},
    {"SquareYardsToAcres",        "484",       "0.000206612",     "4840"},
    {"SquareYardsToSquareMiles",  "309760",    "3.228306e-07",    "3097600"},
};
// clang-format on

} // namespace velq::testing
