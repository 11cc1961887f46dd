#include "parse.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

namespace velq::engine {
namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// from_chars reports a number beyond the double range without telling which end it left.
// Overflow needs a decimal magnitude of at least 308, underflow at most -324, so the position
// of the first significant digit plus the exponent tells them apart.
double outOfRangeValue(std::string_view number, bool negative)
{
    long long magnitude = 0;
    bool seenPoint = false;
    bool seenSignificant = false;
    long long leadingZerosAfterPoint = 0;
    long long integerDigits = 0;
    std::size_t i = 0;
    for (; i < number.size() && (isDigit(number[i]) || number[i] == '.'); ++i) {
        const char c = number[i];
        if (c == '.') {
            seenPoint = true;
        } else if (!seenPoint) {
            if (seenSignificant || c != '0') {
                seenSignificant = true;
                ++integerDigits;
            }
        } else if (!seenSignificant) {
            if (c == '0')
                ++leadingZerosAfterPoint;
            else
                seenSignificant = true;
        }
    }
    magnitude = integerDigits > 0 ? integerDigits - 1 : -leadingZerosAfterPoint - 1;
    if (i < number.size()) { // exponent
        ++i;
        bool exponentNegative = false;
        if (i < number.size() && (number[i] == '+' || number[i] == '-'))
            exponentNegative = number[i++] == '-';
        long long exponent = 0;
        for (; i < number.size(); ++i)
            exponent = std::min(exponent * 10 + (number[i] - '0'), 1'000'000'000'000LL);
        magnitude += exponentNegative ? -exponent : exponent;
    }
    const double size = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -size : size;
}

// Only text that matched the grammar comes here: from_chars alone would also take "inf",
// "nan" and hex digits.
double toDouble(std::string_view number, bool negative, bool &inRange)
{
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)end;
    inRange = error == std::errc();
    if (!inRange)
        return outOfRangeValue(number, negative);
    return negative ? -value : value;
}

// Reads the number grammar from `text` starting at `pos`. `skip` tells which characters may
// stand anywhere inside and are ignored. The characters kept (sign excluded) are appended to
// `out`; without `out`, nothing may be skipped and the number is the text from `numberStart`
// to `pos`. Returns false when the prefix holds no digits.
template <typename Skip>
bool scanNumber(std::string_view text, std::size_t &pos, Skip skip, std::string *out,
                std::size_t &numberStart, bool &negative)
{
    auto next = [&]() -> char {
        while (pos < text.size() && skip(text[pos]))
            ++pos;
        return pos < text.size() ? text[pos] : '\0';
    };
    auto keep = [&](char c) {
        if (out)
            out->push_back(c);
        ++pos;
    };

    negative = false;
    char c = next();
    if (c == '+' || c == '-') {
        negative = c == '-';
        ++pos;
    }
    numberStart = pos;
    bool seenDigit = false;
    bool seenPoint = false;
    for (c = next(); isDigit(c) || (c == '.' && !seenPoint); c = next()) {
        seenDigit = seenDigit || isDigit(c);
        seenPoint = seenPoint || c == '.';
        keep(c);
    }
    if (!seenDigit)
        return false;

    if (c == 'e' || c == 'E') {
        const std::size_t exponentStart = pos;
        const std::size_t keptBefore = out ? out->size() : 0;
        keep('e');
        c = next();
        if (c == '+' || c == '-')
            keep(c);
        bool exponentDigits = false;
        for (c = next(); isDigit(c); c = next()) {
            exponentDigits = true;
            keep(c);
        }
        if (!exponentDigits) { // "12e" and "12e+" end the number before the 'e'
            if (out)
                out->resize(keptBefore);
            pos = exponentStart;
        }
    }
    return true;
}

// Function objects rather than functions, so that the scanner inlines them.
constexpr auto isLenientBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n'; };
constexpr auto nothingSkipped = [](char) { return false; };

} // namespace

double lenientParse(std::string_view text)
{
    std::size_t pos = 0;
    std::size_t numberStart = 0;
    bool negative = false;
    bool inRange = true;
    // Usually nothing is skipped, and the number can be read where it stands.
    if (std::none_of(text.begin(), text.end(), isLenientBlank)) {
        if (!scanNumber(text, pos, nothingSkipped, nullptr, numberStart, negative))
            return 0.0;
        return toDouble(text.substr(numberStart, pos - numberStart), negative, inRange);
    }
    std::string number;
    if (!scanNumber(text, pos, isLenientBlank, &number, numberStart, negative))
        return 0.0;
    return toDouble(number, negative, inRange);
}

std::optional<double> strictParse(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);

    std::size_t pos = 0;
    std::size_t numberStart = 0;
    bool negative = false;
    if (!scanNumber(text, pos, nothingSkipped, nullptr, numberStart, negative) ||
        pos != text.size())
        return std::nullopt;
    bool inRange = true;
    const double value = toDouble(text.substr(numberStart, pos - numberStart), negative, inRange);
    if (!inRange && value != 0.0) // beyond the largest double: an overflow, not a number
        return std::nullopt;
    return value;
}

} // namespace velq::engine
