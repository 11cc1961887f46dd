// The lenient and strict parses on any text: neither throws, the strict one accepts exactly the
// number grammar, and where it accepts, the lenient one reads the same value.
#include "engine/parse.h"
#include "fuzzcheck.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Optional sign, digits with at most one '.', optional exponent with at least one digit.
bool matchesGrammar(std::string_view text)
{
    std::size_t i = 0;
    const auto sign = [&] {
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
    };
    sign();
    std::size_t digits = 0;
    std::size_t points = 0;
    for (; i < text.size() && (isDigit(text[i]) || text[i] == '.'); ++i) {
        if (text[i] == '.' && ++points > 1)
            return false;
        digits += isDigit(text[i]) ? 1 : 0;
    }
    if (digits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        sign();
        std::size_t exponentDigits = 0;
        for (; i < text.size() && isDigit(text[i]); ++i)
            ++exponentDigits;
        if (exponentDigits == 0)
            return false;
    }
    return i == text.size();
}

std::string_view trimmed(std::string_view text, std::string_view blanks)
{
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using velq::fuzz::check;
    const std::string_view text(reinterpret_cast<const char *>(data), size);

    double lenient = 0;
    std::optional<double> strict;
    try {
        lenient = velq::engine::lenientParse(text);
        strict = velq::engine::strictParse(text);
    } catch (...) {
        velq::fuzz::fail("a parse threw", text);
    }
    check(!std::isnan(lenient), "lenientParse gave NaN", text);

    if (strict) {
        check(std::isfinite(*strict), "strictParse accepted a value beyond the double range", text);
        // Whatever counts as a blank at the ends, the rest must be one number.
        check(matchesGrammar(trimmed(text, " \t\n\r")),
              "strictParse accepted text outside the number grammar", text);
        check(lenient == *strict, "lenientParse and strictParse read the same number apart", text);
    }
    // Without an exponent and with few digits no number can leave the double range, so the
    // grammar alone decides.
    const std::string_view number = trimmed(text, " ");
    if (number.size() <= 300 && number.find_first_of("eE") == std::string_view::npos &&
        matchesGrammar(number))
        check(strict.has_value(), "strictParse refused a plain number", text);
    return 0;
}
