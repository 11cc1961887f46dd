// What the running program does with damaged files beside it, awkward clipboards, numbers at the
// ends of the double range and close requests from the window system: it goes on working.
#include "categorywindowfixture.h"
#include "engine/outcome.h"
#include "platform/clipboard.h"
#include "platform/programfolder.h"
#include "programfixture.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QWindow>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace velq;
using assets::Picture;
using assets::ShippedPicture;
using assets::shippedPicture;
using engine::Category;
using testing::ProgramFixture;

Q_DECLARE_METATYPE(engine::Category)

namespace {

enum class Damage { Missing, Garbage, ZeroBytes, Truncated };

// Noise, so that a JPEG has enough scan data to be cut in the middle of it.
QByteArray pictureBytes(const ShippedPicture &picture)
{
    QImage image(testing::shownSize(picture), QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, random.generate() | 0xff000000);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, testing::formatName(picture));
    return bytes;
}

// A program folder whose pictures all suffer the same damage.
void damagePictures(const QTemporaryDir &dir, Damage damage)
{
    for (const ShippedPicture &picture : assets::shippedPictures) {
        if (damage == Damage::Missing)
            continue;
        QFile file(dir.filePath(testing::fileName(picture)));
        file.open(QIODevice::WriteOnly);
        if (damage == Damage::Garbage)
            file.write(QByteArray("\xff\xd8\xff\xe0 BM garbage \x89PNG").repeated(50));
        else if (damage == Damage::Truncated)
            file.write(pictureBytes(picture).chopped(pictureBytes(picture).size() / 2));
    }
}

// The window system's close request, as a window manager's close button or Alt+F4 sends it;
// whether the window let itself be closed.
bool requestClose(QWidget *window)
{
    QCloseEvent event;
    QCoreApplication::sendEvent(window->windowHandle(), &event);
    return event.isAccepted();
}

struct HelpVisit {
    bool opened = false;
    QString text;
    bool closed = false;
};

// Runs the Help command, which returns only when the help window has been closed, and closes the
// window from inside with `close` once it is up.
HelpVisit visitHelp(QAction *mnuHelp, const std::function<void(QWidget *)> &close)
{
    HelpVisit visit;
    visit.opened = testing::withHelpWindow(
        [&] { mnuHelp->trigger(); },
        [&](QWidget *help) {
            visit.text = help->findChild<QWidget *>("txtHelp")->property("text").toString();
            close(help);
        });
    const QWidget *help = testing::topLevel("frmHelp");
    visit.closed = !help || !help->isVisible();
    return visit;
}

void clickClose(QWidget *help)
{
    QTest::mouseClick(help->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
}

// Permissions mean nothing to root, and the tests often run as root: then a fresh copy of this
// test program that has given up its rights runs unprivilegedHelpVisit on the folder. (A forked
// copy of this one would inherit the painter's thread pool without its threads, and hang.)
// Returns what went wrong, or nothing.
std::optional<QByteArray> helpVisitAsUnprivilegedUser(const QString &folder, const QString &expect)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("VELQ_FAULT_FOLDER", folder);
    environment.insert("VELQ_FAULT_EXPECT", expect);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    if (geteuid() == 0) {
        child.setChildProcessModifier([] {
            if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)
                _exit(126);
        });
    }
    child.start(QCoreApplication::applicationFilePath(), {"unprivilegedHelpVisit"});
    if (!child.waitForFinished(120000)) {
        child.kill();
        child.waitForFinished();
        return "the unprivileged run did not end: " + child.readAll();
    }
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return "the unprivileged run failed: " + child.readAll();
    return std::nullopt;
}

constexpr auto readOnlyFolder =
    QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther | QFileDevice::ExeOther;
constexpr auto openFolder = readOnlyFolder | QFileDevice::WriteOwner;

const QString cannotRead = "The help file ReadMe.txt could not be read";

QStringList entries(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
}

QStringList choose(QWidget *window, int from, int to)
{
    auto *cmbChoose = window->findChild<QComboBox *>("cmbChoose");
    auto *cmbChoose2 = window->findChild<QComboBox *>("cmbChoose2");
    cmbChoose->setCurrentIndex(from);
    cmbChoose2->setCurrentIndex(to);
    return {cmbChoose->currentText(), cmbChoose2->currentText()};
}

QString text(QWidget *window, const char *box)
{
    return window->findChild<QLineEdit *>(box)->text();
}

void convert(QWidget *window)
{
    QTest::mouseClick(window->findChild<QWidget *>("Image1"), Qt::LeftButton);
}

enum class FileKind { Fifo, LinkToDevZero, LinkToDevUrandom, Folder, OneLongLine };

// Puts a file of the given kind where the program looks for `name`.
bool makeFile(const QTemporaryDir &dir, const QString &name, FileKind kind)
{
    const QString path = dir.filePath(name);
    QFile::remove(path);
    switch (kind) {
    case FileKind::Fifo:
        return mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    case FileKind::LinkToDevZero:
        return QFile::link("/dev/zero", path);
    case FileKind::LinkToDevUrandom:
        return QFile::link("/dev/urandom", path);
    case FileKind::Folder:
        return QDir(dir.path()).mkdir(name);
    case FileKind::OneLongLine: {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) &&
               file.write(QByteArray("VELQ help on one line. ").repeated((4 << 20) / 23)) > 0;
    }
    }
    return false;
}

// A hang in the user-interface thread stops every timer, so a watch of its own ends the run with
// the row's name rather than leaving it to hang.
class HangWatch {
public:
    HangWatch(QByteArray what, std::chrono::seconds deadline)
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
    ~HangWatch()
    {
        {
            std::lock_guard lock(m_mutex);
            m_finished = true;
        }
        m_done.notify_one();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    std::thread m_thread;
};

// Peak resident memory since the last reset, in KiB.
long peakResidentKiB()
{
    QFile status("/proc/self/status");
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    return -1;
}

bool resetPeakResident()
{
    QFile clearRefs("/proc/self/clear_refs");
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

// The pictures and the read-me of the program in a folder of any name: a colour for each kind of
// picture, so that each shows it was read.
QRgb anyFolderColour(const char *picture)
{
    const QByteArray name(picture);
    return name == "cb.bmp"         ? qRgb(0, 160, 0)
           : name == "velqmain.JPG" ? qRgb(200, 40, 40)
           : name == "velq.png"     ? qRgb(250, 200, 0)
           : name == "velq@2x.png"  ? qRgb(120, 0, 160)
                                    : qRgb(32, 96, 192);
}
const QByteArray anyFolderHelp = "VELQ help\r\nread from a folder of any name";

constexpr QRgb largePictureColour = qRgb(0xc0, 0x80, 0x30);

// A large picture of one colour, written a row at a time where the format allows, so that the
// test itself never holds the whole picture.
bool writeLargePicture(const QString &path, QSize size, const QByteArray &format)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (format == "BMP") {
        // A bottom-up 24-bit BMP: 14-byte file header, 40-byte information header, padded rows.
        const qint64 row = (qint64(size.width()) * 3 + 3) & ~qint64(3);
        const qint64 pixelBytes = row * size.height();
        QByteArray header(54, '\0');
        const auto put = [&header](int at, quint32 value, int bytes) {
            for (int i = 0; i < bytes; ++i)
                header[at + i] = char((value >> (8 * i)) & 0xff);
        };
        header[0] = 'B';
        header[1] = 'M';
        put(2, quint32(54 + pixelBytes), 4);
        put(10, 54, 4);
        put(14, 40, 4);
        put(18, quint32(size.width()), 4);
        put(22, quint32(size.height()), 4);
        put(26, 1, 2);
        put(28, 24, 2);
        put(34, quint32(pixelBytes), 4);
        const char pixel[] = {char(qBlue(largePictureColour)), char(qGreen(largePictureColour)),
                              char(qRed(largePictureColour))};
        QByteArray line = QByteArray(pixel, 3).repeated(size.width());
        line.resize(row, '\0');
        if (file.write(header) != header.size())
            return false;
        for (int y = 0; y < size.height(); ++y)
            if (file.write(line) != row)
                return false;
        return true;
    }
    // One bit a pixel keeps the picture small in memory; the reader counts its pixels all the same.
    QImage picture(size, QImage::Format_Mono);
    picture.setColorTable({largePictureColour, largePictureColour});
    picture.fill(0);
    return picture.save(&file, format.constData());
}

// Still working: the identity pair converts, and Main Menu leads back to the main menu.
bool convertsAndGoesBack(QWidget *window)
{
    choose(window, 0, 0);
    window->findChild<QLineEdit *>("txtEnter")->setText("7");
    convert(window);
    const bool converted = text(window, "txtOutput") == QLatin1String("7");
    ProgramFixture::action(window, "mnuMainMenu")->trigger();
    ProgramFixture::settle();
    return converted && ProgramFixture::frmIndex()->isVisible();
}

} // namespace

Q_DECLARE_METATYPE(FileKind)

class FaultTest : public testing::GuiTest {
    Q_OBJECT

private slots:
    void damagedPicturesLeavePlaceholdersOfTheSameSizeThatStillWork_data()
    {
        QTest::addColumn<Damage>("damage");
        QTest::newRow("every picture missing") << Damage::Missing;
        QTest::newRow("every picture garbage bytes") << Damage::Garbage;
        QTest::newRow("every picture a zero-byte file") << Damage::ZeroBytes;
        QTest::newRow("every picture cut in half") << Damage::Truncated;
    }
    void damagedPicturesLeavePlaceholdersOfTheSameSizeThatStillWork()
    {
        QFETCH(Damage, damage);
        const QTemporaryDir dir;
        damagePictures(dir, damage);
        // A half file may still give the top of its picture; the others can give nothing.
        const bool placeholders = damage != Damage::Truncated;

        ProgramFixture program(dir.path().toStdString());
        QWidget *splashImage = testing::topLevel("frmBegin")->findChild<QWidget *>("Image1");
        QCOMPARE(splashImage->geometry(),
                 QRect(QPoint(56, 8), testing::shownSize(shippedPicture(Picture::Title))));
        if (placeholders)
            QCOMPARE(testing::pixelAt(testing::topLevel("frmBegin"), {225, 112}), qRgb(0, 0, 0));
        QVERIFY(program.reachMainMenu());

        for (Category category : engine::allCategories) {
            QWidget *tile =
                ProgramFixture::frmIndex()->findChild<QWidget *>(testing::tileName(category));
            QCOMPARE(tile->size(),
                     testing::shownSize(shippedPicture(shell::mainMenuTile(category).picture)));
            if (placeholders) {
                QCOMPARE(testing::pixelAt(tile, {0, 0}), qRgb(128, 128, 128));
                QCOMPARE(testing::pixelAt(tile, {3, 3}), qRgb(192, 192, 192));
            }
            QWidget *window = ProgramFixture::open(category);
            QVERIFY2(window, engine::categoryName(category).data());
            QWidget *image1 = window->findChild<QWidget *>("Image1");
            QCOMPARE(image1->size(), testing::shownSize(shippedPicture(Picture::Convert)));
            if (placeholders)
                QCOMPARE(testing::pixelAt(image1, {3, 3}), qRgb(192, 192, 192));
            QVERIFY(convertsAndGoesBack(window));
        }
        QCOMPARE(program.alerts.events.size(), std::size_t(0));
    }

    void helpWindowShowsWhatItCanOfAnAwkwardReadMeAndCloses_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a folder of that name") << "folder";
        QTest::newRow("unreadable") << "unreadable";
        QTest::newRow("50 MiB large") << "large";
    }
    void helpWindowShowsWhatItCanOfAnAwkwardReadMeAndCloses()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath("ReadMe.txt");
        // 64 bytes, so that 50 MiB of lines is exactly 50 MiB.
        const QByteArray line =
            QByteArray("VELQ help, one line of many").leftJustified(62, '.') + "\r\n";
        if (kind == "folder") {
            QVERIFY(QDir(dir.path()).mkdir("ReadMe.txt"));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            const QByteArray chunk = line.repeated(1 << 14); // 1 MiB
            const int chunks = kind == "large" ? (50 << 20) / int(chunk.size()) : 1;
            for (int i = 0; i < chunks; ++i)
                file.write(chunk);
        }

        if (kind == "unreadable") {
            QFile::setPermissions(dir.path(), openFolder);
            QFile::setPermissions(path, QFileDevice::WriteOwner);
            const auto failure = helpVisitAsUnprivilegedUser(dir.path(), "cannot read");
            QVERIFY2(!failure, failure ? failure->constData() : "");
            return;
        }

        ProgramFixture program(dir.path().toStdString());
        QVERIFY(program.reachMainMenu());
        QAction *mnuHelp = ProgramFixture::action(ProgramFixture::frmIndex(), "mnuHelp");
        const HelpVisit visit = helpVisit(mnuHelp, clickClose);
        QVERIFY(visit.opened);
        QVERIFY(visit.closed);
        if (kind == "folder") {
            QVERIFY(visit.text.startsWith(cannotRead));
            QVERIFY(QFileInfo(path).isDir());
        } else {
            const qsizetype shown = 4 << 20;
            QVERIFY(visit.text.size() > shown);
            QVERIFY(visit.text.startsWith(QString::fromLatin1(line.repeated(1000))));
            QCOMPARE(visit.text.mid(shown),
                     QString("\r\n\r\n[ReadMe.txt is 52428800 bytes long; only its first "
                             "4194304 bytes are shown.]"));
        }
        QVERIFY(ProgramFixture::frmIndex()->isVisible());
    }

    void missingReadMeInAReadOnlyFolderIsExplainedInOneLineAndNothingIsWritten()
    {
        QTemporaryDir dir;
        QFile::setPermissions(dir.path(), readOnlyFolder);
        const QStringList before = entries(dir);
        const auto failure = helpVisitAsUnprivilegedUser(dir.path(), "missing");
        QFile::setPermissions(dir.path(), openFolder);
        QVERIFY2(!failure, failure ? failure->constData() : "");
        QCOMPARE(entries(dir), before);
    }

    // The half of the read-me tests above that runs in a process without rights.
    void unprivilegedHelpVisit()
    {
        const QString folder = qEnvironmentVariable("VELQ_FAULT_FOLDER");
        if (folder.isEmpty())
            QSKIP("runs only as the unprivileged child of the read-me tests");
        ProgramFixture program(folder.toStdString());
        QVERIFY(program.reachMainMenu());
        QWidget *window = ProgramFixture::open(Category::Mass);
        QVERIFY(window);
        const HelpVisit visit = helpVisit(ProgramFixture::action(window, "mnuHelp"), clickClose);
        QVERIFY(visit.opened);
        QVERIFY(visit.closed);
        if (qEnvironmentVariable("VELQ_FAULT_EXPECT") == "missing") {
            QCOMPARE(visit.text, cannotRead + ": it is missing.");
        } else {
            QVERIFY2(visit.text.startsWith(cannotRead), qPrintable(visit.text.left(200)));
            QVERIFY(!visit.text.contains("VELQ help"));
        }
        QVERIFY(window->isVisible());
    }

    // Linux file names are bytes: the files beside the program are found whatever bytes the name
    // of its folder holds, UTF-8 or not. A copy of this test program in such a folder runs
    // fromAFolderOfAnyName there, since its real location is what tells it its folder.
    void filesBesideTheProgramAreFoundWhateverBytesItsFolderNameHolds_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("Latin-1 café") << QByteArray("caf\xE9");
        QTest::newRow("a lone 0xFF") << QByteArray("\xFF");
        QTest::newRow("a line feed") << QByteArray("two\nlines");
        QTest::newRow("spaces") << QByteArray(" with  spaces ");
        QTest::newRow("a leading dash") << QByteArray("-velq");
    }
    void filesBesideTheProgramAreFoundWhateverBytesItsFolderNameHolds()
    {
        QFETCH(QByteArray, name);
        QTemporaryDir root;
        // Made under a plain name, then renamed: Qt's file classes take names as text, which
        // cannot spell every name.
        const QString plain = root.filePath("plain");
        QVERIFY(QDir().mkdir(plain));
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), plain + "/faulttest"));
        for (const ShippedPicture &picture : assets::shippedPictures) {
            const QString name = testing::fileName(picture);
            QImage image(picture.width, picture.height, QImage::Format_RGB32);
            image.fill(anyFolderColour(qPrintable(name)));
            QVERIFY(image.save(plain + '/' + name, testing::formatName(picture)));
        }
        // The window icon's drawing for dense screens is looked for by its name too.
        QImage denseIcon(64, 64, QImage::Format_RGB32);
        denseIcon.fill(anyFolderColour("velq@2x.png"));
        QVERIFY(denseIcon.save(plain + "/velq@2x.png", "PNG"));
        QFile readMe(plain + "/ReadMe.txt");
        QVERIFY(readMe.open(QIODevice::WriteOnly));
        readMe.write(anyFolderHelp);
        readMe.close();
        const QByteArray folder =
            QFile::encodeName(QFileInfo(root.path()).canonicalFilePath()) + '/' + name;
        QVERIFY(::rename(QFile::encodeName(plain).constData(), folder.constData()) == 0);
        // Back under its plain name at the end, which the temporary folder can remove.
        const auto renameBack = qScopeGuard(
            [&] { ::rename(folder.constData(), QFile::encodeName(plain).constData()); });

        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("VELQ_FAULT_FOLDER_HEX", QString::fromLatin1(folder.toHex()));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        // QProcess too takes the program's name as text: the child enters the folder by its bytes.
        child.setChildProcessModifier([&folder] {
            if (::chdir(folder.constData()) != 0)
                _exit(126);
        });
        child.start("./faulttest", {"fromAFolderOfAnyName"});
        QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
        if (!child.waitForFinished(120000))
            child.kill();
        child.waitForFinished();
        const QByteArray output = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 &&
                     output.contains("PASS   : FaultTest::fromAFolderOfAnyName()"),
                 output.constData());
    }

    // The half of the test above that runs in the copy.
    void fromAFolderOfAnyName()
    {
        const QByteArray expected = qgetenv("VELQ_FAULT_FOLDER_HEX");
        if (expected.isEmpty())
            QSKIP("runs only as the copy made by the test of folder names");
        const std::string folder = platform::ProgramFolder().path();
        QCOMPARE(QByteArray::fromStdString(folder).toHex(), expected);

        ProgramFixture program(folder);
        QVERIFY(testing::similar(
            testing::pixelAt(testing::topLevel("frmBegin")->findChild<QWidget *>("Image1"),
                             {100, 100}),
            anyFolderColour("velqmain.JPG")));
        QVERIFY(program.reachMainMenu());
        for (Category category : engine::allCategories)
            QVERIFY2(testing::similar(testing::pixelAt(ProgramFixture::tile(category), {3, 3}),
                                      anyFolderColour("distance.jpg")),
                     engine::categoryName(category).data());
        QWidget *window = ProgramFixture::open(Category::Volume);
        QVERIFY(window);
        QCOMPARE(testing::pixelAt(window->findChild<QWidget *>("Image1"), {3, 3}),
                 anyFolderColour("cb.bmp"));
        QCOMPARE(window->windowIcon().pixmap(32).toImage().pixel(3, 3),
                 anyFolderColour("velq.png"));
        QCOMPARE(window->windowIcon().pixmap(64).toImage().pixel(3, 3),
                 anyFolderColour("velq@2x.png"));
        const HelpVisit visit = helpVisit(ProgramFixture::action(window, "mnuHelp"), clickClose);
        QVERIFY(visit.opened);
        QCOMPARE(visit.text, QString::fromLatin1(anyFolderHelp));
        QVERIFY(convertsAndGoesBack(window));
    }

    // Each kind of window takes the request as its own leave command, or refuses it while that
    // command is not available, so no window closes into a state the user cannot get out of.
    void closeRequestFromTheWindowSystemActsAsTheWindowsLeaveCommand()
    {
        QTemporaryDir dir;
        ProgramFixture program(dir.path().toStdString(), {{1, 600000, 600000, 600000}});
        QWidget *frmBegin = testing::topLevel("frmBegin");
        QVERIFY(frmBegin->windowHandle());

        // Splash, before Continue is enabled: refused, the sequence goes on.
        auto *cmdContinue = frmBegin->findChild<QPushButton *>("cmdContinue");
        QVERIFY(!cmdContinue->isEnabled());
        QVERIFY(!requestClose(frmBegin));
        QCoreApplication::sendPostedEvents();
        QVERIFY(frmBegin->isVisible());
        QVERIFY(!ProgramFixture::frmIndex() || !ProgramFixture::frmIndex()->isVisible());

        // Splash, once Continue is enabled: acts as Continue.
        QTRY_VERIFY_WITH_TIMEOUT(cmdContinue->isEnabled(), 10000);
        QVERIFY(!requestClose(frmBegin));
        QTRY_VERIFY(ProgramFixture::frmIndex() && ProgramFixture::frmIndex()->isVisible());
        QTRY_VERIFY(!testing::topLevel("frmBegin"));

        // Category window: Main Menu.
        QWidget *window = ProgramFixture::open(Category::Temperature);
        QVERIFY(window);
        QVERIFY(!requestClose(window));
        QTRY_VERIFY(ProgramFixture::frmIndex()->isVisible());
        QTRY_VERIFY(!testing::topLevel("frmTemperature"));

        // Help window: Close; the window beneath goes on.
        const HelpVisit visit =
            helpVisit(ProgramFixture::action(ProgramFixture::frmIndex(), "mnuHelp"),
                      [](QWidget *help) { requestClose(help); });
        QVERIFY(visit.opened);
        QVERIFY(visit.closed);
        QVERIFY(ProgramFixture::frmIndex()->isVisible());

        // Main menu: Exit, which ends the program with its last window.
        QWidget *frmIndex = ProgramFixture::frmIndex();
        QTimer::singleShot(0, frmIndex, [frmIndex] { requestClose(frmIndex); });
        QTimer stuck;
        stuck.callOnTimeout([] { QCoreApplication::exit(1); });
        stuck.start(10000);
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!frmIndex->isVisible());
    }

    // Special files beside the program never freeze it: a picture that is a pipe or a device
    // shows as its placeholder, and the help window explains in one line that it cannot show
    // such a ReadMe.txt, or shows a file of one very long line at once.
    void specialFilesBesideTheProgramNeverFreezeIt_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<FileKind>("kind");
        const std::pair<const char *, FileKind> kinds[] = {
            {"FIFO", FileKind::Fifo},
            {"link to /dev/zero", FileKind::LinkToDevZero},
            {"link to /dev/urandom", FileKind::LinkToDevUrandom},
            {"folder", FileKind::Folder},
            {"one 4 MiB line", FileKind::OneLongLine},
        };
        QStringList names{"ReadMe.txt"};
        for (const ShippedPicture &picture : assets::shippedPictures)
            names << testing::fileName(picture);
        for (const QString &name : names)
            for (const auto &[what, kind] : kinds)
                QTest::addRow("%s as %s", qPrintable(name), what) << name << kind;
    }
    void specialFilesBesideTheProgramNeverFreezeIt()
    {
        QFETCH(QString, name);
        QFETCH(FileKind, kind);
        QTemporaryDir dir;
        for (const ShippedPicture &picture : assets::shippedPictures) {
            QFile file(dir.filePath(testing::fileName(picture)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(pictureBytes(picture));
        }
        QVERIFY(makeFile(dir, name, kind));
        const HangWatch watch(QTest::currentDataTag(), std::chrono::seconds(60));

        ProgramFixture program(dir.path().toStdString());
        if (name == testing::fileName(shippedPicture(Picture::Title)))
            QCOMPARE(testing::pixelAt(testing::topLevel("frmBegin"), {225, 112}), qRgb(0, 0, 0));
        QVERIFY(program.reachMainMenu());
        for (Category category : engine::allCategories) {
            QWidget *tile =
                ProgramFixture::frmIndex()->findChild<QWidget *>(testing::tileName(category));
            if (name == testing::fileName(shippedPicture(shell::mainMenuTile(category).picture)))
                QCOMPARE(testing::pixelAt(tile, {3, 3}), qRgb(192, 192, 192));
        }
        QWidget *window = ProgramFixture::open(Category::Distance);
        QVERIFY(window);
        if (name == testing::fileName(shippedPicture(Picture::Convert)))
            QCOMPARE(testing::pixelAt(window->findChild<QWidget *>("Image1"), {3, 3}),
                     qRgb(192, 192, 192));

        const HelpVisit visit = helpVisit(ProgramFixture::action(window, "mnuHelp"), clickClose);
        QVERIFY(visit.opened);
        QVERIFY(visit.closed);
        if (name != "ReadMe.txt")
            QCOMPARE(visit.text, QString());
        else if (kind == FileKind::OneLongLine)
            QCOMPARE(visit.text.size(), qsizetype((4 << 20) / 23 * 23));
        else if (kind == FileKind::Folder)
            QCOMPARE(visit.text, cannotRead + ": a folder of that name stands in its place.");
        else
            QCOMPARE(visit.text, cannotRead + ": it is not an ordinary file.");

        QVERIFY(convertsAndGoesBack(window));
        QCOMPARE(program.alerts.events.size(), std::size_t(0));
    }

    // A picture saved under another format's ending (a JPEG named .bmp) still shows.
    void picturesWhoseEndingDoesNotTellTheirFormatStillShow()
    {
        QTemporaryDir dir;
        for (const ShippedPicture &picture : assets::shippedPictures) {
            QImage image(testing::shownSize(picture), QImage::Format_RGB32);
            image.fill(qRgb(200, 0, 0));
            const char *other = testing::formatName(picture) == "JPEG" ? "BMP" : "JPEG";
            QVERIFY(image.save(dir.filePath(testing::fileName(picture)), other));
        }
        ProgramFixture program(dir.path().toStdString());
        QVERIFY(program.reachMainMenu());
        QVERIFY(testing::similar(testing::pixelAt(ProgramFixture::tile(Category::Area), {3, 3}),
                                 qRgb(200, 0, 0)));
        QWidget *window = ProgramFixture::open(Category::Area);
        QVERIFY(window);
        QVERIFY(testing::similar(testing::pixelAt(window->findChild<QWidget *>("Image1"), {3, 3}),
                                 qRgb(200, 0, 0)));
        ProgramFixture::action(window, "mnuMainMenu")->trigger();
    }

    // Pictures are read at the size they are shown: files that declare 5000 x 5000 pixels cost
    // about what the shipped ones do, not 100 MB each.
    void oversizedPicturesCostTheMemoryOfTheirPlaceOnTheScreen()
    {
        QTemporaryDir dir;
        {
            QImage huge(5000, 5000, QImage::Format_Grayscale8);
            for (int y = 0; y < huge.height(); ++y)
                std::memset(huge.scanLine(y), y % 256, size_t(huge.bytesPerLine()));
            for (const ShippedPicture &picture : assets::shippedPictures)
                QVERIFY(huge.save(dir.filePath(testing::fileName(picture)), "JPEG"));
        }
        if (!resetPeakResident())
            QSKIP("the system cannot reset the peak of resident memory");
        const long before = peakResidentKiB();

        ProgramFixture program(dir.path().toStdString());
        QVERIFY(program.reachMainMenu());
        QWidget *window = ProgramFixture::open(Category::Volume);
        QVERIFY(window);
        QWidget *image1 = window->findChild<QWidget *>("Image1");
        QCOMPARE(image1->size(), QSize(75, 25));
        // Shown, not left as the placeholder with its grey frame.
        QVERIFY(testing::pixelAt(image1, {0, 0}) != qRgb(128, 128, 128));
        const long grown = peakResidentKiB() - before;
        qInfo("peak resident memory grew by %ld KiB", grown);
        // Read whole, the eight pictures would hold 800 MB.
        QVERIFY2(grown < 200 * 1024, qPrintable(QString::number(grown) + " KiB"));
        ProgramFixture::action(window, "mnuMainMenu")->trigger();
    }

    // Most picture readers decode every pixel before a picture can be made smaller, and the
    // Convert picture is read at every opening of a category window: beyond 2048 x 2048 pixels
    // such a picture shows its placeholder instead (a 5700 x 5700 BMP held 161 MB and took a
    // second at each opening).
    void picturesTooLargeToReadAtTheirPlaceShowThePlaceholder_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<bool>("shown");
        QTest::newRow("BMP 5700 x 5700") << QSize(5700, 5700) << QByteArray("BMP") << false;
        QTest::newRow("BMP 2049 x 2048") << QSize(2049, 2048) << QByteArray("BMP") << false;
        QTest::newRow("BMP 2048 x 2048") << QSize(2048, 2048) << QByteArray("BMP") << true;
        QTest::newRow("PNG 5700 x 5700") << QSize(5700, 5700) << QByteArray("PNG") << false;
    }
    void picturesTooLargeToReadAtTheirPlaceShowThePlaceholder()
    {
        QFETCH(QSize, size);
        QFETCH(QByteArray, format);
        QFETCH(bool, shown);
        QTemporaryDir dir;
        QVERIFY(writeLargePicture(dir.filePath("cb.bmp"), size, format));
        ProgramFixture program(dir.path().toStdString());
        QVERIFY(program.reachMainMenu());
        QWidget *window = ProgramFixture::open(Category::Velocity);
        QVERIFY(window);
        QWidget *image1 = window->findChild<QWidget *>("Image1");
        QCOMPARE(image1->size(), QSize(75, 25));
        if (shown) {
            QCOMPARE(testing::pixelAt(image1, {3, 3}), largePictureColour);
        } else {
            QCOMPARE(testing::pixelAt(image1, {0, 0}), qRgb(128, 128, 128));
            QCOMPARE(testing::pixelAt(image1, {3, 3}), qRgb(192, 192, 192));
        }
        QVERIFY(convertsAndGoesBack(window));
    }

    // A second leave request that arrives for a window already left (two Alt+F4 in one flush, a
    // close request then Main Menu, a double click on Continue) does nothing: the program goes on
    // with the window the first request led to.
    void aSecondRequestToLeaveAWindowAlreadyLeftDoesNothing_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("requests");
        QTest::newRow("category window: close, close")
            << "category" << QStringList{"close", "close"};
        QTest::newRow("category window: close, Main Menu")
            << "category" << QStringList{"close", "mnuMainMenu"};
        QTest::newRow("category window: Main Menu, close")
            << "category" << QStringList{"mnuMainMenu", "close"};
        QTest::newRow("category window: Main Menu, Main Menu")
            << "category" << QStringList{"mnuMainMenu", "mnuMainMenu"};
        QTest::newRow("splash: Continue, Continue") << "splash" << QStringList{"click", "click"};
        QTest::newRow("splash: close, Continue") << "splash" << QStringList{"close", "click"};
        QTest::newRow("splash: close, close") << "splash" << QStringList{"close", "close"};
        QTest::newRow("help: close, close") << "help" << QStringList{"close", "close"};
        QTest::newRow("help: Close, close") << "help" << QStringList{"click", "close"};
        QTest::newRow("main menu: Exit, Exit") << "main menu" << QStringList{"mnuExit", "mnuExit"};
        QTest::newRow("main menu: close, close") << "main menu" << QStringList{"close", "close"};
        QTest::newRow("main menu: close, Exit") << "main menu" << QStringList{"close", "mnuExit"};
    }
    void aSecondRequestToLeaveAWindowAlreadyLeftDoesNothing()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, requests);
        // Every request arrives before the program has handled the first.
        const auto sendAll = [&](QWidget *target, const char *button) {
            for (const QString &request : requests) {
                if (request == "close")
                    requestClose(target);
                else if (request == "click")
                    target->findChild<QPushButton *>(button)->click();
                else
                    ProgramFixture::action(target, qPrintable(request))->trigger();
            }
        };
        QTemporaryDir dir;
        // The splash is held before its samples so that Continue can be pressed in time.
        ProgramFixture program(dir.path().toStdString(),
                               window == "splash" ? shell::SplashPace{{1, 600000, 600000, 600000}}
                                                  : shell::SplashPace::scaled(0.001));
        if (window == "splash") {
            QWidget *frmBegin = testing::topLevel("frmBegin");
            QTRY_VERIFY_WITH_TIMEOUT(frmBegin->findChild<QPushButton *>("cmdContinue")->isEnabled(),
                                     10000);
            sendAll(frmBegin, "cmdContinue");
            ProgramFixture::settle();
            QTRY_VERIFY(!testing::topLevel("frmBegin"));
            QVERIFY(ProgramFixture::frmIndex()->isVisible());
            return;
        }
        QVERIFY(program.reachMainMenu());
        QWidget *frmIndex = ProgramFixture::frmIndex();
        if (window == "category") {
            QWidget *frmMass = ProgramFixture::open(Category::Mass);
            QVERIFY(frmMass);
            sendAll(frmMass, nullptr);
            ProgramFixture::settle();
            QVERIFY(frmIndex->isVisible());
            QTRY_VERIFY(!testing::topLevel("frmMass"));
            // The way on is as ever: the next window opens and stays open.
            QWidget *frmArea = ProgramFixture::open(Category::Area);
            QVERIFY(frmArea);
            ProgramFixture::settle();
            QVERIFY(frmArea->isVisible());
            QVERIFY(!frmIndex->isVisible());
        } else if (window == "help") {
            const HelpVisit visit = helpVisit(ProgramFixture::action(frmIndex, "mnuHelp"),
                                              [&](QWidget *help) { sendAll(help, "cmdOK"); });
            QVERIFY(visit.opened);
            QVERIFY(visit.closed);
            ProgramFixture::settle();
            QVERIFY(frmIndex->isVisible());
        } else {
            QTimer::singleShot(0, frmIndex, [&] { sendAll(frmIndex, nullptr); });
            QTimer stuck;
            stuck.callOnTimeout([] { QCoreApplication::exit(1); });
            stuck.start(10000);
            QCOMPARE(QCoreApplication::exec(), 0);
            QVERIFY(!frmIndex->isVisible());
        }
        QCOMPARE(program.alerts.events.size(), std::size_t(0));
    }

    // Clipboards that other programs fill with anything: through the platform's clipboard and
    // then the Paste command, the box takes at most 20 characters and the window goes on.
    void oddClipboardTextsPasteInPartAndTheWindowGoesOn_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("viaPlatform"); // else as a program that writes raw bytes
        QTest::addColumn<QString>("kept");
        QByteArray mixed("1\n2\r\n3\0004", 8);
        mixed += QByteArray((1 << 20) - mixed.size(), '5');
        QTest::newRow("1 MiB with line breaks and NUL bytes")
            << mixed << true << QString::fromLatin1(mixed.first(20));
        QTest::newRow("invalid UTF-8 through the platform")
            << QByteArray("12\xff\xfe.5\xc3") << true
            << QString("12") + QChar(0xFFFD) + QChar(0xFFFD) + ".5" + QChar(0xFFFD);
        QTest::newRow("invalid UTF-8 from another program") << QByteArray("\xc0\xaf"
                                                                          "7\xed\xa0\x80"
                                                                          "8")
                                                            << false << QString();
    }
    void oddClipboardTextsPasteInPartAndTheWindowGoesOn()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, viaPlatform);
        QFETCH(QString, kept);
        testing::CategoryWindowFixture w(Category::Temperature);
        QVERIFY(w.ready);
        if (viaPlatform) {
            platform::clipboard::setText(std::string_view(bytes.constData(), bytes.size()));
        } else {
            auto *data = new QMimeData;
            data->setData("text/plain;charset=utf-8", bytes);
            QApplication::clipboard()->setMimeData(data);
        }
        // What the platform hands the windows is always well-formed UTF-8.
        const std::string read = platform::clipboard::text();
        const QString decoded = QString::fromStdString(read);
        QCOMPARE(decoded.toStdString(), read);
        QVERIFY(!read.empty());

        w.action("mnuPaste")->trigger();
        QCOMPARE(w.takeAlerts(), QStringList());
        QCOMPARE(w.txtEnter()->text(), decoded.left(20));
        if (!kept.isEmpty())
            QCOMPARE(w.txtEnter()->text(), kept);

        choose(w.top, 1, 0); // Celsius to Fahrenheight: the strict parse
        convert(w.top);
        QCOMPARE(w.takeAlerts(),
                 QStringList("Letters are not allowed in the Input Box @" +
                             testing::CategoryWindowFixture::state(w.txtEnter()) + " (critical)"));
        w.action("mnuClear")->trigger();
        QCOMPARE(w.txtEnter()->text(), QString());
        testing::press("9");
        convert(w.top);
        QCOMPARE(w.txtOutput()->text(), QString("48.2"));
    }

    void numbersAtTheEndsOfTheDoubleRangeNeverShowInfinityOrACutResult_data()
    {
        QTest::addColumn<Category>("category");
        // Whether some factor between two different units carries a number in range beyond it;
        // temperature has factor rules only between a unit and itself.
        QTest::addColumn<bool>("productOverflows");
        for (Category category : engine::allCategories)
            QTest::newRow(engine::categoryName(category).data())
                << category << (category != Category::Temperature);
    }
    void numbersAtTheEndsOfTheDoubleRangeNeverShowInfinityOrACutResult()
    {
        QFETCH(Category, category);
        QFETCH(bool, productOverflows);
        // Pasted, since neither a sign nor an exponent can be typed; at most 20 characters each.
        struct Edge {
            const char *input;
            const char *identity; // the identity pair's result, or null for the too-large box
        };
        const Edge edges[] = {
            {"1.7976931348623e308", "1.7976931348623E+308"},
            {"1.79769313486232e308", nullptr}, // just beyond the largest double
            {"-1.7976931348623e308", "-1.7976931348623E+308"},
            {"1e308", "1E+308"},
            {"-1e308", "-1E+308"},
            {"2.2250738585072e-308", "2.2250738585072E-308"},
            {"4.9e-324", "4.94065645841247E-324"},
            {"-4.9e-324", "-4.94065645841247E-324"},
            {"1e-400", "0"},
            {"1e400", nullptr},
            {"-1e400", nullptr},
        };
        const QString tooLarge =
            QString::fromUtf8(engine::messages::numberTooLarge.data(),
                              qsizetype(engine::messages::numberTooLarge.size()));
        testing::CategoryWindowFixture w(category);
        QVERIFY(w.ready);
        QLineEdit *txtOutput = w.txtOutput();
        const int units = int(engine::unitList(category).size());
        int productTooLarge = 0;

        for (const Edge &edge : edges) {
            platform::clipboard::setText(edge.input);
            w.action("mnuPaste")->trigger();
            QCOMPARE(w.txtEnter()->text(), QString(edge.input));
            for (int from = 0; from < units; ++from) {
                for (int to = 0; to < units; ++to) {
                    const QStringList pair = choose(w.top, from, to);
                    const QString where = QString(edge.input) + ' ' + pair.join(" to ");
                    txtOutput->setText("before");
                    convert(w.top);
                    const QString shown = txtOutput->text();
                    const QStringList alerts = w.takeAlerts();
                    QVERIFY2(!shown.contains("inf", Qt::CaseInsensitive) &&
                                 !shown.contains("nan", Qt::CaseInsensitive),
                             qPrintable(where + ": " + shown));
                    if (shown != "before" && !shown.isEmpty()) {
                        bool number = false;
                        const double value = shown.toDouble(&number);
                        QVERIFY2(number && std::isfinite(value), qPrintable(where + ": " + shown));
                        const engine::Outcome outcome = engine::convert(
                            category, pair[0].toStdString(), pair[1].toStdString(), edge.input);
                        QVERIFY2(outcome.output, qPrintable(where));
                        QCOMPARE(shown.toStdString(), std::string(outcome.output->view()));
                    }
                    for (const QString &alert : alerts)
                        QVERIFY2(alert.startsWith(tooLarge + " @") ||
                                     alert.startsWith("Letters are not allowed") ||
                                     alert.startsWith("Conversion between Rankin and Kelvin"),
                                 qPrintable(where + ": " + alert));
                    if (from != to) {
                        if (&edge == &edges[0] && !alerts.isEmpty() &&
                            alerts.front().startsWith(tooLarge))
                            ++productTooLarge;
                        continue;
                    }
                    if (edge.identity) {
                        QCOMPARE(shown, QString(edge.identity));
                        QCOMPARE(alerts, QStringList());
                    } else {
                        QCOMPARE(shown, QString("before"));
                        QCOMPARE(alerts,
                                 QStringList(tooLarge + " @" +
                                             testing::CategoryWindowFixture::state(w.txtEnter())));
                    }
                }
            }
        }

        QCOMPARE(productTooLarge > 0, productOverflows);

        // Still usable: typed digits convert as ever.
        w.action("mnuClear")->trigger();
        testing::press("2");
        choose(w.top, 0, 0);
        convert(w.top);
        QCOMPARE(txtOutput->text(), QString("2"));
        QCOMPARE(w.takeAlerts(), QStringList());
    }

private:
    // The help window is the one modal window these tests expect; a box closed before it still
    // fails the test at its end.
    HelpVisit helpVisit(QAction *mnuHelp, const std::function<void(QWidget *)> &close)
    {
        m_guard.stop();
        return visitHelp(mnuHelp, close);
    }
};

QTEST_MAIN(FaultTest)
#include "faulttest.moc"
