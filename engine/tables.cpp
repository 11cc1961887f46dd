/*
 * Keeps the conversion tables as compile-time constants and hands out one category's row at a
 * time. Each category pairs a list of unit names with a flat array of entries, and an entry is a
 * factor, a routine or a refusal text, told apart by its kind. categoryRows gathers the pairs as
 * spans, and categoryRow, the one function visible outside, looks a row up there. CategoryRow::at
 * then finds an entry by position alone, so the order of the names and the order of the cells must
 * change together. The assertions check the tables while building.
 */
#include "tables.h"

#include <algorithm>
#include <array>

namespace velq::engine {
namespace {

using namespace ConversionModule;

// A factor is the double nearest the decimal written; none is derived from another, so a pair
// and its reverse need not multiply to exactly 1.
constexpr Entry f(double factor)
{
    // Only kind tells which field counts; the null routine here must not be called.
    return {Entry::Kind::Factor, factor, nullptr, {}};
}
constexpr Entry r(Routine routine)
{
    // The factor of 0 is a filler: multiplying by it without looking at kind first would give 0
    // instead of a conversion.
    return {Entry::Kind::Formula, 0, routine, {}};
}
constexpr Entry refuse(std::string_view text)
{
    // The entry keeps a view, not a copy, so the text must live as long as the table does.
    return {Entry::Kind::Refusal, 0, nullptr, text};
}

// clang-format off
constexpr auto velocityUnits = std::to_array<std::string_view>({"Kilometer(s)/Hour", "Mile(s)/Hour"});
// Mile(s)/Hour to Kilometer(s)/Hour is cell 1 * 2 + 0 = 2, the factor 1.609344, so 100 becomes
// 160.9344.
constexpr auto velocityEntries = std::to_array<Entry>({
    f(1),        f(0.621371192),
    f(1.609344), f(1),
});

// The order here numbers both the rows and the columns of temperatureEntries. Swapping two names
// without moving their cells would relabel conversions, and the size check would still pass.
constexpr auto temperatureUnits = std::to_array<std::string_view>({
    "Fahrenheight", "Celsius", "Kelvin", "Rankin"});
// One refusal fills both directions, cells 2 * 4 + 3 = 11 and 3 * 4 + 2 = 14, so both give the
// same text.
constexpr Entry kelvinRankin = refuse(messages::rankinKelvin);
// A factor maps 0 to 0, but 0 Celsius is 32 Fahrenheit, so cells between scales with different
// zeros need routines. The diagonal stays a plain factor of 1.
constexpr auto temperatureEntries = std::to_array<Entry>({
    f(1),                   r(FahrenheitToCelsius), r(FahrenheitToKelvin), r(FahrenheitToRankine),
    r(CelsiusToFahrenheit), f(1),                   r(CelsiusToKelvin),    r(CelsiusToRankine),
    r(KelvinToFahrenheit),  r(KelvinToCelsius),     f(1),                  kelvinRankin,
    r(RankineToFahrenheit), r(RankineToCelsius),    kelvinRankin,          f(1),
});

constexpr auto distanceUnits = std::to_array<std::string_view>({
    "Millimeter(s)", "Centimeter(s)", "Meter(s)", "Kilometer(s)",
    "Inch(es)",      "Feet",          "Yard(s)",  "Mile(s)"});
// From an inch-based unit to a larger one the cell is a routine, as ratios like 1/12 and 1/3 have
// no exact double; the way back is a whole-number factor. Feet to Inch(es) is cell 5 * 8 + 4 = 44,
// the factor 12.
constexpr auto distanceEntries = std::to_array<Entry>({
    // Millimeter(s)  Centimeter(s)  Meter(s)      Kilometer(s)   Inch(es)          Feet              Yard(s)           Mile(s)
    f(1),          f(0.1),        f(0.001),     f(0.000001),   f(0.03937000787), f(0.0032808399),  f(0.0010936133),  r(MillimetersToMiles),
    f(10),         f(1),          f(0.01),      f(0.00001),    f(0.3937000787),  f(0.032808399),   f(0.010936133),   r(CentimetersToMiles),
    f(1000),       f(100),        f(1),         f(0.001),      f(39.37000787),   f(3.2808399),     f(1.0936133),     f(0.0006213712),
    f(1000000),    f(100000),     f(1000),      f(1),          f(39370.00787),   f(3280.8399),     f(1093.6133),     f(0.6213712),
    f(25.4),       f(2.54),       f(0.0254),    f(0.0000254),  f(1),             r(InchesToFeet),  r(InchesToYards), r(InchesToMiles),
    f(304.8),      f(30.48),      f(0.3048),    f(0.0003048),  f(12),            f(1),             r(FeetToYards),   r(FeetToMiles),
    f(914.4),      f(91.44),      f(0.9144),    f(0.0009144),  f(36),            f(3),             f(1),             r(YardsToMiles),
    f(1609344),    f(160934.4),   f(1609.344),  f(1.609344),   f(63360),         f(5280),          f(1760),          f(1),
});

constexpr auto areaUnits = std::to_array<std::string_view>({
    "Square Millimeter(s)", "Square Centimeter(s)", "Square Meter(s)", "Hectare(s)",
    "Square Kilometer(s)",  "Square Inch(es)",      "Square Feet",     "Square Yard(s)",
    "Acre(s)",              "Square Mile(s)"});
// Square Feet to Square Inch(es) is cell 6 * 10 + 5 = 65, the factor 144. Acre(s) to Square
// Mile(s) can be a factor where the smaller inch-based units use routines, because 1/640 is
// exactly 0.0015625 in decimal.
constexpr auto areaEntries = std::to_array<Entry>({
    // Sq Millimeter(s)   Sq Centimeter(s)     Sq Meter(s)          Hectare(s)           Sq Kilometer(s)       Sq Inch(es)              Sq Feet                          Sq Yard(s)                        Acre(s)                     Sq Mile(s)
    f(1),                 f(0.01),             f(1e-06),            f(1e-10),            f(1e-12),             f(0.0015500320704),      f(1.07641116e-05),               f(1.1961024e-06),                 f(2.4711e-10),              f(3.86109375e-13),
    f(100),               f(1),                f(0.0001),           f(1e-08),            f(1e-10),             f(0.15500320704),        f(0.00107641116),                f(0.00011960124),                 f(2.4711e-08),              f(3.86109375e-11),
    f(1000000),           f(10000),            f(1),                f(0.0001),           f(1e-06),             f(1550.0320704),         f(10.7641116),                   f(1.1960124),                     f(0.00024711),              f(3.86109375e-07),
    f(10000000000),       f(100000000),        f(10000),            f(1),                f(0.01),              f(15500320.704),         f(107641.116),                   f(11960.124),                     f(2.4711),                  f(0.00386109375),
    f(1000000000000),     f(10000000000),      f(1000000),          f(100),              f(1),                 f(1550032070.4),         f(10764111.6),                   f(1196012.4),                     f(247.11),                  f(0.386109375),
    f(645.16),            f(6.4516),           f(0.00064516),       f(6.4516e-08),       f(6.4516e-10),        f(1),                    r(SquareInchesToSquareFeet),     r(SquareInchesToSquareYards),     r(SquareInchesToAcres),     r(SquareInchesToSquareMiles),
    f(92903.04),          f(929.0304),         f(0.09290304),       f(9.290304e-06),     f(9.290304e-08),      f(144),                  f(1),                            r(SquareFeetToSquareYards),       r(SquareFeetToAcres),       r(SquareFeetToSquareMiles),
    f(836127.36),         f(8361.2736),        f(0.83612736),       f(8.3612736e-05),    f(8.3612736e-07),     f(1296),                 f(9),                            f(1),                             r(SquareYardsToAcres),      r(SquareYardsToSquareMiles),
    f(4046856422.4),      f(40468564.224),     f(4046.8564224),     f(0.40468564224),    f(0.0040468564224),   f(6272640),              f(43560),                        f(4840),                          f(1),                       f(0.0015625),
    f(2589988110336),     f(25899881103.36),   f(2589988.110336),   f(258.9988110336),   f(2.589988110336),    f(4014489600),           f(27878400),                     f(3097600),                       f(640),                     f(1),
});

constexpr auto volumeUnits = std::to_array<std::string_view>({
    "Milliliter(s)", "Liter(s)", "Ounce(s)", "Cup(s)", "Pint(s)", "Quart(s)", "Gallon(s)"});
// Between ounces and gallons each factor is a power of two, which a double holds exactly: 1/128 is
// 0.0078125. Converting there and back therefore adds no rounding of its own in the normal range.
constexpr auto volumeEntries = std::to_array<Entry>({
    // Milliliter(s)  Liter(s)      Ounce(s)        Cup(s)         Pint(s)        Quart(s)        Gallon(s)
    f(1),          f(0.001),     f(0.0338768),   f(0.0042346),  f(0.0021173),  f(0.00105865),  f(0.0002646625),
    f(1000),       f(1),         f(33.8768),     f(4.2346),     f(2.1173),     f(1.05865),     f(0.2642),
    f(29.574),     f(0.029574),  f(1),           f(0.125),      f(0.0625),     f(0.03125),     f(0.0078125),
    f(236.15),     f(0.23615),   f(8),           f(1),          f(0.5),        f(0.25),        f(0.0625),
    f(472.3),      f(0.4723),    f(16),          f(2),          f(1),          f(0.5),         f(0.125),
    f(944.6),      f(0.9446),    f(32),          f(4),          f(2),          f(1),           f(0.25),
    f(3785.4),     f(3.7854),    f(128),         f(16),         f(8),          f(4),           f(1),
});

// "Ounce(s)" is also a volume unit, so a unit name means something only together with its
// category.
constexpr auto massUnits = std::to_array<std::string_view>({
    "Gram(s)", "Kilogram(s)", "Ounce(s)", "Pound(s)"});
// Cells are rounded separately, so do not replace one by a detour through another: an ounce is
// 28.35 grams directly, but 0.0284 kilograms is 28.4 grams.
constexpr auto massEntries = std::to_array<Entry>({
    // Gram(s)   Kilogram(s)  Ounce(s)      Pound(s)
    f(1),     f(0.001),    f(0.0353),    f(0.0022),
    f(1000),  f(1),        f(35.2736),   f(2.2046),
    f(28.35), f(0.0284),   f(1),         f(0.0625),
    f(453.6), f(0.4536),   f(16),        f(1),
});
// clang-format on

// One row per category, in the order of the enum.
constexpr std::array<CategoryRow, categoryCount> categoryRows{{
    {Category::Distance, "Distance", distanceUnits, distanceEntries},
    {Category::Mass, "Mass", massUnits, massEntries},
    {Category::Volume, "Volume", volumeUnits, volumeEntries},
    {Category::Area, "Area", areaUnits, areaEntries},
    {Category::Temperature, "Temperature", temperatureUnits, temperatureEntries},
    {Category::Velocity, "Velocity", velocityUnits, velocityEntries},
}};
// std::array would fill a row left out of the braces with empty values, and such a row passes
// hasEveryPair as 0 == 0 * 0, so the set of rows needs a check of its own.
static_assert(hasOneRowPerCategory(categoryRows));

// Every ordered pair of a category's units has its entry: a table one entry short of the
// square of its unit count does not build.
constexpr bool hasEveryPair(const CategoryRow &row)
{
    // Only the count is compared; cells in the wrong places go unnoticed.
    return row.entries.size() == row.units.size() * row.units.size();
}
// A fifth unit in a list of four needs 25 entries instead of 16: a new row, and a new column in
// the middle of the flat array.
static_assert(std::ranges::all_of(categoryRows, hasEveryPair));

} // namespace

const CategoryRow &categoryRow(Category category)
{
    // categoryRows has static storage, so a reference into it stays valid for the whole run.
    return rowOf(categoryRows, category);
}

} // namespace velq::engine
