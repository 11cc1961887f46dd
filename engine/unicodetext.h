// What the engine knows of Unicode text: well-formed UTF-8, and the characters that have no glyph
// and no meaning in a number.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velq::engine {

// Length of the well-formed UTF-8 sequence starting at text[pos], or 0 when it is not one
// (overlong forms, surrogates and code points above U+10FFFF included).
std::size_t utf8SequenceLength(std::string_view text, std::size_t pos);

// Whether Unicode calls the code point default-ignorable: a character a font draws as nothing,
// such as the zero-width space, the soft hyphen, the bidirectional marks and embeddings, the
// byte-order mark, the variation selectors and the tags.
bool isDefaultIgnorable(char32_t codePoint);

// The text without its default-ignorable characters, so that what a box shows is all it holds.
// Bytes that are not well-formed UTF-8 stay as they are.
std::string withoutDefaultIgnorables(std::string_view utf8);

} // namespace velq::engine
