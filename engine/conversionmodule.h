// The formula routines, under the names the conversion tables give them. Each takes the text
// of the input box and returns what its window shows: the routine's own order of clearing
// the output box and parsing the input is visible in the outcome.
#pragma once

#include "outcome.h"

#include <string_view>

namespace velq::engine::ConversionModule {

using Routine = Outcome (*)(std::string_view input);

// Temperature: parse first, then clear the output box.
Outcome FahrenheitToCelsius(std::string_view input);
Outcome FahrenheitToKelvin(std::string_view input);
Outcome FahrenheitToRankine(std::string_view input);
Outcome CelsiusToFahrenheit(std::string_view input);
Outcome CelsiusToKelvin(std::string_view input);
Outcome CelsiusToRankine(std::string_view input);
Outcome KelvinToFahrenheit(std::string_view input);
Outcome KelvinToCelsius(std::string_view input);
Outcome RankineToFahrenheit(std::string_view input);
Outcome RankineToCelsius(std::string_view input);

// Distance: clear the output box first, then parse; threshold branch.
Outcome MillimetersToMiles(std::string_view input);
Outcome CentimetersToMiles(std::string_view input);
Outcome InchesToFeet(std::string_view input);
Outcome InchesToYards(std::string_view input);
Outcome InchesToMiles(std::string_view input);
Outcome FeetToYards(std::string_view input);
Outcome FeetToMiles(std::string_view input);
Outcome YardsToMiles(std::string_view input);

// Area: clear the output box first, then parse; threshold branch.
Outcome SquareInchesToSquareFeet(std::string_view input);
Outcome SquareInchesToSquareYards(std::string_view input);
Outcome SquareInchesToAcres(std::string_view input);
Outcome SquareInchesToSquareMiles(std::string_view input);
Outcome SquareFeetToSquareYards(std::string_view input);
Outcome SquareFeetToAcres(std::string_view input);
Outcome SquareFeetToSquareMiles(std::string_view input);
Outcome SquareYardsToAcres(std::string_view input);
Outcome SquareYardsToSquareMiles(std::string_view input);

} // namespace velq::engine::ConversionModule
