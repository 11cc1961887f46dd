// The categories' rows: for each, its name, its units and its conversion table, a square matrix
// with rows the "from" unit and columns the "to" unit, both in unit-list order. Every ordered
// pair of a category's units has one entry.
#pragma once

#include "category.h"
#include "conversionmodule.h"

#include <span>
#include <string_view>

namespace velq::engine {

struct Entry {
    enum class Kind { Factor, Formula, Refusal };

    Kind kind;
    double factor = 0;
    ConversionModule::Routine routine = nullptr;
    std::string_view refusal;
};

// A category's name, its units in list order and its conversion table.
struct CategoryRow {
    Category category;
    std::string_view name; // "Distance", "Mass", ...
    std::span<const std::string_view> units;
    std::span<const Entry> entries; // units.size() squared, row by row

    const Entry &at(std::size_t from, std::size_t to) const
    {
        return entries[from * units.size() + to];
    }
};

const CategoryRow &categoryRow(Category category);

} // namespace velq::engine
