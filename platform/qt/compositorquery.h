// What a Wayland compositor offers, asked on a connection of the program's own before Qt makes
// its: a few words of the Wayland wire protocol, so that the program needs no Wayland library to
// choose its window system. Plain C++ on POSIX calls.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace velq::platform::detail {

// Asks the compositor for its list of interfaces, as every Wayland client does on connecting:
// true when it offers server-side decorations. Nothing when it cannot be reached or does not
// answer within the timeout.
std::optional<bool> compositorDrawsDecorations(const std::string &socketPath,
                                               std::chrono::milliseconds timeout);

} // namespace velq::platform::detail
