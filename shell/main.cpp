// velq: the desktop unit converter. It takes no command line beyond Qt's own options.
#include "platform/alerts.h"
#include "platform/application.h"
#include "platform/programfolder.h"
#include "shell.h"

int main(int argc, char **argv)
{
    velq::platform::Application application(argc, argv);
    velq::platform::DesktopAlerts alerts;
    velq::shell::Shell shell(alerts, velq::platform::ProgramFolder());
    shell.start();
    return application.run();
}
