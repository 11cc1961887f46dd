// What the engine knows of Unicode text beyond the rules of well-formed UTF-8 (text/utf8.h): the
// characters that have no glyph and no meaning in a number, and a text quoted so that a terminal
// shows it rather than obeys it.
#pragma once

#include <string>
#include <string_view>

namespace velq::engine {

// Whether Unicode calls the code point default-ignorable: a character a font draws as nothing,
// such as the zero-width space, the soft hyphen, the bidirectional marks and embeddings, the
// byte-order mark, the variation selectors and the tags.
bool isDefaultIgnorable(char32_t codePoint);

// The text without its default-ignorable characters, so that what a box shows is all it holds.
// Bytes that are not well-formed UTF-8 stay as they are.
std::string withoutDefaultIgnorables(std::string_view utf8);

// Appends `text` as a JSON string literal. Invalid UTF-8 becomes U+FFFD, so the literal stays
// valid JSON whatever the text held, and every control character (C0, DEL and C1) is escaped, so
// the literal can be shown on a terminal: both programs quote the user's texts they echo this way,
// and velq-convert --batch writes its answers' texts so.
void appendJsonString(std::string &out, std::string_view text);

} // namespace velq::engine
