// A picture that acts as a button: pressed look while a mouse button is down, action on the click.
#pragma once

#include "platform/controls.h"

#include <functional>

namespace velq::windows {

// MouseDown (any button) draws a single-line border, MouseUp removes it, and the Click that
// follows runs the action, so the border is gone before the action shows anything.
void makePictureButton(platform::Picture &picture, std::function<void()> action);

} // namespace velq::windows
