// velq-convert's single conversion, --list and --help, run in-process.
#include "cli/commandline.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

struct RunResult {
    int status;
    std::string out;
    std::string err;
};

// The arguments start after the program's name, so an empty list is a call without arguments. They
// are views, which the literals in the tests outlive.
RunResult run(std::vector<std::string_view> arguments)
{
    std::ostringstream out;
    std::ostringstream err;
    const int status = velq::cli::runCommandLine(arguments, out, err, -1);
    return {status, out.str(), err.str()};
}

// out and err hold the complete text of each stream, line feeds included; an empty string means
// that nothing at all may be printed there.
struct ConvertCase {
    const char *name;
    std::vector<std::string_view> arguments;
    int status;
    std::string out;
    std::string err;
};

class SingleConversion : public testing::TestWithParam<ConvertCase> {};

TEST_P(SingleConversion, PrintsTheOutputTextAndTheMessageOnTheRightStreams)
{
    // Each stream is compared as a whole, so a message that goes to the wrong one fails both
    // comparisons.
    const ConvertCase &c = GetParam();
    const RunResult result = run(c.arguments);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
}

// On the command line the window's messages are plain lines, without the icon and title that the
// batch answers carry.
const std::string letters = "Letters are not allowed in the Input Box\n";
const std::string chooseBoth = "You must choose both Units from the Choices\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, SingleConversion,
    testing::Values(
        ConvertCase{"FactorRule",
                    {"Velocity", "Mile(s)/Hour", "Kilometer(s)/Hour", "55"},
                    0,
                    "88.51392\n",
                    ""},
        ConvertCase{
            "CategoryInAnyCase", {"tEMPERATURE", "Fahrenheight", "Celsius", "98.6"}, 0, "37\n", ""},
        ConvertCase{"NegativeValueIsNotAnOption",
                    {"Velocity", "Kilometer(s)/Hour", "Mile(s)/Hour", "-5"},
                    0,
                    "-3.10685596\n",
                    ""},
        // Parse-first: the output box keeps its text, so nothing reaches stdout.
        ConvertCase{
            "ParseFirstFailure", {"Temperature", "Fahrenheight", "Celsius", "abc"}, 1, "", letters},
        // Clear-first: the output box is emptied before the failure.
        ConvertCase{"ClearFirstFailure", {"Distance", "Feet", "Yard(s)", "abc"}, 1, "\n", letters},
        ConvertCase{"Refusal",
                    {"Temperature", "Kelvin", "Rankin", "1"},
                    1,
                    "",
                    "Conversion between Rankin and Kelvin and vice versa are not possible\n"},
        // The window's message stands; the tool's hint follows it.
        ConvertCase{"UnitNamesAreExact",
                    {"Velocity", "mile(s)/hour", "Mile(s)/Hour", "1"},
                    1,
                    "",
                    chooseBoth + "velq-convert: did you mean 'Mile(s)/Hour'?\n"},
        // The same slip in both boxes is hinted once.
        ConvertCase{"SameSlipInBothUnitsHintedOnce",
                    {"Distance", "feet", "feet", "1"},
                    1,
                    "",
                    chooseBoth + "velq-convert: did you mean Feet?\n"},
        // A twelve-letter name still takes four slips of the fingers; a fifth is no slip.
        ConvertCase{"FourSlipsStillHinted",
                    {"Temperature", "Fxxxxnheight", "Celsius", "1"},
                    1,
                    "",
                    chooseBoth + "velq-convert: did you mean Fahrenheight?\n"},
        ConvertCase{
            "FiveSlipsTooMany", {"Temperature", "Fxxxxxheight", "Celsius", "1"}, 1, "", chooseBoth},
        // Letters are compared whatever their case; a name two letters too long is two slips.
        ConvertCase{"CapitalsAreNoSlip",
                    {"Temperature", "CELSIUS", "KELVIN", "1"},
                    1,
                    "",
                    chooseBoth + "velq-convert: did you mean Celsius?\n" +
                        "velq-convert: did you mean Kelvin?\n"},
        ConvertCase{"TwoLettersTooManyStillHinted",
                    {"Temperature", "Celsiuses", "Kelvin", "1"},
                    1,
                    "",
                    chooseBoth + "velq-convert: did you mean Celsius?\n"},
        // The nearest name, not the first one near enough: Meter(s) comes first, two slips away,
        // Mile(s) later, one slip away.
        ConvertCase{"NearestNameNotTheFirstNearEnough",
                    {"Distance", "Mites", "Feet", "1"},
                    1,
                    "",
                    chooseBoth + "velq-convert: did you mean 'Mile(s)'?\n"},
        // Names as near as each other are all offered, in the list's order.
        ConvertCase{"EquallyNearNamesJoinedByCommasAndOr",
                    {"Area", "Square Mees", "Acre(s)", "1"},
                    1,
                    "",
                    chooseBoth + "velq-convert: did you mean 'Square Meter(s)', 'Square Feet' or "
                                 "'Square Mile(s)'?\n"},
        // Two neighbouring letters swapped are one slip: "Celcuis" is two slips from Celsius (a
        // letter and a swap), as many as a seven-letter name allows; were a swap two, it would be
        // three.
        ConvertCase{"SwappedLettersInAUnitAreOneSlip",
                    {"Temperature", "Celcuis", "Kelvin", "1"},
                    1,
                    "",
                    chooseBoth + "velq-convert: did you mean Celsius?\n"},
        // Two swaps are two slips, within an eleven-letter name's three; as four they would not be.
        ConvertCase{"SwappedLettersInACategoryAreOneSlipEach",
                    {"Tmepertaure", "Celsius", "Kelvin", "1"},
                    2,
                    "",
                    "velq-convert: unknown category \"Tmepertaure\"; velq-convert --list shows the "
                    "categories\nvelq-convert: did you mean Temperature?\n"}),
    [](const auto &info) { return std::string(info.param.name); });

// The complaint is only a part of the expected line, so the wording around it can change without
// touching these cases.
struct UsageCase {
    const char *name;
    std::vector<std::string_view> arguments;
    const char *complaint;
};

class UsageErrors : public testing::TestWithParam<UsageCase> {};

TEST_P(UsageErrors, ExitWithStatusTwoAndOneClearLine)
{
    const RunResult result = run(GetParam().arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    // An empty error text fails here. The next check alone would let it pass, because npos equals
    // size() - 1 when the size is 0.
    EXPECT_NE(result.err.find(GetParam().complaint), std::string::npos) << result.err;
    // The first line feed has to be the last byte, so the complaint is one line and no usage text
    // follows it.
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UsageErrors,
    testing::Values(
        UsageCase{"NoArguments", {}, "missing arguments"},
        UsageCase{"TooFewArguments",
                  {"Velocity", "Mile(s)/Hour", "1"},
                  "expected CATEGORY FROM TO VALUE, got 3 arguments"},
        UsageCase{"TooManyArguments", {"Mass", "a", "b", "c", "d"}, "got 5"},
        UsageCase{"UnknownCategory", {"Speed", "a", "b", "1"}, "unknown category \"Speed\""},
        UsageCase{"UnknownOption", {"--verbose"}, "unknown option \"--verbose\""},
        // One dash is enough to make an option: a category never begins with one.
        UsageCase{"UnknownShortOption", {"-v", "Mass", "Gram(s)", "1"}, "unknown option \"-v\""},
        UsageCase{"ListOfUnknownCategory", {"--list", "Time"}, "unknown category \"Time\""},
        UsageCase{"ListWithTwoCategories", {"--list", "Mass", "Area"}, "at most one CATEGORY"},
        UsageCase{"BatchWithArguments", {"--batch", "file.jsonl"}, "--batch takes no arguments"},
        UsageCase{"HelpWithArguments", {"--help", "me"}, "--help takes no"},
        UsageCase{"VersionWithArguments", {"--version", "x"}, "--version takes no arguments"}),
    [](const auto &info) { return std::string(info.param.name); });

// A name the user typed comes back in a message on a terminal, where an escape sequence, a C1
// control, DEL or a carriage return would be acted on: each shows as the escape a --batch
// answer holds, and a byte that is not UTF-8 as \ufffd.
TEST(UserTextEchoes, ShowEveryControlCharacterEscaped)
{
    const struct {
        const char *name;
        std::string raw;
        std::string shown;
    } kinds[] = {
        {"escape sequences", "\x1b[2J\x07", R"(\u001b[2J\u0007)"},
        {"C1 controls",
         "\xc2\x9b"
         "2J\xc2\x85",
         R"(\u009b2J\u0085)"},
        {"a C1 byte that is no UTF-8",
         "\x9b"
         "2J",
         R"(\ufffd2J)"},
        {"DEL and backspace", "\x7f\b", R"(\u007f\u0008)"},
        {"carriage return and line feed", "\r\n", R"(\r\n)"},
        {"invalid UTF-8", "\xff\xc3", R"(\ufffd\ufffd)"},
        {"quote", "\"", R"(\")"},
    };
    const struct {
        const char *name;
        std::vector<std::string> (*arguments)(const std::string &typed);
        std::string (*err)(const std::string &shown);
    } sites[] = {
        {"unknown category",
         [](const std::string &typed) {
             return std::vector<std::string>{"Dist" + typed, "Feet", "Yard(s)", "1"};
         },
         [](const std::string &shown) {
             return "velq-convert: unknown category \"Dist" + shown +
                    "\"; velq-convert --list shows the categories\n";
         }},
        {"unknown category to list",
         [](const std::string &typed) {
             return std::vector<std::string>{"--list", typed};
         },
         [](const std::string &shown) {
             return "velq-convert: unknown category \"" + shown +
                    "\"; velq-convert --list shows the categories\n";
         }},
        {"unknown option",
         [](const std::string &typed) { return std::vector<std::string>{"--" + typed}; },
         [](const std::string &shown) {
             return "velq-convert: unknown option \"--" + shown + "\" (see velq-convert --help)\n";
         }},
        // The hint names the unit from the list, never the text typed.
        {"misspelt unit",
         [](const std::string &typed) {
             return std::vector<std::string>{"Temperature", "Fahren" + typed + "height", "Celsius",
                                             "1"};
         },
         [](const std::string &) {
             return "You must choose both Units from the Choices\n"
                    "velq-convert: did you mean Fahrenheight?\n"s;
         }},
    };
    for (const auto &site : sites) {
        for (const auto &kind : kinds) {
            const std::vector<std::string> arguments = site.arguments(kind.raw);
            const RunResult result =
                run(std::vector<std::string_view>(arguments.begin(), arguments.end()));
            EXPECT_EQ(result.err, site.err(kind.shown)) << site.name << ", " << kind.name;
            EXPECT_EQ(result.out, "") << site.name << ", " << kind.name;
        }
    }
}

TEST(ListMode, ListsTheCategoriesThenOneCategorysUnitsInOrder)
{
    const RunResult categories = run({"--list"});
    EXPECT_EQ(categories.status, 0);
    // The exact text fixes the order as well as the names, one to a line with nothing around them,
    // so that a script can read the list.
    EXPECT_EQ(categories.out, "Distance\nMass\nVolume\nArea\nTemperature\nVelocity\n");

    // The category is found in lower case too, as it is for a conversion.
    const RunResult units = run({"--list", "temperature"});
    EXPECT_EQ(units.status, 0);
    EXPECT_EQ(units.out, "Fahrenheight\nCelsius\nKelvin\nRankin\n");
}

TEST(HelpMode, DescribesEveryModeOnStandardOutput)
{
    for (const std::string_view option : {"--help", "-h"}) {
        const RunResult result = run({option});
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        // Only these fragments are looked for, so the help text can be reworded as long as it
        // still names the three modes.
        for (const char *mode : {"CATEGORY FROM TO VALUE", "--list", "--batch"})
            EXPECT_NE(result.out.find(mode), std::string::npos) << mode;
    }
}

} // namespace
