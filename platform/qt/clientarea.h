// The object name of a window's client area, the widget below the menu bar that holds the
// controls: the window names it so, and the style sheet that keeps the window's faces and colours
// finds the controls by it. Used by the platform layer only.
#pragma once

namespace velq::platform::detail {

inline constexpr char clientAreaObjectName[] = "clientArea";

} // namespace velq::platform::detail
