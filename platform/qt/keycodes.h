// How a key press becomes the character code of TextBox::onKeyPress.
#pragma once

class QKeyEvent;

namespace velq::platform::detail {

// The character code a key press types, 0 for a key that types none (arrows, Tab, Alt+letter).
// key() rather than text(): X servers report Ctrl+V as "\x16", Qt's test events as "v". The
// keypad's decimal key types the decimal point, whatever its layout prints on it.
int characterCode(const QKeyEvent &event);

// Whether the key is the keypad's decimal key printing a decimal separator: the point, the comma
// or the momayyez (U+066B), which between them are the decimal separators of every locale.
bool isKeypadDecimalPoint(const QKeyEvent &event);

// Whether the line edit would insert the key's text by itself: Alt+letter, or AltGr reported as
// Ctrl+Alt, carry a printable text although they type no character code.
bool insertsText(const QKeyEvent &event);

} // namespace velq::platform::detail
