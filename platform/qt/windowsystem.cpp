#include "windowsystem.h"

#include "compositorquery.h"

#include <chrono>
#include <cstdlib>

namespace velq::platform::detail {

namespace {

std::string environment(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

} // namespace

SessionFacts currentSessionFacts(int argc, char **argv)
{
    SessionFacts facts{environment("QT_QPA_PLATFORM"), false,
                       environment("DISPLAY"),         environment("WAYLAND_DISPLAY"),
                       environment("WAYLAND_SOCKET"),  environment("XDG_SESSION_TYPE"),
                       environment("XDG_RUNTIME_DIR")};
    // Qt takes its options with one dash or two.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument == "-platform" || argument == "--platform")
            facts.platformArgument = true;
    }
    return facts;
}

std::string waylandSocketPath(const SessionFacts &facts)
{
    const std::string name = facts.waylandDisplay.empty() ? "wayland-0" : facts.waylandDisplay;
    if (name.front() == '/')
        return name;
    if (facts.runtimeDir.empty())
        return {};
    return facts.runtimeDir + '/' + name;
}

std::string preferredQtPlatform(const SessionFacts &facts, const DecorationQuery &drawsDecorations)
{
    if (!facts.qtPlatform.empty() || facts.platformArgument)
        return {};
    // No X server to go to, or not a Wayland session: Qt's own choice stands.
    if (facts.display.empty())
        return {};
    if (facts.waylandDisplay.empty() && facts.sessionType != "wayland")
        return {};
    // A connection handed over by the launcher can be used once only, and it is Qt's.
    if (!facts.waylandSocket.empty())
        return {};
    const std::optional<bool> decorated = drawsDecorations(waylandSocketPath(facts));
    if (!decorated || *decorated)
        return {};
    return "xcb;wayland";
}

void chooseWindowSystem(int argc, char **argv)
{
    const std::string platform =
        preferredQtPlatform(currentSessionFacts(argc, argv), [](const std::string &path) {
            return compositorDrawsDecorations(path, std::chrono::milliseconds(1000));
        });
    if (!platform.empty())
        ::setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
}

} // namespace velq::platform::detail
