// velq: the desktop unit converter. It takes no command line beyond Qt's own options, --help
// and --version.
#include "platform/alerts.h"
#include "platform/application.h"
#include "platform/programfolder.h"
#include "shell.h"

#include <cstdio>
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
    "The standard Qt options, such as -platform, are accepted as well.\n";

// Answers --help and --version on standard output, before anything that needs a display.
int printAndEnd(const char *text)
{
    if (std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0)
        return 0;
    std::perror("velq: cannot write the output");
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 2 && std::string_view(argv[1]) == "--version")
        return printAndEnd("velq " VELQ_VERSION "\n");
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h"))
        return printAndEnd(helpText);

    velq::platform::Application application(argc, argv);
    velq::platform::DesktopAlerts alerts;
    velq::shell::Shell shell(alerts, velq::platform::ProgramFolder());
    shell.start();
    return application.run();
}
