// The text clipboard.
#pragma once

#include <string>
#include <string_view>

namespace velq::platform::clipboard {

// The empty text when the clipboard holds no text.
std::string text();
void clear(); // all formats
void setText(std::string_view text);

} // namespace velq::platform::clipboard
