// velq: the desktop unit converter. It takes no command line beyond Qt's own options, --help
// and --version.
#include "engine/unicodetext.h"
#include "platform/alerts.h"
#include "platform/application.h"
#include "platform/programfolder.h"
#include "posix/standardstreams.h"
#include "shell.h"

#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace {

constexpr const char *helpText =
    "Usage: velq [--help | --version]\n"
    "\n"
    "Opens VELQ, the desktop unit converter: distance, mass, volume, area,\n"
    "temperature and velocity between US customary and metric units, in one\n"
    "window per category. velq-convert does the same on the command line.\n"
    "\n"
    "  --help     shows this text\n"
    "  --version  shows the version\n"
    "\n"
    "The standard Qt options, such as -platform, are accepted as well.\n"
    "\n"
    "Exit status: 0 when the last window is closed, 1 when no window can open,\n"
    "2 on a usage error.\n";

// Answers --help and --version on standard output.
int printAndEnd(const char *text)
{
    if (std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0)
        return 0;
    std::perror("velq: cannot write the output");
    return 1;
}

int usageError(const std::string &problem)
{
    std::fprintf(stderr, "velq: %s (see velq --help)\n", problem.c_str());
    return 2;
}

// The exit status when the command line is answered without a window: --help, --version, or,
// once Qt has taken its own options out, anything left over.
std::optional<int> answerWithoutWindows(std::span<char *const> arguments, bool qtOptionsTaken)
{
    if (arguments.size() == 1) {
        const std::string_view only = arguments[0];
        if (only == "--version")
            return printAndEnd("velq " VELQ_VERSION "\n");
        if (only == "--help" || only == "-h")
            return printAndEnd(helpText);
    }
    // Until Qt has looked at them, an unknown option may be one of Qt's.
    if (!qtOptionsTaken || arguments.empty())
        return std::nullopt;
    const std::string first = arguments[0];
    if (first == "--help" || first == "-h" || first == "--version")
        return usageError(first + " takes no arguments");
    // What the user typed is quoted with its control characters escaped, so that the terminal
    // shows an escape sequence in it rather than obeys it.
    std::string typed;
    velq::engine::appendJsonString(typed, first);
    if (first.size() > 1 && first.starts_with('-') && first != "--")
        return usageError("unknown option " + typed);
    return usageError("takes no arguments, got " + typed);
}

// What follows the program's name (a program can be started with no arguments at all, not even
// its name).
std::span<char *const> argumentsOf(int argc, char **argv)
{
    return argc > 1 ? std::span<char *const>(argv + 1, static_cast<std::size_t>(argc - 1))
                    : std::span<char *const>();
}

} // namespace

int main(int argc, char **argv)
{
    // Before the X connection or a file can take a closed standard descriptor's number.
    if (!velq::posix::openClosedStandardStreams()) {
        std::fputs("velq: cannot open /dev/null in place of a closed standard stream\n", stderr);
        return 1;
    }
    // --help and --version alone are answered before anything that needs a display.
    if (const auto status = answerWithoutWindows(argumentsOf(argc, argv), false))
        return *status;

    velq::platform::Application application(argc, argv);
    if (const auto status = answerWithoutWindows(argumentsOf(argc, argv), true))
        return *status;
    velq::platform::DesktopAlerts alerts;
    velq::shell::Shell shell(alerts, velq::platform::ProgramFolder());
    shell.start();
    return application.run();
}
