// Every entry of the six conversion tables and every formula routine against the second copy in
// referencetables.h: the stored factors to the bit, the results of 1 and 1000 units of every
// pair to the digit, each routine either side of its threshold, the refusals and the pairs
// without entry. Expected texts come from exact fractions, not from the engine's arithmetic.
#include "tests/engine/referencetables.h"
#include "engine/category.h"
#include "engine/conversionmodule.h"
#include "engine/tables.h"
#include "tests/engine/exactfraction.h"
#include "tests/engine/namedroutines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace velq::engine {
namespace {

using testing::ExactFraction;
using testing::NamedRoutine;
using testing::namedRoutines;
using testing::ReferenceTable;
using testing::referenceTables;
using testing::routineNamed;

// The messages as the user reads them, typed here rather than taken from the engine.
constexpr std::string_view chooseBothText = "You must choose both Units from the Choices";
constexpr std::string_view lettersText = "Letters are not allowed in the Input Box";
constexpr std::string_view rankinKelvinText =
    "Conversion between Rankin and Kelvin and vice versa are not possible";

bool isFactor(std::string_view cell)
{
    return !cell.empty() && (cell[0] >= '0' && cell[0] <= '9');
}

const testing::ThresholdFormula *thresholdFormula(std::string_view name)
{
    for (const auto &f : testing::thresholdFormulas)
        if (f.name == name)
            return &f;
    return nullptr;
}

// What the named routine gives for x, in exact arithmetic.
ExactFraction referenceResult(std::string_view routine, const ExactFraction &x)
{
    if (const auto *f = thresholdFormula(routine)) {
        if (x < ExactFraction::decimal(f->threshold))
            return x * ExactFraction::decimal(f->multiplier);
        return x / ExactFraction::decimal(f->divisor);
    }
    for (const auto &f : testing::temperatureFormulas)
        if (f.name == routine)
            return f.result(x);
    throw std::invalid_argument("no reference formula for " + std::string(routine));
}

std::string describe(const ReferenceTable &table, std::size_t from, std::size_t to)
{
    return std::string(categoryName(table.category)) + ": " + std::string(table.units[from]) +
           " -> " + std::string(table.units[to]);
}

TEST(ConversionTables, HoldTheReferenceUnitsAndEntries)
{
    for (const ReferenceTable &table : referenceTables) {
        const auto units = unitList(table.category);
        ASSERT_EQ(std::vector<std::string_view>(units.begin(), units.end()), table.units);
        const CategoryRow &row = categoryRow(table.category);
        for (std::size_t from = 0; from < table.units.size(); ++from)
            for (std::size_t to = 0; to < table.units.size(); ++to) {
                SCOPED_TRACE(describe(table, from, to));
                const std::string_view cell = table.cells[from * table.units.size() + to];
                const Entry &entry = row.at(from, to);
                if (isFactor(cell)) {
                    ASSERT_EQ(entry.kind, Entry::Kind::Factor);
                    // The double nearest the decimal, to the last bit.
                    EXPECT_EQ(entry.factor, std::strtod(std::string(cell).c_str(), nullptr));
                } else if (cell == "refusal") {
                    EXPECT_EQ(entry.kind, Entry::Kind::Refusal);
                } else {
                    ASSERT_NE(routineNamed(cell), nullptr) << cell;
                    ASSERT_EQ(entry.kind, Entry::Kind::Formula);
                    EXPECT_EQ(entry.routine, routineNamed(cell)) << cell;
                }
            }
    }
}

TEST(ConvertRequest, Gives1And1000UnitsOfEveryPairToTheDigit)
{
    for (const ReferenceTable &table : referenceTables)
        for (std::size_t from = 0; from < table.units.size(); ++from)
            for (std::size_t to = 0; to < table.units.size(); ++to) {
                const std::string_view cell = table.cells[from * table.units.size() + to];
                if (cell == "refusal")
                    continue;
                for (const char *input : {"1", "1000"}) {
                    SCOPED_TRACE(describe(table, from, to) + " with '" + input + "'");
                    const ExactFraction x = ExactFraction::decimal(input);
                    const ExactFraction expected = isFactor(cell) ? x * ExactFraction::decimal(cell)
                                                                  : referenceResult(cell, x);
                    const Outcome outcome =
                        convert(table.category, table.units[from], table.units[to], input);
                    ASSERT_TRUE(outcome.output.has_value());
                    EXPECT_EQ(outcome.output->view(), expected.resultText());
                    EXPECT_FALSE(outcome.message.has_value());
                }
            }
}

TEST(FormulaRoutines, MultiplyJustBelowTheirThresholdAndDivideAtAndJustAboveIt)
{
    for (const auto &f : testing::thresholdFormulas) {
        const ExactFraction threshold = ExactFraction::decimal(f.threshold);
        // One unit of the eleventh significant digit: far beyond the doubles' rounding, and
        // (unlike the tenth) no result of it ends exactly halfway at the 16th digit.
        const ExactFraction step = ExactFraction::tenTo(threshold.decimalExponent() - 10);
        for (const ExactFraction &x :
             {threshold - step, threshold, threshold + step, ExactFraction(-1), ExactFraction(0)}) {
            const std::string input = x.resultText();
            SCOPED_TRACE(std::string(f.name) + " with '" + input + "'");
            ASSERT_NE(routineNamed(f.name), nullptr);
            const Outcome outcome = routineNamed(f.name)(input);
            ASSERT_TRUE(outcome.output.has_value());
            EXPECT_EQ(outcome.output->view(), referenceResult(f.name, x).resultText());
            EXPECT_FALSE(outcome.message.has_value());
        }
    }
}

TEST(FormulaRoutines, GiveTheReferenceTemperaturesForNegativeAndFractionalInput)
{
    for (const auto &f : testing::temperatureFormulas)
        for (const char *input : {"0", "-40", "-100", "36.6", "0.001"}) {
            SCOPED_TRACE(std::string(f.name) + " with '" + input + "'");
            ASSERT_NE(routineNamed(f.name), nullptr);
            const Outcome outcome = routineNamed(f.name)(input);
            ASSERT_TRUE(outcome.output.has_value());
            EXPECT_EQ(outcome.output->view(), f.result(ExactFraction::decimal(input)).resultText());
        }
}

TEST(FormulaRoutines, RefuseTextThatIsNoNumberAndLeaveTheOutputAsTheirOrderSays)
{
    for (const NamedRoutine &r : namedRoutines) {
        SCOPED_TRACE(std::string(r.name));
        ASSERT_NO_THROW(referenceResult(r.name, 1)) << "a routine without a reference formula";
        // The temperature routines read the input before they empty the output box; the
        // distance and area routines empty it first.
        const bool clearsFirst = thresholdFormula(r.name) != nullptr;
        for (const char *input : {"abc", "", "1.2.3"}) {
            const Outcome outcome = r.routine(input);
            ASSERT_EQ(outcome.output.has_value(), clearsFirst) << input;
            if (clearsFirst) {
                EXPECT_EQ(outcome.output->view(), "");
            }
            ASSERT_TRUE(outcome.message.has_value());
            EXPECT_EQ(outcome.message->text, lettersText);
            EXPECT_EQ(outcome.message->icon, Icon::Critical);
            EXPECT_EQ(outcome.message->title, "Error");
        }
    }
}

TEST(ConvertRequest, RefusesKelvinAndRankinWhateverTheInput)
{
    for (const ReferenceTable &table : referenceTables)
        for (std::size_t from = 0; from < table.units.size(); ++from)
            for (std::size_t to = 0; to < table.units.size(); ++to) {
                if (table.cells[from * table.units.size() + to] != "refusal")
                    continue;
                for (const char *input : {"1", "1000", "", "abc"}) {
                    SCOPED_TRACE(describe(table, from, to) + " with '" + input + "'");
                    const Outcome outcome =
                        convert(table.category, table.units[from], table.units[to], input);
                    EXPECT_FALSE(outcome.output.has_value());
                    ASSERT_TRUE(outcome.message.has_value());
                    EXPECT_EQ(outcome.message->text, rankinKelvinText);
                    EXPECT_EQ(outcome.message->icon, Icon::Exclamation);
                    EXPECT_EQ(outcome.message->title, "Error");
                }
            }
}

// Other categories' units, the initial text, another case and stray blanks are no units here.
TEST(ConvertRequest, AsksForBothUnitsForEveryPairWithoutEntry)
{
    for (const ReferenceTable &table : referenceTables) {
        const auto isOwn = [&](std::string_view name) {
            return std::find(table.units.begin(), table.units.end(), name) != table.units.end();
        };
        std::vector<std::string> strangers = {"(Choose One)", ""};
        for (const ReferenceTable &other : referenceTables)
            for (std::string_view unit : other.units)
                if (!isOwn(unit))
                    strangers.emplace_back(unit);
        for (std::string_view unit : table.units) {
            std::string upper(unit);
            for (char &c : upper)
                c = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
            strangers.insert(strangers.end(),
                             {upper, std::string(unit) + " ", " " + std::string(unit),
                              std::string(unit.substr(0, unit.size() - 1))});
            // One character off, wherever it stands: names are compared several bytes at a
            // time, and every byte must count.
            for (std::size_t at = 0; at < unit.size(); ++at) {
                std::string off(unit);
                off[at] = off[at] == '#' ? '$' : '#';
                strangers.push_back(off);
            }
        }
        for (std::string_view unit : table.units)
            for (const std::string &stranger : strangers)
                for (const auto &[from, to] :
                     {std::pair<std::string_view, std::string_view>{unit, stranger},
                      std::pair<std::string_view, std::string_view>{stranger, unit}}) {
                    SCOPED_TRACE(std::string(categoryName(table.category)) + ": '" +
                                 std::string(from) + "' -> '" + std::string(to) + "'");
                    const Outcome outcome = convert(table.category, from, to, "1");
                    EXPECT_FALSE(outcome.output.has_value());
                    ASSERT_TRUE(outcome.message.has_value());
                    EXPECT_EQ(outcome.message->text, chooseBothText);
                    EXPECT_EQ(outcome.message->icon, Icon::Exclamation);
                    EXPECT_EQ(outcome.message->title, "Error");
                }
    }
}

// The temperature routines compute in doubles, in the order their formulas are written: the
// ratio 9 / 5 or 5 / 9 formed first, additions and subtractions left to right. For these inputs
// the double result shows a last digit that exact arithmetic would not, and that another order
// would change (in the comments: what that order shows). The texts are the formulas evaluated
// in IEEE doubles outside this program and rounded to 15 digits.
TEST(FormulaRoutines, ComputeInDoublesInTheWrittenOrder)
{
    const struct {
        ConversionModule::Routine routine;
        const char *input;
        const char *output;
    } cases[] = {
        // (x - 32) * 5 / 9: -0.0555555555555563
        {ConversionModule::FahrenheitToCelsius, "31.9", "-0.0555555555555564"},
        // (x - 32) * 5 / 9 + 273.15: 308.605555555555
        {ConversionModule::FahrenheitToKelvin, "95.82", "308.605555555556"},
        // x * 9 / 5 + 32: -4.18
        {ConversionModule::CelsiusToFahrenheit, "-20.1", "-4.18000000000001"},
        // x * 1.8 + (32 + 459.67): 493.683629695429
        {ConversionModule::CelsiusToRankine, "1.1186831641275", "493.68362969543"},
        // x * 9 / 5 + 32 + 459.67: -32.1299999999999
        {ConversionModule::CelsiusToRankine, "-291", "-32.1300000000001"},
        // (x - 273.15) * 9 / 5 + 32: 64.13
        {ConversionModule::KelvinToFahrenheit, "291", "64.1300000000001"},
        // (x - (459.67 + 32)) * (5 / 9): 270.644444444444
        {ConversionModule::RankineToCelsius, "978.83", "270.644444444445"},
        // (x - 459.67 - 32) * 5 / 9: 87.4055555555555
        {ConversionModule::RankineToCelsius, "649", "87.4055555555556"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(c.routine(c.input).output->view(), c.output);
    }
}

// The exact side's own text against results the product promises, so that a fault in this
// helper cannot pass for agreement.
TEST(ExactFraction, ShowsValuesAsTheOutputBoxDoes)
{
    const std::pair<ExactFraction, const char *> cases[] = {
        {ExactFraction::decimal("88.51392"), "88.51392"},
        {ExactFraction::decimal("3.86109375e-13"), "3.86109375E-13"},
        {ExactFraction::decimal("-1.9998"), "-1.9998"},
        {ExactFraction::decimal("0.00001"), "0.00001"},
        {ExactFraction::decimal("0.000001"), "1E-06"},
        {ExactFraction::decimal("1e15"), "1E+15"},
        {ExactFraction::decimal("999999999999999.6"), "1E+15"},
        {ExactFraction::decimal("123456789012345"), "123456789012345"},
        {ExactFraction::decimal("1000"), "1000"},
        {ExactFraction(0), "0"},
        {ExactFraction(1, 3), "0.333333333333333"},
        {ExactFraction(-2, 3), "-0.666666666666667"},
        {ExactFraction(1, 3) * ExactFraction::decimal("1e-20"), "3.33333333333333E-21"},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(value.resultText(), text);
}

} // namespace
} // namespace velq::engine
