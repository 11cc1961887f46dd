#include "category.h"

#include "parse.h"
#include "resulttext.h"
#include "tables.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace velq::engine {
namespace {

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

// Unit names compare exactly: case, blanks and all. Eight bytes at a time, the last eight
// overlapping, since a call of memcmp costs more than the short names it compares.
bool sameName(std::string_view a, std::string_view b)
{
    const std::size_t size = a.size();
    if (size != b.size())
        return false;
    auto word = [](const char *at) {
        std::uint64_t w = 0;
        std::memcpy(&w, at, sizeof w);
        return w;
    };
    if (size < 8) {
        auto half = [](const char *at) {
            std::uint32_t w = 0;
            std::memcpy(&w, at, sizeof w);
            return w;
        };
        if (size < 4)
            return a == b;
        return half(a.data()) == half(b.data()) &&
               half(a.data() + size - 4) == half(b.data() + size - 4);
    }
    for (std::size_t i = 0; i + 8 < size; i += 8)
        if (word(a.data() + i) != word(b.data() + i))
            return false;
    return word(a.data() + size - 8) == word(b.data() + size - 8);
}

std::optional<std::size_t> unitIndex(std::span<const std::string_view> units, std::string_view name)
{
    for (std::size_t i = 0; i < units.size(); ++i)
        if (sameName(units[i], name))
            return i;
    return std::nullopt;
}

Outcome applyFactor(double factor, std::string_view input)
{
    const double product = ConvertByFactor(lenientParse(input), factor);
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
    for (Category category : allCategories)
        if (equalsIgnoringCase(categoryName(category), name))
            return category;
    return std::nullopt;
}

std::span<const std::string_view> unitList(Category category)
{
    return categoryRow(category).units;
}

double ConvertByFactor(double value, double factor)
{
    return value * factor;
}

Outcome convert(Category category, std::string_view from, std::string_view to,
                std::string_view input)
{
    const CategoryRow &table = categoryRow(category);
    const auto fromIndex = unitIndex(table.units, from);
    const auto toIndex = fromIndex ? unitIndex(table.units, to) : std::nullopt;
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
    return {std::nullopt, Message{entry.refusal, Icon::Exclamation}};
}

} // namespace velq::engine
