#include "parse.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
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

// Where the number grammar found a number in a text: its sign, and the characters after the
// sign (digits with at most one point, then an exponent if one with digits follows).
struct ScannedNumber {
    bool negative = false;
    std::string_view number;
    std::size_t end = 0; // just past the number in the text
};

// Only text that matched the grammar comes here: from_chars alone would also take "inf",
// "nan" and hex digits. A number beyond the double range reads as +-infinity or +-0.
double toDouble(const ScannedNumber &scanned)
{
    const std::string_view number = scanned.number;
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)end;
    if (error != std::errc())
        return outOfRangeValue(number, scanned.negative);
    return scanned.negative ? -value : value;
}

// Reads the number grammar at the start of `text`; nothing when that prefix holds no digits.
std::optional<ScannedNumber> scanNumber(std::string_view text)
{
    std::size_t pos = 0;
    auto at = [&text](std::size_t i) { return i < text.size() ? text[i] : '\0'; };

    ScannedNumber scanned;
    if (at(pos) == '+' || at(pos) == '-')
        scanned.negative = text[pos++] == '-';
    const std::size_t start = pos;
    bool seenDigit = false;
    bool seenPoint = false;
    for (char c = at(pos); isDigit(c) || (c == '.' && !seenPoint); c = at(++pos)) {
        seenDigit = seenDigit || isDigit(c);
        seenPoint = seenPoint || c == '.';
    }
    if (!seenDigit)
        return std::nullopt;

    if (at(pos) == 'e' || at(pos) == 'E') {
        std::size_t exponent = pos + 1;
        if (at(exponent) == '+' || at(exponent) == '-')
            ++exponent;
        if (isDigit(at(exponent))) { // "12e" and "12e+" end the number before the 'e'
            while (isDigit(at(exponent)))
                ++exponent;
            pos = exponent;
        }
    }
    scanned.number = text.substr(start, pos - start);
    scanned.end = pos;
    return scanned;
}

// The common case in one pass: an optional sign, then a digit or point that from_chars reads
// to the end of the text. The sign is taken here because from_chars refuses '+', and the
// digit or point first keeps out what from_chars reads beyond the grammar ("inf", "nan").
// Nothing when the text needs the full grammar. It earns its place: a factor rule on the input
// mix costs markedly fewer instructions with this pass first than on the full grammar alone, as
// scripts/run-benchmarks --instructions measures.
std::optional<double> readWhole(std::string_view text)
{
    const char *first = text.data();
    const char *last = first + text.size();
    const bool negative = first != last && *first == '-';
    if (first != last && (*first == '-' || *first == '+'))
        ++first;
    if (first == last || !(isDigit(*first) || *first == '.'))
        return std::nullopt;
    double value = 0.0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last)
        return std::nullopt;
    return negative ? -value : value;
}

bool isLenientBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

} // namespace

double lenientParse(std::string_view text)
{
    if (const auto value = readWhole(text))
        return *value;
    // Blanks may stand anywhere, even inside the number, and count for nothing; the number is
    // then read from the text without them.
    std::string compact;
    if (std::any_of(text.begin(), text.end(), isLenientBlank)) {
        std::copy_if(text.begin(), text.end(), std::back_inserter(compact),
                     [](char c) { return !isLenientBlank(c); });
        text = compact;
    }
    const auto scanned = scanNumber(text);
    if (!scanned)
        return 0.0;
    return toDouble(*scanned);
}

std::optional<double> strictParse(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (text.empty())
        return std::nullopt;
    if (const auto value = readWhole(text))
        return value;

    // Out of range, or not one number.
    const auto scanned = scanNumber(text);
    if (!scanned || scanned->end != text.size())
        return std::nullopt;
    const double value = toDouble(*scanned);
    if (std::isinf(value)) // beyond the largest double: an overflow, not a number
        return std::nullopt;
    return value;
}

} // namespace velq::engine
