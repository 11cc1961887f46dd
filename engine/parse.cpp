#include "parse.h"

#include <charconv>
#include <limits>
#include <string>

namespace velq::engine {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The longest prefix of the number grammar, with the skipped blanks already removed.
// Only this validated text is handed to from_chars, which would otherwise also accept
// "inf", "nan" and hex digits.
struct NumberText {
    std::string_view chars; // sign excluded
    bool negative = false;
};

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

double toDouble(std::string_view number, bool negative, bool &inRange)
{
    double value = 0.0;
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), value);
    (void)end;
    inRange = error == std::errc();
    if (!inRange)
        return outOfRangeValue(number, negative);
    return negative ? -value : value;
}

// Reads the number grammar from `text` starting at `pos`. `skip` tells which characters may
// stand anywhere inside and are ignored; the characters kept are appended to `out`.
// Returns the number of characters of `out` that form a complete number (0: no digits).
template <typename Skip>
std::size_t scanNumber(std::string_view text, std::size_t &pos, Skip skip, std::string &out,
                       bool &negative)
{
    auto next = [&]() -> char {
        while (pos < text.size() && skip(text[pos]))
            ++pos;
        return pos < text.size() ? text[pos] : '\0';
    };

    negative = false;
    char c = next();
    if (c == '+' || c == '-') {
        negative = c == '-';
        ++pos;
    }
    bool seenDigit = false;
    bool seenPoint = false;
    for (c = next(); isDigit(c) || (c == '.' && !seenPoint); c = next()) {
        seenDigit = seenDigit || isDigit(c);
        seenPoint = seenPoint || c == '.';
        out.push_back(c);
        ++pos;
    }
    if (!seenDigit)
        return 0;
    const std::size_t mantissaEnd = out.size();

    if (c == 'e' || c == 'E') {
        const std::size_t exponentStart = pos;
        out.push_back('e');
        ++pos;
        c = next();
        if (c == '+' || c == '-') {
            out.push_back(c);
            ++pos;
        }
        bool exponentDigits = false;
        for (c = next(); isDigit(c); c = next()) {
            exponentDigits = true;
            out.push_back(c);
            ++pos;
        }
        if (!exponentDigits) { // "12e" and "12e+" end the number before the 'e'
            out.resize(mantissaEnd);
            pos = exponentStart;
        }
    }
    return out.size();
}

bool isLenientBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

} // namespace

double lenientParse(std::string_view text)
{
    std::string number;
    std::size_t pos = 0;
    bool negative = false;
    if (scanNumber(text, pos, isLenientBlank, number, negative) == 0)
        return 0.0;
    bool inRange = true;
    return toDouble(number, negative, inRange);
}

std::optional<double> strictParse(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);

    std::string number;
    std::size_t pos = 0;
    bool negative = false;
    if (scanNumber(text, pos, [](char) { return false; }, number, negative) == 0 ||
        pos != text.size())
        return std::nullopt;
    bool inRange = true;
    const double value = toDouble(number, negative, inRange);
    if (!inRange && value != 0.0) // beyond the largest double: an overflow, not a number
        return std::nullopt;
    return value;
}

} // namespace velq::engine
