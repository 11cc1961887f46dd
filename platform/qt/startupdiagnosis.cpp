#include "startupdiagnosis.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velq::platform::detail {

namespace {

// A message Qt gave while it started, kept with where it was said, so that it can be given again
// as Qt would have given it: with its category, in the form QT_MESSAGE_PATTERN asks for.
class HeldMessage {
public:
    HeldMessage(QtMsgType type, const QMessageLogContext &context, QString text)
        : m_type(type), m_file(copy(context.file)), m_function(copy(context.function)),
          m_category(copy(context.category)), m_line(context.line), m_text(std::move(text))
    {
    }

    bool isFrom(const char *category) const { return m_category && *m_category == category; }
    // On one line, to go into velq's own.
    QString formatted() const { return qFormatLogMessage(m_type, context(), m_text).simplified(); }
    void sayAgain() const { qt_message_output(m_type, context(), m_text); }

private:
    static std::optional<QByteArray> copy(const char *text)
    {
        return text ? std::optional<QByteArray>(text) : std::nullopt;
    }
    static const char *get(const std::optional<QByteArray> &text)
    {
        return text ? text->constData() : nullptr;
    }
    QMessageLogContext context() const
    {
        return QMessageLogContext(get(m_file), m_line, get(m_function), get(m_category));
    }

    QtMsgType m_type;
    std::optional<QByteArray> m_file;
    std::optional<QByteArray> m_function;
    std::optional<QByteArray> m_category;
    int m_line;
    QString m_text;
};

// What the user asked Qt for, read from the command line before Qt takes its options out of it,
// as Qt reads them: the last -platform (or --platform) over QT_QPA_PLATFORM, the last -display
// over DISPLAY.
struct Request {
    QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    QByteArray display = qgetenv("DISPLAY");
};

Request readRequest(int argc, char **argv)
{
    Request request;
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view option = argv[i];
        if (option.starts_with("--"))
            option.remove_prefix(1);
        if (option == "-platform")
            request.platform = argv[++i];
        else if (option == "-display")
            request.display = argv[++i];
    }
    return request;
}

// What Qt says while it starts is held back until it has started: should no window be possible,
// the user gets one line that says why, with Qt's words in it, instead of Qt's advice to
// reinstall or a crash.
std::mutex heldMutex;
std::vector<HeldMessage> *heldMessages = nullptr;
const Request *request = nullptr;
QtMessageHandler previousHandler = nullptr;

std::string withQtsWords(QStringList words)
{
    words.removeAll(QString());
    if (words.isEmpty())
        return {};
    return " (Qt: " + words.join(QStringLiteral("; ")).toStdString() + ")";
}

// Everything Qt said, then its last words: a platform's own reason (eglfs: "Could not find DRM
// device!"), or, after Qt's advice to reinstall when no platform could start, the list of the
// platforms it has.
std::string allQtSaid(const QString &lastWords = {})
{
    QStringList words;
    for (const HeldMessage &message : *heldMessages)
        words << message.formatted();
    const qsizetype advice = lastWords.indexOf(QStringLiteral("\n\n"));
    words << (advice >= 0 ? lastWords.mid(advice + 2) : lastWords).simplified();
    return withQtsWords(words);
}

[[noreturn]] void endWithoutWindows(const std::string &why)
{
    std::fprintf(stderr, "velq: cannot open its windows: %s\n", why.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

[[noreturn]] void reportNoDisplay()
{
    // Only what X said: the plugin loader's words and the list of platforms add nothing when the
    // display is what failed.
    QStringList words;
    for (const HeldMessage &message : *heldMessages)
        if (message.isFrom("qt.qpa.xcb"))
            words << message.formatted();
    const std::string display = request->display.toStdString();
    std::string where;
    if (!display.empty())
        where = "the display " + display + " cannot be reached";
    else if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        where = "no display is set (DISPLAY and WAYLAND_DISPLAY are empty)";
    else
        where = "no X display is set (DISPLAY is empty)";
    endWithoutWindows(where + withQtsWords(words) +
                      "; start it in a desktop session, or under a virtual display: xvfb-run velq");
}

[[noreturn]] void reportPlatformFailure(const QString &lastWords)
{
    // The X display is blamed only when X is what failed: Qt's X layer said why.
    for (const HeldMessage &message : *heldMessages)
        if (message.isFrom("qt.qpa.xcb"))
            reportNoDisplay();
    const std::string platform = request->platform.isEmpty()
                                     ? std::string("Qt's default platform")
                                     : "the platform \"" + request->platform.toStdString() + "\"";
    endWithoutWindows(platform + " cannot start" + allQtSaid(lastWords));
}

void holdWhileStarting(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    const std::lock_guard lock(heldMutex);
    // From another thread, just after Qt started: no longer held.
    if (!heldMessages) {
        if (previousHandler)
            previousHandler(type, context, text);
        return;
    }
    // Qt's last words when no platform could start; it aborts right after this returns.
    if (type == QtFatalMsg)
        reportPlatformFailure(text);
    heldMessages->emplace_back(type, context, text);
}

} // namespace

void diagnoseStartUp(int argc, char **argv, const std::function<void()> &startQt)
{
    const Request asked = readRequest(argc, argv);
    std::vector<HeldMessage> held;
    {
        const std::lock_guard lock(heldMutex);
        request = &asked;
        heldMessages = &held;
        previousHandler = qInstallMessageHandler(holdWhileStarting);
    }
    startQt();
    {
        const std::lock_guard lock(heldMutex);
        qInstallMessageHandler(previousHandler);
        // A platform can start with no screen at all (linuxfb without a framebuffer): a window
        // there has nothing to be laid out for.
        if (QGuiApplication::screens().isEmpty())
            endWithoutWindows("the platform \"" + QGuiApplication::platformName().toStdString() +
                              "\" started without a screen" + allQtSaid());
        heldMessages = nullptr;
        request = nullptr;
    }
    for (const HeldMessage &message : held)
        message.sayAgain();
}

} // namespace velq::platform::detail
