// Well-formed UTF-8 as Unicode defines it: no overlong forms, no surrogates, nothing above
// U+10FFFF. The engine reads the user's texts by it and the help window tells a UTF-8 read-me from
// a Windows-1252 one by it, so both sides of the program draw the line between a character and a
// stray byte in the same place. Plain C++, no Qt, no I/O.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace velq::text {

// The length of the sequence `lead` begins: 1 for ASCII, 2 to 4, or 0 for a byte that begins
// none (a continuation byte, C0 and C1, which could only begin overlong forms, and F5 to FF,
// which could only begin code points above U+10FFFF).
constexpr std::size_t utf8LeadLength(unsigned char lead)
{
    return lead < 0x80                    ? 1
           : lead >= 0xC2 && lead <= 0xDF ? 2
           : lead >= 0xE0 && lead <= 0xEF ? 3
           : lead >= 0xF0 && lead <= 0xF4 ? 4
                                          : 0;
}

// How many of the bytes at the start of `bytes` follow their first as a well-formed sequence
// would: the lead's whole length when the sequence is there, fewer for one cut short by the end of
// `bytes` or broken off by a byte that cannot follow, and 1 for a byte that begins none; 0 only
// for no bytes.
constexpr std::size_t utf8WellFormedPrefix(std::string_view bytes)
{
    if (bytes.empty())
        return 0;
    const auto byte = [bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    const std::size_t length = std::min(utf8LeadLength(lead), bytes.size());
    if (length < 2)
        return 1;
    // The second byte's range narrows where the lead byte alone would allow too much.
    const unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    const unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    if (byte(1) < low || byte(1) > high)
        return 1;
    std::size_t i = 2;
    while (i < length && (byte(i) & 0xC0) == 0x80)
        ++i;
    return i;
}

// The length of the well-formed sequence `bytes` starts with, or 0 when it starts with none.
constexpr std::size_t utf8SequenceLength(std::string_view bytes)
{
    if (bytes.empty())
        return 0;
    const std::size_t length = utf8LeadLength(static_cast<unsigned char>(bytes[0]));
    return length > 0 && utf8WellFormedPrefix(bytes) == length ? length : 0;
}

} // namespace velq::text
