// What sets the six category windows apart, one row per category, side by side.
#pragma once

#include "assets/shippedpictures.h"
#include "engine/category.h"
#include "platform/window.h"

#include <array>
#include <optional>
#include <string_view>

namespace velq::windows {

enum class InputFilter {
    Standard, // digits, the decimal point and backspace
    Area,     // the same, and at most one decimal point
};

struct CategoryWindowKind {
    engine::Category category;
    std::string_view name;
    std::string_view caption; // two begin with a blank; three blanks follow the product word
    platform::Border border;
    std::string_view clipboardCaption;
    std::string_view clearCaption;
    int convertPictureTop; // twips; the area window's convert picture sits 5 twips lower
    std::optional<assets::Picture> icon; // none for the platform's default icon
    InputFilter inputFilter;
    // Whether the input box selects its whole text on every focus entry; the window without it
    // selects the text once, in its Load.
    bool selectOnFocus;
};

namespace detail {
using assets::Picture;
using platform::Border;
using enum engine::Category;

// One row per category, in the order of the enum.
inline constexpr std::array<CategoryWindowKind, engine::categoryCount> categoryWindowKinds{{
    // clang-format off
    {Distance,    "frmDistance",    " VELQ   Distance Conversions",   Border::FixedSingle, "Clipb&oard", "&Clear Boxes",      885, std::nullopt,        InputFilter::Standard, true},
    {Mass,        "frmMass",        " VELQ   Mass Conversions",       Border::Sizable,     "Clip&board", "&Clear Boxes",      885, std::nullopt,        InputFilter::Standard, false},
    {Volume,      "frmVolume",      "VELQ   Volume Conversions",      Border::Sizable,     "Clipb&oard", "&Clear Boxes",      885, Picture::WindowIcon, InputFilter::Standard, true},
    {Area,        "frmArea",        "VELQ   Area Conversions",        Border::Sizable,     "Clipb&oard", "&Clear Text Boxes", 890, std::nullopt,        InputFilter::Area,     true},
    {Temperature, "frmTemperature", "VELQ   Temperature Conversions", Border::Sizable,     "Clipb&oard", "&Clear Boxes",      885, std::nullopt,        InputFilter::Standard, true},
    {Velocity,    "frmVelocity",    "VELQ   Velocity Conversions",    Border::Sizable,     "Clipb&oard", "&Clear Boxes",      885, std::nullopt,        InputFilter::Standard, true},
    // clang-format on
}};
static_assert(engine::hasOneRowPerCategory(categoryWindowKinds));
} // namespace detail

using detail::categoryWindowKinds;

constexpr const CategoryWindowKind &categoryWindowKind(engine::Category category)
{
    return engine::rowOf(categoryWindowKinds, category);
}

} // namespace velq::windows
