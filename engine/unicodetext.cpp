#include "unicodetext.h"

#include "text/utf8.h"

#include <algorithm>
#include <array>

namespace velq::engine {

using text::utf8SequenceLength;

namespace {
struct CodePointRange {
    char32_t first;
    char32_t last;
};

// Default_Ignorable_Code_Point from Unicode 15.0's DerivedCoreProperties.txt, adjacent ranges
// joined; tests/engine/unicodetexttest.cpp compares it with the file, code point by code point.
constexpr std::array<CodePointRange, 17> defaultIgnorables{{
    {0x00AD, 0x00AD},
    {0x034F, 0x034F},
    {0x061C, 0x061C},
    {0x115F, 0x1160},
    {0x17B4, 0x17B5},
    {0x180B, 0x180F},
    {0x200B, 0x200F},
    {0x202A, 0x202E},
    {0x2060, 0x206F},
    {0x3164, 0x3164},
    {0xFE00, 0xFE0F},
    {0xFEFF, 0xFEFF},
    {0xFFA0, 0xFFA0},
    {0xFFF0, 0xFFF8},
    {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A},
    {0xE0000, 0xE0FFF},
}};

// The code point of a well-formed sequence of the given length.
char32_t decode(std::string_view sequence)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(sequence[i]); };
    static constexpr unsigned leadBits[] = {0, 0x7f, 0x1f, 0x0f, 0x07};
    char32_t codePoint = byte(0) & leadBits[sequence.size()];
    for (std::size_t i = 1; i < sequence.size(); ++i)
        codePoint = (codePoint << 6) | (byte(i) & 0x3fu);
    return codePoint;
}

// "\u00XX" for a character below U+0100.
void appendUnicodeEscape(std::string &out, unsigned char c)
{
    static constexpr char hex[] = "0123456789abcdef";
    out += "\\u00";
    out += hex[c >> 4];
    out += hex[c & 0xf];
}
} // namespace

bool isDefaultIgnorable(char32_t codePoint)
{
    const auto after = std::upper_bound(
        defaultIgnorables.begin(), defaultIgnorables.end(), codePoint,
        [](char32_t value, const CodePointRange &range) { return value < range.first; });
    return after != defaultIgnorables.begin() && codePoint <= std::prev(after)->last;
}

std::string withoutDefaultIgnorables(std::string_view utf8)
{
    std::string kept;
    kept.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t length = std::max<std::size_t>(utf8SequenceLength(utf8.substr(pos)), 1);
        const std::string_view sequence = utf8.substr(pos, length);
        if (length == 1 || !isDefaultIgnorable(decode(sequence)))
            kept += sequence;
        pos += length;
    }
    return kept;
}

void appendJsonString(std::string &out, std::string_view text)
{
    out += '"';
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Copy the run of characters that need no escape in one go.
        std::size_t end = pos;
        while (end < text.size()) {
            const auto c = static_cast<unsigned char>(text[end]);
            if (c < 0x20 || c >= 0x7f || c == '"' || c == '\\')
                break;
            ++end;
        }
        out.append(text.data() + pos, end - pos);
        pos = end;
        if (pos == text.size())
            break;

        const auto c = static_cast<unsigned char>(text[pos]);
        if (c >= 0x80) {
            const std::size_t length = utf8SequenceLength(text.substr(pos));
            // U+0080 to U+009F, the C1 controls, are valid JSON as they are, but a terminal
            // that shows the text takes U+009B for the start of an escape sequence.
            if (length == 2 && c == 0xc2 && static_cast<unsigned char>(text[pos + 1]) < 0xa0) {
                appendUnicodeEscape(out, static_cast<unsigned char>(text[pos + 1]));
                pos += 2;
            } else if (length > 0) {
                out.append(text.data() + pos, length);
                pos += length;
            } else {
                out += "\\ufffd";
                ++pos;
            }
            continue;
        }
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            // The other C0 controls and DEL.
            appendUnicodeEscape(out, c);
        }
        ++pos;
    }
    out += '"';
}

} // namespace velq::engine
