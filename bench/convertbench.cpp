// The convert request beside a baseline of std::from_chars, one multiply and std::to_chars of
// the same input, measured in one run; the ratios are printed after the table.
#include "cli/batch.h"
#include "engine/category.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>

#include <unistd.h>

namespace {

using velq::engine::Category;

// The optimiser must not see the inputs as constants, or it folds the baseline away.
std::string_view opaque(std::string_view text)
{
    benchmark::DoNotOptimize(text);
    return text;
}

void baseline(benchmark::State &state, std::string_view input, double factor)
{
    char buffer[32];
    for (auto _ : state) {
        const std::string_view text = opaque(input);
        double value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        double product = value * factor;
        benchmark::DoNotOptimize(product);
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, product);
        benchmark::DoNotOptimize(result.ptr);
        benchmark::ClobberMemory();
    }
}

void convert(benchmark::State &state, Category category, std::string_view from, std::string_view to,
             std::string_view input)
{
    for (auto _ : state) {
        auto outcome = velq::engine::convert(category, opaque(from), opaque(to), opaque(input));
        benchmark::DoNotOptimize(outcome);
    }
}

void BaselineFactor(benchmark::State &state)
{
    baseline(state, "55", 1.609344);
}
void ConvertFactor(benchmark::State &state)
{
    convert(state, Category::Velocity, "Mile(s)/Hour", "Kilometer(s)/Hour", "55");
}
void BaselineFormula(benchmark::State &state)
{
    baseline(state, "98.6", 5.0 / 9.0);
}
void ConvertFormula(benchmark::State &state)
{
    convert(state, Category::Temperature, "Fahrenheight", "Celsius", "98.6");
}

constexpr std::string_view batchLine =
    R"j({"category": "Velocity", "from": "Mile(s)/Hour", "to": "Kilometer(s)/Hour", "input": "55"})j";

// One --batch line through the hand-written reader, as the tool answers it.
void BatchLineFastReader(benchmark::State &state)
{
    std::string out;
    for (auto _ : state) {
        out.clear();
        velq::cli::processBatchLine(opaque(batchLine), out);
        benchmark::DoNotOptimize(out.data());
    }
}

// The same line through the general JSON reader alone: what the fast reader saves.
void BatchLineJsonReader(benchmark::State &state)
{
    std::string out;
    std::string storage;
    for (auto _ : state) {
        out.clear();
        const auto parsed = velq::cli::parseRequestJson(opaque(batchLine), storage);
        const auto &request = std::get<velq::cli::RequestView>(parsed);
        velq::cli::appendOutcomeJson(
            out, velq::engine::convert(request.category, request.from, request.to, request.input));
        benchmark::DoNotOptimize(out.data());
    }
}

BENCHMARK(BaselineFactor);
BENCHMARK(ConvertFactor);
BENCHMARK(BaselineFormula);
BENCHMARK(ConvertFormula);
BENCHMARK(BatchLineFastReader);
BENCHMARK(BatchLineJsonReader);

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
        std::printf("%-44s %6.2fx  (%.1f ns / %.1f ns)%s\n", label, a->second / b->second,
                    a->second, b->second, note);
    }

private:
    std::map<std::string, double> m_nanoseconds;
    std::map<std::string, bool> m_fromMedian;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Colour only on a terminal, so that the figures read cleanly in a log.
    RatioReporter reporter(::isatty(STDOUT_FILENO) != 0 ? RatioReporter::OO_ColorTabular
                                                        : RatioReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nRatios (lower is better):\n");
    reporter.printRatio("convert / baseline, factor rule", "ConvertFactor", "BaselineFactor",
                        "  target 1.3x");
    reporter.printRatio("convert / baseline, formula routine", "ConvertFormula", "BaselineFormula",
                        "  target 1.3x");
    reporter.printRatio("batch line, JSON reader / fast reader", "BatchLineJsonReader",
                        "BatchLineFastReader", "");
    return 0;
}
