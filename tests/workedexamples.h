// The results the product promises to the last digit, shared by the engine's tests and the
// command-line tool's, so that both answer every one of them.
#pragma once

#include "engine/category.h"

namespace velq::testing {

using engine::Category;
// Distance rows stand on both sides of a change of factor: 159999 millimeters times
// 0.0000006213712 is 0.0994187706288 miles, while 160000 times 0.000000625 is 0.1.
inline constexpr auto D = Category::Distance;
// Grams and kilograms are separate promises: 1000 grams give 35.3 ounces but 1 kilogram gives
// 35.2736, so neither row can be worked out from the other.
inline constexpr auto M = Category::Mass;
inline constexpr auto V = Category::Volume;
inline constexpr auto A = Category::Area;
inline constexpr auto T = Category::Temperature;
// Velocity goes under S, as V is taken by Volume. Its results are not tidied to a round number:
// 62.1371192 times 1.609344 stays 99.9999999618048 rather than 100.
inline constexpr auto S = Category::Velocity;

// The rows fill these fields by position, and the last four share one type. Swapping two of them,
// or reordering the fields, still compiles but changes what every row promises.
struct WorkedExample {
    // Needed beside the unit names because a name can occur in two categories: 16 ounces of Mass
    // make a pound, 8 ounces of Volume make a cup.
    Category category;
    // The unit's name as text, to be kept character for character, with its "(s)" or "(es)".
    const char *from;
    // May equal the source unit. Such rows show how the input is read and written back with no
    // factor involved: "007" gives "7" and "1.50" gives "1.5".
    const char *to;
    // Text, not a number, since what a user can leave in the box counts too: an empty box and
    // "(Input Units Here)" give 0, "12abc" is read as 12 and "12.5.3" as 12.5.
    const char *input;
    // The exact characters expected. Comparing as numbers would lose the promise about form, such
    // as the leading zero in "0.1", no trailing zeros, and the exponent in "3.86109375E-13".
    const char *output;
};

// Results that the product promises to the last digit.
inline const WorkedExample workedExamples[] = {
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

} // namespace velq::testing
