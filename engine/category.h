// The six categories, their unit lists and the convert request.
#pragma once

#include "outcome.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace velq::engine {

enum class Category { Distance, Mass, Volume, Area, Temperature, Velocity };

// Velocity is the last category: a new one goes after it and takes its place here.
inline constexpr std::size_t categoryCount = static_cast<std::size_t>(Category::Velocity) + 1;

inline constexpr std::array<Category, categoryCount> allCategories = [] {
    std::array<Category, categoryCount> all{};
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<Category>(i);
    return all;
}();

// Whether a table keyed by category holds one row for each, in the order of the enum, each row
// naming its own category. Such tables assert it where they are declared, so a row left out or
// out of place fails the build instead of lending a neighbour's row.
template <typename Row, std::size_t N>
constexpr bool hasOneRowPerCategory(const std::array<Row, N> &rows)
{
    if (N != categoryCount)
        return false;
    for (std::size_t i = 0; i < N; ++i)
        if (rows[i].category != allCategories[i])
            return false;
    return true;
}

// The category's row of such a table.
template <typename Row, std::size_t N>
constexpr const Row &rowOf(const std::array<Row, N> &rows, Category category)
{
    static_assert(N == categoryCount);
    return rows[static_cast<std::size_t>(category)];
}

// "Distance", "Mass", ...
std::string_view categoryName(Category category);

// Matches a category name without regard to case (for the command-line tool).
std::optional<Category> categoryFromName(std::string_view name);

// The unit names in list order: the texts of both combo boxes and the keys of the table.
std::span<const std::string_view> unitList(Category category);

// The click of the convert picture: looks (from, to) up by exact comparison in the category's
// table and runs the entry. The input text is read only by factor rules and formula routines.
Outcome convert(Category category, std::string_view from, std::string_view to,
                std::string_view input);

} // namespace velq::engine
