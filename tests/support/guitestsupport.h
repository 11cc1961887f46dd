// Shared by the window tests: recorded message boxes and beeps, a guard against forgotten modal
// boxes and the base class that runs it, and a folder of pictures standing in for the
// program's own.
#pragma once

#include "assets/shippedpictures.h"
#include "platform/alerts.h"
#include "platform/window.h"

#include <QByteArray>
#include <QComboBox>
#include <QLineEdit>
#include <QObject>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace velq::testing {

struct AlertEvent {
    enum class Kind { Message, Beep };
    Kind kind = Kind::Message;
    std::string text;
    platform::MessageIcon icon = platform::MessageIcon::Exclamation;
    std::string title;
    // What the test chose to look at when the box came up (the output box, the picture's border).
    QString seen;
};

class RecordingAlerts final : public platform::Alerts {
public:
    void messageBox(std::string_view text, platform::MessageIcon icon,
                    std::string_view title) override
    {
        AlertEvent event{
            AlertEvent::Kind::Message, std::string(text), icon, std::string(title), {}};
        if (look)
            event.seen = look();
        events.push_back(std::move(event));
    }
    void beep() override { events.push_back({AlertEvent::Kind::Beep, {}, {}, {}, {}}); }

    std::vector<AlertEvent> events;
    std::function<QString()> look;
};

// Polls for a modal box that nobody expected, notes it and closes it, so that a test that opens
// one fails in cleanup() instead of hanging.
class ModalGuard : public QObject {
public:
    ModalGuard();
    void start();
    // Stops polling and returns what it had to close.
    QStringList stop();
    // The end of every test: windows left for destruction go now, then a box that had to be
    // closed (here or among `closedEarlier`) fails the test.
    void finishTest(const QStringList &closedEarlier = {});

private:
    QTimer m_timer;
    QStringList m_closed;
};

// The base of every window test class: each test function runs under a ModalGuard, and ends
// through its finishTest(). A test that expects a modal box stops the guard and starts it again.
class GuiTest : public QObject {
    Q_OBJECT

protected:
    ModalGuard m_guard;

private slots:
    void init() { m_guard.start(); }
    void cleanup() { m_guard.finishTest(); }
};

// A row of the shipped-picture table in Qt's terms.
QString fileName(const assets::ShippedPicture &picture);
QSize shownSize(const assets::ShippedPicture &picture);
QByteArray formatName(const assets::ShippedPicture &picture);

// A folder with the pictures the windows load, drawn as plain colours, or without them.
class PictureFolder {
public:
    enum class Contents { Pictures, Empty, Unreadable };
    explicit PictureFolder(Contents contents = Contents::Pictures);

    std::string path() const { return m_dir.path().toStdString(); }

    static constexpr QRgb convertColour = 0xff00a000;
    static constexpr QRgb tileColour = 0xff2060c0;

private:
    QTemporaryDir m_dir;
};

// A picture of noise in the file's format, so that a JPEG has enough scan data to be cut in the
// middle of it.
QByteArray pictureBytes(const assets::ShippedPicture &picture);

// A hang in the user-interface thread stops every timer, so a watch of its own ends the run with
// what hung rather than leaving it to hang.
class HangWatch {
public:
    HangWatch(QByteArray what, std::chrono::seconds deadline);
    ~HangWatch();

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    std::thread m_thread;
};

// The colour at a point of what the widget shows now.
QRgb pixelAt(QWidget *widget, QPoint point);
// Equal but for what JPEG compression changes.
bool similar(QRgb a, QRgb b);

// Runs the command that opens help and, from within the help window's modal run, `inside`, which
// is to close it. Returns whether the window came up, took the focus and was closed by `inside`.
// A window still open after the deadline is closed through its button, failing the test instead
// of hanging it. The modal guard must be stopped meanwhile: it would close the window first.
bool withHelpWindow(const std::function<void()> &command,
                    const std::function<void(QWidget *help)> &inside,
                    std::chrono::milliseconds deadline = std::chrono::seconds(20));

QWidget *topLevel(const QString &objectName); // the visible one, or any when none is visible

// The area below a window's menu bar that its controls are laid out in.
QWidget *clientAreaOf(const QWidget *window);

// A category window's controls by their part in it. Their object names are the program's, which
// screen readers and the end-to-end sessions find them by too: these are the window tests' only
// lines that spell them.
QLineEdit *inputBox(const QWidget *categoryWindow);
QLineEdit *outputBox(const QWidget *categoryWindow);
QComboBox *fromList(const QWidget *categoryWindow);
QComboBox *toList(const QWidget *categoryWindow);
QWidget *convertPicture(const QWidget *categoryWindow);
// The part a control plays in its category window ("input box", "from list"...), or its object
// name when it is none of those; "-" for none.
QString partOf(const QWidget *control);

// The window system's close request, as a window manager's close button or Alt+F4 sends it;
// whether the window let itself be closed. It reaches the window even beneath a modal one, where
// Qt would refuse the window system's own: the window must then refuse it itself.
bool requestClose(QWidget *window);

// Runs what the current event left for later, closing handlers and the windows to destroy, and
// what those in turn leave, as the event loop would before the user's next step.
void settle();

// A bare platform window, frmTest, for the tests of the platform's parts, and a control on it.
platform::WindowOptions testWindow(platform::Border border = platform::Border::Sizable);
QWidget *testWindowChild(const char *name);

// How a test function run in a process of its own ended (see runInChild).
struct ChildRun {
    bool ended = false;  // within two minutes
    bool passed = false; // ended normally with status 0
    QByteArray output;   // standard output and error together, or why it did not start
};
// Runs one test function of `program` (this test program, or a copy of it) offscreen in a process
// of its own, with `environment` on top of this one's and `inChild` run in the child before the
// program starts: for what this process cannot be, another user or a program in another folder.
// (A forked copy of this one would inherit the painter's thread pool without its threads, and
// hang.)
ChildRun runInChild(const QString &program, const QString &testFunction,
                    const QProcessEnvironment &environment,
                    const std::function<void()> &inChild = {});

// Runs the event loop with `leave` sent from within it, until the program ends with its last
// window; the loop's exit status, or 1 when it had not ended after 10 seconds.
int runUntilTheProgramEnds(const std::function<void()> &leave);

// What the help window showed, opened by `command` and closed from inside by `close`, or by its
// Close button; whether it came up and was gone afterwards. The modal guard must be stopped.
struct HelpVisit {
    bool opened = false;
    QString text;
    bool closed = false;
};
HelpVisit visitHelp(const std::function<void()> &command,
                    const std::function<void(QWidget *help)> &close = {});

} // namespace velq::testing
