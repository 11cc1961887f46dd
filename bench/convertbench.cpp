// The convert request beside baselines that do the same job with the standard library alone:
// std::from_chars, the same arithmetic, std::to_chars, both shortest and general with 15
// digits (what the result text asks for). Each case runs on one value and on a mix of 1,024
// inputs; the ratios are printed after the table.
//
//   velq_bench_convert [benchmark options]       wall-clock figures (Google Benchmark)
//   velq_bench_convert --count CASE ITERATIONS   runs one case's body only, for an instruction
//                                                counter (scripts/run-benchmarks --instructions)
//   velq_bench_convert --list                    the case names
#include "cli/batch.h"
#include "engine/category.h"

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace {

using velq::engine::Category;

constexpr std::size_t mixSize = 1024;

// The optimiser must not see the inputs as constants, or it folds the baseline away.
std::string_view opaque(std::string_view text)
{
    benchmark::DoNotOptimize(text);
    return text;
}

// Short integers, decimals, long inputs and inputs whose results need exponent form, in the
// proportions a script might send them; fixed by a seed so that every run sees the same mix.
const std::vector<std::string> &inputMix()
{
    static const std::vector<std::string> mix = [] {
        std::vector<std::string> inputs;
        std::uint64_t state = 0x9e3779b97f4a7c15u;
        auto next = [&state] {
            state = state * 6364136223846793005u + 1442695040888963407u;
            return state >> 33;
        };
        char text[32];
        while (inputs.size() < mixSize) {
            const auto kind = next() % 8;
            const auto n = next();
            int length = 0;
            if (kind < 3) // short integers: "55", "6", "150"
                length = std::snprintf(text, sizeof text, "%llu",
                                       static_cast<unsigned long long>(n % 1000));
            else if (kind < 6) // decimals: "42.195", "98.6"
                length = std::snprintf(text, sizeof text, "%llu.%llu",
                                       static_cast<unsigned long long>(n % 10000),
                                       static_cast<unsigned long long>(next() % 1000));
            else if (kind < 7) // long inputs, up to the input box's 20 characters
                length = std::snprintf(text, sizeof text, "%llu.%llu",
                                       static_cast<unsigned long long>(n % 100000000),
                                       static_cast<unsigned long long>(next() % 100000000000));
            else if (n % 2) // results beyond fixed notation, both ends
                length = std::snprintf(text, sizeof text, "%llue%d",
                                       static_cast<unsigned long long>(n % 1000),
                                       static_cast<int>(15 + next() % 10));
            else
                length = std::snprintf(text, sizeof text, "0.0000%llu",
                                       static_cast<unsigned long long>(n % 1000));
            inputs.emplace_back(text, static_cast<std::size_t>(length));
        }
        return inputs;
    }();
    return mix;
}

std::string_view mixInput(std::size_t i)
{
    return inputMix()[i];
}
std::string_view velocityInput(std::size_t)
{
    return "55";
}
std::string_view temperatureInput(std::size_t)
{
    return "98.6";
}

constexpr double milesToKilometers = 1.609344;
// The routine's own formula, (x - 32) * (5 / 9), with the ratio formed beforehand as it is.
constexpr double fiveNinths = 5.0 / 9.0;
double fahrenheitToCelsius(double x)
{
    return (x - 32) * fiveNinths;
}
double milesPerHourToKilometersPerHour(double x)
{
    return x * milesToKilometers;
}

enum class Digits { Shortest, General15 };

template <double (*formula)(double), std::string_view (*input)(std::size_t), Digits digits>
void baseline(std::size_t i)
{
    char buffer[32];
    const std::string_view text = opaque(input(i));
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    double result = formula(value);
    benchmark::DoNotOptimize(result);
    const auto written =
        digits == Digits::Shortest
            ? std::to_chars(buffer, buffer + sizeof buffer, result)
            : std::to_chars(buffer, buffer + sizeof buffer, result, std::chars_format::general, 15);
    benchmark::DoNotOptimize(written.ptr);
    benchmark::ClobberMemory();
}

template <std::string_view (*input)(std::size_t)> void convertVelocity(std::size_t i)
{
    auto outcome = velq::engine::convert(Category::Velocity, opaque("Mile(s)/Hour"),
                                         opaque("Kilometer(s)/Hour"), opaque(input(i)));
    benchmark::DoNotOptimize(outcome);
}

template <std::string_view (*input)(std::size_t)> void convertTemperature(std::size_t i)
{
    auto outcome = velq::engine::convert(Category::Temperature, opaque("Fahrenheight"),
                                         opaque("Celsius"), opaque(input(i)));
    benchmark::DoNotOptimize(outcome);
}

constexpr std::string_view batchLine =
    R"j({"category": "Velocity", "from": "Mile(s)/Hour", "to": "Kilometer(s)/Hour", "input": "55"})j";

// One --batch line through the hand-written reader, as the tool answers it.
void batchLineFastReader(std::size_t)
{
    static std::string out;
    out.clear();
    velq::cli::processBatchLine(opaque(batchLine), 1, out);
    benchmark::DoNotOptimize(out.data());
}

// The same line through the general JSON reader alone: what the fast reader saves.
void batchLineJsonReader(std::size_t)
{
    static std::string out;
    static std::string storage;
    out.clear();
    const auto parsed = velq::cli::parseRequestJson(opaque(batchLine), 1, storage);
    const auto &request = std::get<velq::cli::RequestView>(parsed);
    velq::cli::appendOutcomeJson(
        out, velq::engine::convert(request.category, request.from, request.to, request.input));
    benchmark::DoNotOptimize(out.data());
}

using Body = void (*)(std::size_t);

constexpr auto mph = milesPerHourToKilometersPerHour;
constexpr auto f2c = fahrenheitToCelsius;

// clang-format off
const std::array<std::pair<const char *, Body>, 14> cases = {{
    {"ConvertFactor",           convertVelocity<velocityInput>},
    {"BaselineFactor",          baseline<mph, velocityInput, Digits::Shortest>},
    {"BaselineFactor15",        baseline<mph, velocityInput, Digits::General15>},
    {"ConvertFactorMix",        convertVelocity<mixInput>},
    {"BaselineFactorMix",       baseline<mph, mixInput, Digits::Shortest>},
    {"BaselineFactorMix15",     baseline<mph, mixInput, Digits::General15>},
    {"ConvertFormula",          convertTemperature<temperatureInput>},
    {"BaselineFormula",         baseline<f2c, temperatureInput, Digits::Shortest>},
    {"BaselineFormula15",       baseline<f2c, temperatureInput, Digits::General15>},
    {"ConvertFormulaMix",       convertTemperature<mixInput>},
    {"BaselineFormulaMix",      baseline<f2c, mixInput, Digits::Shortest>},
    {"BaselineFormulaMix15",    baseline<f2c, mixInput, Digits::General15>},
    {"BatchLineFastReader",     batchLineFastReader},
    {"BatchLineJsonReader",     batchLineJsonReader},
}};
// clang-format on

// Keeps each benchmark's time (the median when repetitions are asked for) for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const std::string name = run.run_name.str();
            if (median || (run.run_type == Run::RT_Iteration && !m_fromMedian.contains(name))) {
                m_nanoseconds[name] = run.GetAdjustedRealTime();
                if (median)
                    m_fromMedian[name] = true;
            }
        }
    }

    void printRatio(const char *label, const std::string &measured, const std::string &base,
                    const char *note) const
    {
        const auto a = m_nanoseconds.find(measured);
        const auto b = m_nanoseconds.find(base);
        if (a == m_nanoseconds.end() || b == m_nanoseconds.end() || b->second <= 0)
            return;
        std::printf("%-52s %6.2fx  (%.1f ns / %.1f ns)%s\n", label, a->second / b->second,
                    a->second, b->second, note);
    }

private:
    std::map<std::string, double> m_nanoseconds;
    std::map<std::string, bool> m_fromMedian;
};

int countInstructions(const char *name, const char *iterationsText)
{
    const long long iterations = std::atoll(iterationsText);
    for (const auto &[caseName, body] : cases) {
        if (std::strcmp(caseName, name) != 0)
            continue;
        for (long long i = 0; i < iterations; ++i)
            body(static_cast<std::size_t>(i) % mixSize);
        return 0;
    }
    std::fprintf(stderr, "velq_bench_convert: no case %s (--list names them)\n", name);
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    inputMix(); // built before anything is measured or counted
    if (argc == 4 && std::strcmp(argv[1], "--count") == 0)
        return countInstructions(argv[2], argv[3]);
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        for (const auto &c : cases)
            std::printf("%s\n", c.first);
        return 0;
    }

    for (const auto &[name, body] : cases) {
        benchmark::RegisterBenchmark(name, [body = body](benchmark::State &state) {
            std::size_t i = 0;
            for (auto _ : state)
                body(i++ % mixSize);
        });
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Colour only on a terminal, so that the figures read cleanly in a log.
    RatioReporter reporter(::isatty(STDOUT_FILENO) != 0 ? RatioReporter::OO_ColorTabular
                                                        : RatioReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nRatios (lower is better):\n");
    const struct {
        const char *label;
        const char *measured;
        const char *base;
        const char *note;
    } ratios[] = {
        {"factor rule \"55\" / shortest baseline", "ConvertFactor", "BaselineFactor",
         "  goal 1.0x"},
        {"factor rule \"55\" / 15-digit baseline", "ConvertFactor", "BaselineFactor15", ""},
        {"factor rule, mix / shortest baseline", "ConvertFactorMix", "BaselineFactorMix",
         "  goal 1.0x"},
        {"factor rule, mix / 15-digit baseline", "ConvertFactorMix", "BaselineFactorMix15", ""},
        {"formula \"98.6\" / same formula, shortest", "ConvertFormula", "BaselineFormula",
         "  goal 1.3x"},
        {"formula, mix / same formula, shortest", "ConvertFormulaMix", "BaselineFormulaMix",
         "  goal 1.3x"},
        {"batch line, JSON reader / fast reader", "BatchLineJsonReader", "BatchLineFastReader", ""},
    };
    for (const auto &r : ratios)
        reporter.printRatio(r.label, r.measured, r.base, r.note);
    return 0;
}
