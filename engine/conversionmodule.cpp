#include "conversionmodule.h"

#include "parse.h"
#include "resulttext.h"

#include <cmath>

namespace velq::engine::ConversionModule {
namespace {

enum class Order {
    ParseFirst, // a refused input leaves the output box as it was
    ClearFirst, // the output box is emptied before the input is read
};

// The frame every routine shares: any failure, a refused input or an overflow, shows the same
// critical box; the output box keeps what it held at that moment.
template <typename Formula> Outcome runRoutine(Order order, std::string_view input, Formula formula)
{
    const Message failure{messages::lettersNotAllowed, Icon::Critical};
    const std::optional<double> x = strictParse(input);
    if (!x) {
        if (order == Order::ParseFirst)
            return {std::nullopt, failure};
        return {OutputText(), failure};
    }
    const double result = formula(*x);
    if (!std::isfinite(result))
        return {OutputText(), failure};
    return {resultText(result), std::nullopt};
}

// Below the threshold the input is multiplied by a stored approximation of 1/d, at or above it
// divided by d. The three constants are independent: T is not derived from d at run time.
struct ThresholdBranch {
    double threshold;
    double multiplier;
    double divisor;

    double operator()(double x) const { return x < threshold ? x * multiplier : x / divisor; }
};

Outcome thresholdRoutine(std::string_view input, ThresholdBranch branch)
{
    return runRoutine(Order::ClearFirst, input, branch);
}

template <typename Formula> Outcome temperatureRoutine(std::string_view input, Formula formula)
{
    return runRoutine(Order::ParseFirst, input, formula);
}

// The ratios are quotients of whole numbers, formed before they are used.
constexpr double nineFifths = 9.0 / 5.0;
constexpr double fiveNinths = 5.0 / 9.0;
constexpr double kelvinOffset = 273.15;
constexpr double rankineOffset = 459.67;

} // namespace

// Additions and subtractions in a row run left to right, exactly as written.
Outcome FahrenheitToCelsius(std::string_view input)
{
    return temperatureRoutine(input, [](double x) { return (x - 32) * fiveNinths; });
}
Outcome FahrenheitToKelvin(std::string_view input)
{
    return temperatureRoutine(input, [](double x) { return (x - 32) * fiveNinths + kelvinOffset; });
}
Outcome FahrenheitToRankine(std::string_view input)
{
    return temperatureRoutine(input, [](double x) { return x + rankineOffset; });
}
Outcome CelsiusToFahrenheit(std::string_view input)
{
    return temperatureRoutine(input, [](double x) { return x * nineFifths + 32; });
}
Outcome CelsiusToKelvin(std::string_view input)
{
    return temperatureRoutine(input, [](double x) { return x + kelvinOffset; });
}
Outcome CelsiusToRankine(std::string_view input)
{
    return temperatureRoutine(input, [](double x) { return x * nineFifths + 32 + rankineOffset; });
}
Outcome KelvinToFahrenheit(std::string_view input)
{
    return temperatureRoutine(input, [](double x) { return (x - kelvinOffset) * nineFifths + 32; });
}
Outcome KelvinToCelsius(std::string_view input)
{
    return temperatureRoutine(input, [](double x) { return x - kelvinOffset; });
}
Outcome RankineToFahrenheit(std::string_view input)
{
    return temperatureRoutine(input, [](double x) { return x - rankineOffset; });
}
Outcome RankineToCelsius(std::string_view input)
{
    return temperatureRoutine(input,
                              [](double x) { return (x - rankineOffset - 32) * fiveNinths; });
}

// clang-format off
// Each row: threshold T, multiplier (x < T), divisor (x >= T).
Outcome MillimetersToMiles(std::string_view in) { return thresholdRoutine(in, {160000, 0.0000006213712, 1600000}); }
Outcome CentimetersToMiles(std::string_view in) { return thresholdRoutine(in, {16000, 0.000006213712, 160000}); }
Outcome InchesToFeet(std::string_view in) { return thresholdRoutine(in, {1.2, 0.0833, 12}); }
Outcome InchesToYards(std::string_view in) { return thresholdRoutine(in, {3.6, 0.0278, 36}); }
Outcome InchesToMiles(std::string_view in) { return thresholdRoutine(in, {6336, 0.00001578, 63360}); }
Outcome FeetToYards(std::string_view in) { return thresholdRoutine(in, {0.3, 0.3333, 3}); }
Outcome FeetToMiles(std::string_view in) { return thresholdRoutine(in, {52.8, 0.0001894, 5280}); }
Outcome YardsToMiles(std::string_view in) { return thresholdRoutine(in, {17.6, 0.0006, 1760}); }

Outcome SquareInchesToSquareFeet(std::string_view in) { return thresholdRoutine(in, {14.4, 0.0069444, 144}); }
Outcome SquareInchesToSquareYards(std::string_view in) { return thresholdRoutine(in, {129.6, 0.000771605, 1296}); }
Outcome SquareInchesToAcres(std::string_view in) { return thresholdRoutine(in, {627264, 1.594226e-07, 6272640}); }
Outcome SquareInchesToSquareMiles(std::string_view in) { return thresholdRoutine(in, {401448960, 2.490977e-10, 4014489600}); }
Outcome SquareFeetToSquareYards(std::string_view in) { return thresholdRoutine(in, {0.9, 0.1111111111111, 9}); }
Outcome SquareFeetToAcres(std::string_view in) { return thresholdRoutine(in, {4356, 2.2957e-05, 43560}); }
Outcome SquareFeetToSquareMiles(std::string_view in) { return thresholdRoutine(in, {2787840, 3.587006e-08, 27878400}); }
Outcome SquareYardsToAcres(std::string_view in) { return thresholdRoutine(in, {484, 0.000206612, 4840}); }
Outcome SquareYardsToSquareMiles(std::string_view in) { return thresholdRoutine(in, {309760, 3.228306e-07, 3097600}); }
// clang-format on

} // namespace velq::engine::ConversionModule
