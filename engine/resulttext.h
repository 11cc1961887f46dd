// The text a result shows in the output box.
#pragma once

#include "outcome.h"

#include <algorithm>
#include <string_view>

namespace velq::engine {

// Rounds to 15 significant digits and drops trailing zeros and a trailing point.
// Fixed notation for magnitudes from 1E-05 up to (not including) 1E+15, as '0.00001234' or
// '123456789012345'; outside that range exponent form, mantissa then 'E', sign and at least two
// exponent digits: '1.5E+20', '3.86109375E-13'. Negative zero shows '0'.
// Only finite values are given here: the callers report infinity and NaN before formatting.
OutputText resultText(double value);

// How many characters the output box holds: every result text fits, and the windows give the
// box this length.
inline constexpr std::size_t outputBoxLength = 25;

// The widest texts resultText gives, one of each form: negative, with all 15 digits and either
// a three-digit exponent or four leading zeros. Both are 22 characters, inside the output box;
// the windows make room for them.
inline constexpr std::string_view widestExponentResult = "-1.23456789012345E-308";
inline constexpr std::string_view widestFixedResult = "-0.0000123456789012345";
inline constexpr std::size_t longestResult =
    std::max(widestExponentResult.size(), widestFixedResult.size());
static_assert(longestResult <= outputBoxLength && outputBoxLength <= OutputText::capacity);

} // namespace velq::engine
