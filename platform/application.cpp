#include "application.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace velq::platform {

namespace {

// What Qt says while it starts is held back until it has started: should no window be possible,
// the user gets one line that says why, with Qt's words in it, instead of Qt's advice to
// reinstall or a crash.
std::vector<std::pair<QtMsgType, QString>> *heldMessages = nullptr;
QtMessageHandler previousHandler = nullptr;

// Qt's words, one after another on the one line.
std::string qtReasons()
{
    QStringList reasons;
    for (const auto &[type, text] : *heldMessages)
        reasons << text.simplified();
    if (reasons.isEmpty())
        return {};
    return " (Qt: " + reasons.join(QStringLiteral("; ")).toStdString() + ")";
}

[[noreturn]] void endWithoutWindows(const std::string &why)
{
    std::fprintf(stderr, "velq: cannot open its windows: %s\n", why.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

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
    endWithoutWindows(where +
                      "; start it in a desktop session, or under a virtual display: xvfb-run velq");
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
    std::vector<std::pair<QtMsgType, QString>> held;
    heldMessages = &held;
    previousHandler = qInstallMessageHandler(holdWhileConnecting);
    m_app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previousHandler);
    // A platform can start with no screen at all (linuxfb without a framebuffer): a window
    // there has nothing to be laid out for.
    if (QGuiApplication::screens().isEmpty())
        endWithoutWindows("the platform \"" + QGuiApplication::platformName().toStdString() +
                          "\" started without a screen" + qtReasons());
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
