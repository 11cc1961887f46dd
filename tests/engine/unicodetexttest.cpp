// Default-ignorable characters: Unicode's whole class, and the text a box keeps without them.
#include "engine/unicodetext.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace velq::engine {
namespace {

// Every code point's Default_Ignorable_Code_Point property, as Unicode's own file lists it.
std::vector<bool> defaultIgnorablesFromUnicode()
{
    std::vector<bool> ignorable(0x110000, false);
    std::ifstream file(VELQ_UNICODE_CORE_PROPERTIES);
    const std::regex row(
        R"(^([0-9A-F]+)(?:\.\.([0-9A-F]+))?\s*;\s*Default_Ignorable_Code_Point\b)");
    std::string line;
    std::smatch match;
    while (std::getline(file, line)) {
        if (!std::regex_search(line, match, row))
            continue;
        const unsigned long first = std::stoul(match[1].str(), nullptr, 16);
        const unsigned long last =
            match[2].matched ? std::stoul(match[2].str(), nullptr, 16) : first;
        for (unsigned long codePoint = first; codePoint <= last; ++codePoint)
            ignorable[codePoint] = true;
    }
    return ignorable;
}

TEST(DefaultIgnorables, AreUnicodesOwnClassCodePointByCodePoint)
{
    const std::vector<bool> fromUnicode = defaultIgnorablesFromUnicode();
    ASSERT_GT(std::count(fromUnicode.begin(), fromUnicode.end(), true), 4000)
        << "cannot read " VELQ_UNICODE_CORE_PROPERTIES " (Debian's unicode-data package)";
    for (char32_t codePoint = 0; codePoint < 0x110000; ++codePoint) {
        ASSERT_EQ(isDefaultIgnorable(codePoint), fromUnicode[codePoint])
            << "U+" << std::hex << std::uppercase << static_cast<unsigned long>(codePoint);
    }
}

TEST(DefaultIgnorables, LeaveTextAsItShowsWhatever)
{
    const struct {
        const char *text;
        const char *shown;
    } cases[] = {
        {"5\u200b0", "50"},     // zero-width space, as web pages break numbers
        {"1\u00ad234", "1234"}, // soft hyphen
        {"\u2060"
         "12\u2060",
         "12"},                         // word joiners at both ends
        {"\u200e-3.5\u200f", "-3.5"},   // left-to-right and right-to-left marks
        {"\u202a7\u202e8\u202c", "78"}, // an embedding, an override and their end
        {"\u2066"
         "9\u2069",
         "9"}, // an isolate
        {"\xef\xbb\xbf"
         "42",
         "42"},                         // a byte-order mark before the text
        {"4\ufe0f2", "42"},             // a variation selector
        {"6\U000e0031\U000e007f", "6"}, // tag characters, four bytes each
        {"1\u034f5", "15"},             // the combining grapheme joiner
        // What shows stays: digits of other scripts, spaces, letters, the no-break space.
        {"\u0663", "\u0663"},
        {"1 000\u00a05", "1 000\u00a05"},
        {"abc", "abc"},
        {"", ""},
        {"\u200b\u200c\u200d", ""},
        // Bytes that are no UTF-8 stay, and the well-formed text about them is still cleaned.
        {"\xff"
         "5\u200b"
         "\xe2\x80",
         "\xff"
         "5\xe2\x80"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(withoutDefaultIgnorables(c.text), c.shown) << c.text;
}

} // namespace
} // namespace velq::engine
