// The engine's formula routines by the names the reference tables give them.
#pragma once

#include "engine/conversionmodule.h"

#include <string_view>

namespace velq::testing {

struct NamedRoutine {
    std::string_view name;
    engine::ConversionModule::Routine routine;
};

// The routines by the names the tables give them.
inline const NamedRoutine namedRoutines[] = {
    {"FahrenheitToCelsius", engine::ConversionModule::FahrenheitToCelsius},
    {"FahrenheitToKelvin", engine::ConversionModule::FahrenheitToKelvin},
    {"FahrenheitToRankine", engine::ConversionModule::FahrenheitToRankine},
    {"CelsiusToFahrenheit", engine::ConversionModule::CelsiusToFahrenheit},
    {"CelsiusToKelvin", engine::ConversionModule::CelsiusToKelvin},
    {"CelsiusToRankine", engine::ConversionModule::CelsiusToRankine},
    {"KelvinToFahrenheit", engine::ConversionModule::KelvinToFahrenheit},
    {"KelvinToCelsius", engine::ConversionModule::KelvinToCelsius},
    {"RankineToFahrenheit", engine::ConversionModule::RankineToFahrenheit},
    {"RankineToCelsius", engine::ConversionModule::RankineToCelsius},
    {"MillimetersToMiles", engine::ConversionModule::MillimetersToMiles},
    {"CentimetersToMiles", engine::ConversionModule::CentimetersToMiles},
    {"InchesToFeet", engine::ConversionModule::InchesToFeet},
    {"InchesToYards", engine::ConversionModule::InchesToYards},
    {"InchesToMiles", engine::ConversionModule::InchesToMiles},
    {"FeetToYards", engine::ConversionModule::FeetToYards},
    {"FeetToMiles", engine::ConversionModule::FeetToMiles},
    {"YardsToMiles", engine::ConversionModule::YardsToMiles},
    {"SquareInchesToSquareFeet", engine::ConversionModule::SquareInchesToSquareFeet},
    {"SquareInchesToSquareYards", engine::ConversionModule::SquareInchesToSquareYards},
    {"SquareInchesToAcres", engine::ConversionModule::SquareInchesToAcres},
    {"SquareInchesToSquareMiles", engine::ConversionModule::SquareInchesToSquareMiles},
    {"SquareFeetToSquareYards", engine::ConversionModule::SquareFeetToSquareYards},
    {"SquareFeetToAcres", engine::ConversionModule::SquareFeetToAcres},
    {"SquareFeetToSquareMiles", engine::ConversionModule::SquareFeetToSquareMiles},
    {"SquareYardsToAcres", engine::ConversionModule::SquareYardsToAcres},
    {"SquareYardsToSquareMiles", engine::ConversionModule::SquareYardsToSquareMiles},
};

inline engine::ConversionModule::Routine routineNamed(std::string_view name)
{
    for (const NamedRoutine &r : namedRoutines)
        if (r.name == name)
            return r.routine;
    return nullptr;
}

} // namespace velq::testing
