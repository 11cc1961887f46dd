#include "category.h"

#include "parse.h"
#include "resulttext.h"
#include "tables.h"

#include <cmath>

namespace velq::engine {
namespace {

// Folds only A-Z, whatever the locale; other bytes must match exactly.
bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// Unit names compare exactly: case, blanks and all. A comparison a word at a time saved too small
// a share of a factor rule's instructions (scripts/run-benchmarks --instructions) to be worth
// its own code.
std::optional<std::size_t> unitIndex(std::span<const std::string_view> units, std::string_view name)
{
    for (std::size_t i = 0; i < units.size(); ++i)
        if (units[i] == name)
            return i;
    return std::nullopt;
}

// The routine of every factor rule: value * factor, nothing more.
double ConvertByFactor(double value, double factor)
{
    return value * factor;
}

Outcome applyFactor(double factor, std::string_view input)
{
    const double product = ConvertByFactor(lenientParse(input), factor);
    // Checked after multiplying, this catches both an input read as infinity and a finite one that
    // overflows: 1e308 with a factor of 1000.
    if (!std::isfinite(product))
        return {std::nullopt, Message{messages::numberTooLarge, Icon::Exclamation}};
    return {resultText(product), std::nullopt};
}

} // namespace

std::string_view categoryName(Category category)
{
    return categoryRow(category).name;
}

std::optional<Category> categoryFromName(std::string_view name)
{
    // The whole name must match: "mass" finds Mass, "mas" finds nothing.
    for (Category category : allCategories)
        if (equalsIgnoringCase(categoryName(category), name))
            return category;
    return std::nullopt;
}

std::span<const std::string_view> unitList(Category category)
{
    return categoryRow(category).units;
}

Outcome convert(Category category, std::string_view from, std::string_view to,
                std::string_view input)
{
    const CategoryRow &table = categoryRow(category);
    const auto fromIndex = unitIndex(table.units, from);
    const auto toIndex = fromIndex ? unitIndex(table.units, to) : std::nullopt;
    // Past this test both indexes hold a value, so the dereferences below are valid.
    if (!fromIndex || !toIndex)
        return {std::nullopt, Message{messages::chooseBothUnits, Icon::Exclamation}};

    const Entry &entry = table.at(*fromIndex, *toIndex);
    switch (entry.kind) {
    case Entry::Kind::Factor:
        return applyFactor(entry.factor, input);
    case Entry::Kind::Formula:
        return entry.routine(input);
    case Entry::Kind::Refusal:
        break;
    }
    // Only a refusal gets here; the input was never read, so even bad text gets this message.
    return {std::nullopt, Message{entry.refusal, Icon::Exclamation}};
}

} // namespace velq::engine
