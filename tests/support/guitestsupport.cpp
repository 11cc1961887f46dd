#include "guitestsupport.h"

#include "platform/qt/clientarea.h"

#include <QApplication>
#include <QBuffer>
#include <QCloseEvent>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

namespace velq::testing {

ModalGuard::ModalGuard()
{
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            const auto *box = qobject_cast<QMessageBox *>(modal);
            m_closed << (box ? box->windowTitle() + QLatin1String(": ") + box->text()
                             : modal->objectName());
            modal->close();
        }
    });
}

void ModalGuard::start()
{
    m_closed.clear();
    m_timer.start();
}

QStringList ModalGuard::stop()
{
    m_timer.stop();
    return m_closed;
}

void ModalGuard::finishTest(const QStringList &closedEarlier)
{
    settle();
    const QStringList closed = closedEarlier + stop();
    QVERIFY2(closed.isEmpty(), qPrintable("unexpected modal box: " + closed.join(", ")));
}

QString fileName(const assets::ShippedPicture &picture)
{
    return QString::fromLatin1(picture.file.data(), qsizetype(picture.file.size()));
}

QSize shownSize(const assets::ShippedPicture &picture)
{
    return {picture.width, picture.height};
}

QByteArray formatName(const assets::ShippedPicture &picture)
{
    return {picture.format.data(), qsizetype(picture.format.size())};
}

PictureFolder::PictureFolder(Contents contents)
{
    if (contents == Contents::Empty)
        return;
    for (const assets::ShippedPicture &picture : assets::shippedPictures) {
        const QString path = m_dir.filePath(fileName(picture));
        if (contents == Contents::Unreadable) {
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write("not a picture");
            continue;
        }
        QImage image(shownSize(picture), QImage::Format_RGB32);
        image.fill(picture.picture == assets::Picture::Convert ? convertColour : tileColour);
        image.save(path, formatName(picture));
    }
}

QByteArray pictureBytes(const assets::ShippedPicture &picture)
{
    QImage image(shownSize(picture), QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, random.generate() | 0xff000000);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, formatName(picture));
    return bytes;
}

HangWatch::HangWatch(QByteArray what, std::chrono::seconds deadline)
    : m_thread([this, what = std::move(what), deadline] {
          std::unique_lock lock(m_mutex);
          if (!m_done.wait_for(lock, deadline, [this] { return m_finished; })) {
              std::fprintf(stderr, "FAIL: hung for %lld s: %s\n",
                           static_cast<long long>(deadline.count()), what.constData());
              std::abort();
          }
      })
{
}

HangWatch::~HangWatch()
{
    {
        std::lock_guard lock(m_mutex);
        m_finished = true;
    }
    m_done.notify_one();
    m_thread.join();
}

QRgb pixelAt(QWidget *widget, QPoint point)
{
    return widget->grab().toImage().pixel(point);
}

bool similar(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) < 8 && qAbs(qGreen(a) - qGreen(b)) < 8 &&
           qAbs(qBlue(a) - qBlue(b)) < 8;
}

QWidget *topLevel(const QString &objectName)
{
    QWidget *found = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() != objectName)
            continue;
        if (widget->isVisible())
            return widget;
        found = widget;
    }
    return found;
}

bool withHelpWindow(const std::function<void()> &command,
                    const std::function<void(QWidget *help)> &inside,
                    std::chrono::milliseconds deadline)
{
    bool seen = false;
    bool forced = false;
    QTimer poll;
    // Every millisecond: the random user sessions open help hundreds of times a run.
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        // Keys reach the window the user sees once it is active, not before.
        if (!seen && modal && modal->objectName() == "frmHelp" && modal->isActiveWindow()) {
            seen = true;
            inside(modal);
        }
    });
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, &stuck, [&] {
        if (QWidget *help = topLevel("frmHelp")) {
            forced = true;
            help->findChild<QPushButton *>("cmdOK")->click();
        }
    });
    poll.start();
    stuck.start(deadline);
    command();
    if (!seen)
        qWarning("the help window never came up active");
    if (forced)
        qWarning("the help window had to be closed by force");
    return seen && !forced;
}

bool requestClose(QWidget *window)
{
    QCloseEvent event;
    QCoreApplication::sendEvent(window->windowHandle(), &event);
    return event.isAccepted();
}

namespace {
constexpr const char *inputBoxName = "txtEnter";
constexpr const char *outputBoxName = "txtOutput";
constexpr const char *fromListName = "cmbChoose";
constexpr const char *toListName = "cmbChoose2";
} // namespace

QWidget *clientAreaOf(const QWidget *window)
{
    return window->findChild<QWidget *>(QLatin1String(platform::detail::clientAreaObjectName));
}

QLineEdit *inputBox(const QWidget *categoryWindow)
{
    return categoryWindow->findChild<QLineEdit *>(inputBoxName);
}

QLineEdit *outputBox(const QWidget *categoryWindow)
{
    return categoryWindow->findChild<QLineEdit *>(outputBoxName);
}

QComboBox *fromList(const QWidget *categoryWindow)
{
    return categoryWindow->findChild<QComboBox *>(fromListName);
}

QComboBox *toList(const QWidget *categoryWindow)
{
    return categoryWindow->findChild<QComboBox *>(toListName);
}

QWidget *convertPicture(const QWidget *categoryWindow)
{
    return categoryWindow->findChild<QWidget *>("Image1");
}

QString partOf(const QWidget *control)
{
    if (!control)
        return QStringLiteral("-");
    const QString name = control->objectName();
    if (name == QLatin1String(inputBoxName))
        return QStringLiteral("input box");
    if (name == QLatin1String(outputBoxName))
        return QStringLiteral("output box");
    if (name == QLatin1String(fromListName))
        return QStringLiteral("from list");
    if (name == QLatin1String(toListName))
        return QStringLiteral("to list");
    return name;
}

void settle()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

platform::WindowOptions testWindow(platform::Border border)
{
    return {.name = "frmTest",
            .caption = " VELQ   Test",
            .client = {4875, 2115},
            .border = border,
            .fitTextToBoxes = true};
}

QWidget *testWindowChild(const char *name)
{
    return topLevel("frmTest")->findChild<QWidget *>(name);
}

ChildRun runInChild(const QString &program, const QString &testFunction,
                    const QProcessEnvironment &environment, const std::function<void()> &inChild)
{
    QProcess child;
    QProcessEnvironment merged = QProcessEnvironment::systemEnvironment();
    merged.insert("QT_QPA_PLATFORM", "offscreen");
    merged.insert(environment);
    child.setProcessEnvironment(merged);
    child.setProcessChannelMode(QProcess::MergedChannels);
    if (inChild)
        child.setChildProcessModifier(inChild);
    child.start(program, {testFunction});
    if (!child.waitForStarted())
        return {.output = child.errorString().toUtf8()};
    ChildRun run;
    run.ended = child.waitForFinished(120000);
    if (!run.ended) {
        child.kill();
        child.waitForFinished();
    }
    run.output = child.readAll();
    run.passed = run.ended && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    return run;
}

int runUntilTheProgramEnds(const std::function<void()> &leave)
{
    QTimer::singleShot(0, QCoreApplication::instance(), leave);
    QTimer stuck;
    stuck.callOnTimeout([] { QCoreApplication::exit(1); });
    stuck.start(10000);
    return QCoreApplication::exec();
}

HelpVisit visitHelp(const std::function<void()> &command,
                    const std::function<void(QWidget *help)> &close)
{
    HelpVisit visit;
    visit.opened = withHelpWindow(command, [&](QWidget *help) {
        visit.text = help->findChild<QWidget *>("txtHelp")->property("text").toString();
        if (close)
            close(help);
        else
            QTest::mouseClick(help->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
    });
    const QWidget *help = topLevel("frmHelp");
    visit.closed = !help || !help->isVisible();
    return visit;
}

} // namespace velq::testing
