// The two ways of reading the input box. Locale-free: '.' is the only decimal point.
#pragma once

#include <optional>
#include <string_view>

namespace velq::engine {

// Factor rules: skips blanks, tabs and line feeds anywhere, reads the longest numeric prefix
// (sign, digits with one '.', optional exponent) and ignores the rest. Text without digits
// in that prefix reads as 0. Never fails; a number beyond the double range reads as +-infinity,
// which the factor rule then reports instead of showing it.
double lenientParse(std::string_view text);

// Formula routines: the whole text, blanks at either end aside, must be one number of the
// same grammar. A number beyond the double range fails like any other bad text.
std::optional<double> strictParse(std::string_view text);

} // namespace velq::engine
