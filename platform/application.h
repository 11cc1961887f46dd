// The program's run: the user-interface thread's event loop.
#pragma once

#include <functional>
#include <memory>

namespace velq::platform {

class Application {
public:
    // Takes Qt's own options (-platform, -style...) out of the arguments; the program has none.
    // When no window can open (Qt could not start its platform, or started it without a screen)
    // it says why in one line on standard error and ends the program with status 1.
    Application(int &argc, char **argv);
    ~Application();
    Application(const Application &) = delete;
    Application &operator=(const Application &) = delete;

    // Runs until the last shown window has been closed; returns the exit status.
    int run();

private:
    // Qt's application object. No other file of the platform needs to name it (Qt hands it to
    // all as qApp), so it is this class's private part rather than a type of platform/qt.
    class Impl;
    std::unique_ptr<Impl> m_impl;
};

// Runs the action once the current event has been handled.
void post(std::function<void()> action);

// Destroys the object once the current event has been handled: the way for a window to be
// destroyed as a result of one of its own events, whose handler is still running.
template <typename T> void destroyLater(std::unique_ptr<T> object)
{
    // Owned by the posted action, which drops it unrun should the program end first.
    post([owned = std::shared_ptr<T>(std::move(object))] {});
}

} // namespace velq::platform
