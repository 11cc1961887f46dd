// The credits of the splash window and the texts of the two About boxes.
#pragma once

#include <string>
#include <string_view>

namespace velq::windows {

// Invented people: the program names no real person.
inline constexpr std::string_view creatorName = "Taviel Brommet";
inline constexpr std::string_view testerName = "Quenna Larsby";

inline constexpr std::string_view aboutProgramTitle = "About VELQ";
inline constexpr std::string_view aboutAuthorTitle = "About Author";

// Paragraphs joined by an empty line (CR LF CR LF), nothing before the first or after the last.
std::string aboutProgramText();
std::string aboutAuthorText();

} // namespace velq::windows
