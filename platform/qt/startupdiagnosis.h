// Why no window can open: Qt could not start its platform, or started it without a screen. Said
// in one line on standard error, with Qt's own words in it, before the program ends with status 1.
#pragma once

#include <functional>

namespace velq::platform::detail {

// Runs startQt, which makes Qt's application object, holding back what Qt says meanwhile. When no
// window can open, the program ends there, saying why, instead of giving Qt's advice to reinstall
// or a crash; otherwise what Qt said is said again as Qt would have said it. The command line is
// read as Qt reads it (-platform, -display), before Qt takes its options out of it.
void diagnoseStartUp(int argc, char **argv, const std::function<void()> &startQt);

} // namespace velq::platform::detail
