// A failed invariant stops the fuzz run (or the replay) with the reason and the input.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace velq::fuzz {

[[noreturn]] inline void fail(const char *what, std::string_view input)
{
    std::fprintf(stderr, "invariant broken: %s\ninput (%zu bytes): \"", what, input.size());
    for (const char c : input) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && byte != '"' && byte != '\\')
            std::fputc(byte, stderr);
        else
            std::fprintf(stderr, "\\x%02x", byte);
    }
    std::fprintf(stderr, "\"\n");
    std::abort();
}

inline void check(bool condition, const char *what, std::string_view input)
{
    if (!condition)
        fail(what, input);
}

} // namespace velq::fuzz
