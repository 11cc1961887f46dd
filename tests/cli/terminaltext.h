// What a terminal would act on if a program echoed it: the check for texts the tool prints.
#pragma once

#include <cstddef>
#include <string_view>

namespace velq::testing {

// The place of the first thing in `text` that a terminal would take for a command or show
// garbled: a C0 control other than the line feed, DEL, a C1 control (U+0080 to U+009F) or a
// byte that is not part of well-formed UTF-8; npos when there is none.
inline std::size_t firstRawControl(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead == '\n' || (lead >= 0x20 && lead < 0x7f)) {
            ++i;
            continue;
        }
        const std::size_t length = lead >= 0xf8   ? 0
                                   : lead >= 0xf0 ? 4
                                   : lead >= 0xe0 ? 3
                                   : lead >= 0xc0 ? 2
                                                  : 0;
        if (length == 0 || i + length > text.size())
            return i;
        char32_t point = lead & (0x7fu >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0u) != 0x80u)
                return i;
            point = point << 6 | (next & 0x3fu);
        }
        constexpr char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < shortest[length] || point <= 0x9f || point > 0x10ffff ||
            (point >= 0xd800 && point < 0xe000))
            return i;
        i += length;
    }
    return std::string_view::npos;
}

} // namespace velq::testing
