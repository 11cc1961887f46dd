#include "application.h"

#include "windowsystem.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace velq::platform {

namespace {

// What Qt says while it connects to the display is held back until it has connected: should it
// fail, the user gets one line that says what is missing instead of Qt's advice to reinstall.
std::vector<std::pair<QtMsgType, QString>> *heldMessages = nullptr;
QtMessageHandler previousHandler = nullptr;

[[noreturn]] void reportNoDisplay()
{
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    std::string where;
    if (display.isEmpty() && wayland.isEmpty())
        where = "no display is set (DISPLAY and WAYLAND_DISPLAY are empty)";
    else if (!display.isEmpty())
        where = "the display " + display.toStdString() + " cannot be reached";
    else
        where = "the Wayland display " + wayland.toStdString() + " cannot be reached";
    std::fprintf(stderr,
                 "velq: cannot open its windows: %s; start it in a desktop session, or under a "
                 "virtual display: xvfb-run velq\n",
                 where.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

void holdWhileConnecting(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    // Qt's own words when no platform could start; it aborts right after this returns.
    if (type == QtFatalMsg)
        reportNoDisplay();
    heldMessages->emplace_back(type, text);
}

} // namespace

Application::Application(int &argc, char **argv)
{
    chooseWindowSystem(argc, argv);
    std::vector<std::pair<QtMsgType, QString>> held;
    heldMessages = &held;
    previousHandler = qInstallMessageHandler(holdWhileConnecting);
    m_app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previousHandler);
    heldMessages = nullptr;
    for (const auto &[type, text] : held)
        qt_message_output(type, QMessageLogContext(), text);
    QApplication::setQuitOnLastWindowClosed(true);
}

Application::~Application() = default;

int Application::run()
{
    return QApplication::exec();
}

void post(std::function<void()> action)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [action = std::move(action)] { action(); },
        Qt::QueuedConnection);
}

} // namespace velq::platform
