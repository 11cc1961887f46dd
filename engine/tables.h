// The conversion tables: one square matrix per category, rows the "from" unit and columns the
// "to" unit, both in unit-list order. Every ordered pair of a category's units has one entry.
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

struct ConversionTable {
    std::span<const std::string_view> units;
    std::span<const Entry> entries; // units.size() squared, row by row

    const Entry &at(std::size_t from, std::size_t to) const
    {
        return entries[from * units.size() + to];
    }
};

const ConversionTable &conversionTable(Category category);

} // namespace velq::engine
