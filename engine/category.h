// The six categories, their unit lists and the convert request.
#pragma once

#include "outcome.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace velq::engine {

enum class Category { Distance, Mass, Volume, Area, Temperature, Velocity };

inline constexpr std::array<Category, 6> allCategories = {
    Category::Distance, Category::Mass,        Category::Volume,
    Category::Area,     Category::Temperature, Category::Velocity,
};

// "Distance", "Mass", ...
std::string_view categoryName(Category category);

// Matches a category name without regard to case (for the command-line tool).
std::optional<Category> categoryFromName(std::string_view name);

// The unit names in list order: the texts of both combo boxes and the keys of the table.
std::span<const std::string_view> unitList(Category category);

// value * factor, nothing more.
double ConvertByFactor(double value, double factor);

// The click of the convert picture: looks (from, to) up by exact comparison in the category's
// table and runs the entry. The input text is read only by factor rules and formula routines.
Outcome convert(Category category, std::string_view from, std::string_view to,
                std::string_view input);

} // namespace velq::engine
