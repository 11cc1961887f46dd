// The help window frmHelp over the main menu and a category window, and the two About boxes.
#include "programfixture.h"
#include "tests/unprivileged.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

using namespace velq;
using testing::ProgramFixture;
using testing::withHelpWindow;

namespace {

QString shownText(QWidget *help)
{
    return help->findChild<QWidget *>("txtHelp")->property("text").toString();
}

enum class ReadMe {
    Missing,
    MissingInReadOnlyFolder,
    Folder,
    Unreadable,
    Fifo,
    LinkToDevZero,
    LinkToDevUrandom,
    OneLongLine,
    JustTooLarge,
    FiftyMiB,
};

const QString cannotRead = QStringLiteral("The help file ReadMe.txt could not be read");
const QByteArray oneLine = "VELQ help on one line. ";
// 64 bytes, so that 50 MiB of lines is exactly 50 MiB.
const QByteArray manyLines =
    QByteArray("VELQ help, one line of many").leftJustified(62, '.') + "\r\n";

// A little more than the 4 MiB the help window shows.
QByteArray justTooLarge()
{
    return QByteArray("0123456789abcdef\r\n").repeated((4 << 20) / 18 + 1000);
}

constexpr auto readOnlyFolder =
    QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther | QFileDevice::ExeOther;
constexpr auto openFolder = readOnlyFolder | QFileDevice::WriteOwner;

QStringList entries(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
}

// Puts what the row names where the program looks for ReadMe.txt.
bool makeReadMe(const QTemporaryDir &dir, ReadMe readMe)
{
    const QString path = dir.filePath("ReadMe.txt");
    QFile file(path);
    const auto write = [&file](const QByteArray &bytes, int times) {
        if (!file.open(QIODevice::WriteOnly))
            return false;
        for (int i = 0; i < times; ++i)
            if (file.write(bytes) != bytes.size())
                return false;
        return true;
    };
    switch (readMe) {
    case ReadMe::Missing:
    case ReadMe::MissingInReadOnlyFolder:
        return true;
    case ReadMe::Folder:
        return QDir(dir.path()).mkdir("ReadMe.txt");
    case ReadMe::Unreadable:
        return write(manyLines, 1) && QFile::setPermissions(path, QFileDevice::WriteOwner);
    case ReadMe::Fifo:
        return mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    case ReadMe::LinkToDevZero:
        return QFile::link("/dev/zero", path);
    case ReadMe::LinkToDevUrandom:
        return QFile::link("/dev/urandom", path);
    case ReadMe::OneLongLine:
        return write(oneLine, (4 << 20) / int(oneLine.size()));
    case ReadMe::JustTooLarge:
        return write(justTooLarge(), 1);
    case ReadMe::FiftyMiB:
        return write(manyLines.repeated(1 << 14), 50); // 1 MiB at a time
    }
    return false;
}

// A fresh copy of this test program, as the unprivileged user when this one is root's, visits the
// help window on the folder. Returns what went wrong, or nothing.
std::optional<QByteArray> helpVisitAsUnprivilegedUser(const QString &folder,
                                                      testing::HelpVisit &visit)
{
    QProcessEnvironment environment;
    environment.insert("VELQ_HELP_FOLDER", folder);
    std::function<void()> unprivileged;
    if (geteuid() == 0) {
        unprivileged = [] {
            if (!testing::becomeUnprivilegedUser())
                _exit(126);
        };
    }
    const testing::ChildRun run =
        testing::runInChild(QCoreApplication::applicationFilePath(), "unprivilegedHelpVisit",
                            environment, unprivileged);
    const QByteArray &output = run.output;
    if (!run.ended)
        return "the unprivileged run did not end: " + output;
    if (!run.passed)
        return "the unprivileged run failed: " + output;
    const qsizetype at = output.indexOf("\nshown:");
    if (at < 0)
        return "the unprivileged run showed no help: " + output;
    const qsizetype from = at + 7;
    visit.opened = visit.closed = true; // checked in the child
    visit.text =
        QString::fromUtf8(QByteArray::fromHex(output.mid(from, output.indexOf('\n', from) - from)));
    return std::nullopt;
}

QString nameOf(const QWidget *widget)
{
    return widget ? widget->objectName() : QStringLiteral("(none)");
}

void pressClose(QWidget *help)
{
    QTest::mouseClick(help->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
}

} // namespace

Q_DECLARE_METATYPE(ReadMe)

class HelpAndAboutTest : public testing::GuiTest {
    Q_OBJECT

private:
    // The help window opened from the main menu of a program on `folder`.
    testing::HelpVisit helpVisitInProgram(const std::string &folder)
    {
        ProgramFixture program(folder);
        if (!program.reachMainMenu())
            return {};
        m_guard.stop(); // the help window is expected here
        testing::HelpVisit visit = testing::visitHelp(
            [] { ProgramFixture::action(ProgramFixture::frmIndex(), "mnuHelp")->trigger(); });
        visit.closed = visit.closed && ProgramFixture::frmIndex()->isVisible() &&
                       program.alerts.events.empty();
        return visit;
    }

private slots:
    void helpOpensModalOverTheMainMenuWithTheFileAsItStands()
    {
        ProgramFixture program(testing::PictureFolder::Contents::Empty);
        QVERIFY(program.reachMainMenu());
        const QByteArray bytes = "VELQ\r\n\r\n  Line three\tends here \r\nlast, no line end";
        program.writeReadMe(bytes);
        QWidget *index = ProgramFixture::frmIndex();

        struct Seen {
            QString caption, text;
            Qt::WindowFlags flags;
            Qt::WindowModality modality = Qt::NonModal;
            QSize client;
            QPoint centreOffset;
            QRect box, button;
            QString buttonText;
            QString focus, afterTab; // object names: the widgets are gone when they are compared
            bool readOnly = false, scrollBar = false;
            QString afterTyping;
            QRgb background = 0;
        } seen;
        m_guard.stop(); // the help window is expected here
        const bool opened = withHelpWindow(
            [&] { index->findChild<QAction *>("mnuHelp")->trigger(); },
            [&](QWidget *help) {
                seen.caption = help->windowTitle();
                seen.flags = help->windowFlags();
                seen.modality = help->windowModality();
                seen.client = testing::clientAreaOf(help)->size();
                seen.centreOffset =
                    help->frameGeometry().center() - help->screen()->geometry().center();
                seen.background = testing::pixelAt(help, {2, 2});
                auto *box = help->findChild<QPlainTextEdit *>("txtHelp");
                auto *button = help->findChild<QPushButton *>("cmdOK");
                seen.box = box->geometry();
                seen.button = button->geometry();
                seen.buttonText = button->text();
                seen.readOnly = box->isReadOnly();
                seen.scrollBar = box->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
                seen.text = shownText(help);
                seen.focus = nameOf(QApplication::focusWidget());
                QTest::keyClicks(box, "typed");
                QTest::keyClick(box, Qt::Key_Delete);
                seen.afterTyping = shownText(help) + "|" + box->toPlainText();
                QTest::keyClick(box, Qt::Key_Tab);
                seen.afterTab = nameOf(QApplication::focusWidget());
                pressClose(help);
            });
        QVERIFY(opened);
        QCOMPARE(seen.caption, QString(" VELQ   Help"));
        QVERIFY(seen.flags & Qt::FramelessWindowHint);
        QCOMPARE(seen.flags & Qt::Tool, Qt::Tool); // not in the task bar
        QCOMPARE(seen.modality, Qt::ApplicationModal);
        QCOMPARE(seen.client, QSize(398, 276));
        QVERIFY(qAbs(seen.centreOffset.x()) <= 1 && qAbs(seen.centreOffset.y()) <= 1);
        QCOMPARE(seen.background, qRgb(0, 0, 0));
        QCOMPARE(seen.box, QRect(8, 8, 385, 241));
        QCOMPARE(seen.button, QRect(168, 256, 49, 17));
        QCOMPARE(seen.buttonText, QString("&Close"));
        QVERIFY(seen.readOnly);
        QVERIFY(seen.scrollBar);
        QCOMPARE(seen.text, QString::fromLatin1(bytes)); // CR LF and blanks kept
        QCOMPARE(seen.focus, QString("txtHelp"));
        QCOMPARE(seen.afterTyping, QString::fromLatin1(bytes) + "|" +
                                       QString::fromLatin1(bytes).replace("\r\n", "\n"));
        QCOMPARE(seen.afterTab, QString("cmdOK"));

        QVERIFY(!testing::topLevel("frmHelp")); // destroyed on Close
        QVERIFY(index->isVisible());
        QVERIFY(program.alerts.events.empty());
    }

    void helpFromACategoryWindowReadsTheFileAgainEachTimeAndTheWindowKeepsItsTexts()
    {
        ProgramFixture program(testing::PictureFolder::Contents::Empty);
        QVERIFY(program.reachMainMenu());
        QWidget *window = ProgramFixture::open(engine::Category::Velocity);
        QVERIFY(window);
        testing::inputBox(window)->setText("55");
        testing::fromList(window)->setEditText("Mile(s)/Hour");
        testing::outputBox(window)->setText("88.51392");

        m_guard.stop();
        QStringList texts;
        for (const char *contents : {"first version\r\n", "second version\r\n"}) {
            program.writeReadMe(contents);
            QVERIFY(withHelpWindow([&] { window->findChild<QAction *>("mnuHelp")->trigger(); },
                                   [&](QWidget *help) {
                                       texts << shownText(help);
                                       // Alt+C presses Close.
                                       QTest::keyClick(help, Qt::Key_C, Qt::AltModifier);
                                   }));
            QVERIFY(!testing::topLevel("frmHelp"));
        }
        QCOMPARE(texts, QStringList({"first version\r\n", "second version\r\n"}));
        QVERIFY(window->isVisible());
        QVERIFY(!ProgramFixture::frmIndex()->isVisible());
        QCOMPARE(testing::inputBox(window)->text(), QString("55"));
        QCOMPARE(testing::fromList(window)->currentText(), QString("Mile(s)/Hour"));
        QCOMPARE(testing::outputBox(window)->text(), QString("88.51392"));
    }

    // Whatever stands beside the program as ReadMe.txt, the help window opens at once, shows what
    // it can of it or explains in one line why it cannot, closes, and leaves the window beneath
    // as it was; the program writes nothing but an empty file where none was.
    void helpShowsWhatItCanOfAnAwkwardReadMeAndCloses_data()
    {
        QTest::addColumn<ReadMe>("readMe");
        QTest::addColumn<QString>("begins");
        QTest::addColumn<QString>("ends");
        QTest::addColumn<qsizetype>("length"); // -1: any
        const auto exactly = [](const char *name, ReadMe readMe, const QString &text) {
            QTest::newRow(name) << readMe << text << text << text.size();
        };
        exactly("missing: created empty", ReadMe::Missing, QString());
        exactly("missing in a read-only folder: nothing written", ReadMe::MissingInReadOnlyFolder,
                cannotRead + ": it is missing.");
        exactly("a folder of that name", ReadMe::Folder,
                cannotRead + ": a folder of that name stands in its place.");
        QTest::newRow("unreadable")
            << ReadMe::Unreadable << cannotRead << QString() << qsizetype(-1);
        exactly("a FIFO", ReadMe::Fifo, cannotRead + ": it is not an ordinary file.");
        exactly("a link to /dev/zero", ReadMe::LinkToDevZero,
                cannotRead + ": it is not an ordinary file.");
        exactly("a link to /dev/urandom", ReadMe::LinkToDevUrandom,
                cannotRead + ": it is not an ordinary file.");
        QTest::newRow("one 4 MiB line")
            << ReadMe::OneLongLine << QString::fromLatin1(oneLine.repeated(100)) << QString()
            << qsizetype((4 << 20) / oneLine.size() * oneLine.size());
        QTest::newRow("just larger than the box shows")
            << ReadMe::JustTooLarge << QString::fromLatin1(justTooLarge().left(4 << 20))
            << "only its first 4194304 bytes are shown.]" << qsizetype(-1);
        const QString cut =
            "\r\n\r\n[ReadMe.txt is 52428800 bytes long; only its first 4194304 bytes "
            "are shown.]";
        QTest::newRow("50 MiB large")
            << ReadMe::FiftyMiB << QString::fromLatin1(manyLines.repeated(1000)) << cut
            << (4 << 20) + cut.size();
    }
    void helpShowsWhatItCanOfAnAwkwardReadMeAndCloses()
    {
        QFETCH(ReadMe, readMe);
        QFETCH(QString, begins);
        QFETCH(QString, ends);
        QFETCH(qsizetype, length);
        QTemporaryDir dir;
        QVERIFY(makeReadMe(dir, readMe));
        const QStringList before = entries(dir);
        const bool rightsMatter =
            readMe == ReadMe::Unreadable || readMe == ReadMe::MissingInReadOnlyFolder;
        // Open to the user without rights, who may still not write in it, or not read the file.
        QFile::setPermissions(dir.path(), readMe == ReadMe::MissingInReadOnlyFolder ? readOnlyFolder
                                                                                    : openFolder);
        const auto restore = qScopeGuard([&] { QFile::setPermissions(dir.path(), openFolder); });
        const testing::HangWatch watch(QTest::currentDataTag(), std::chrono::seconds(60));

        testing::HelpVisit visit;
        if (rightsMatter) {
            const auto failure = helpVisitAsUnprivilegedUser(dir.path(), visit);
            QVERIFY2(!failure, failure ? failure->constData() : "");
        } else {
            visit = helpVisitInProgram(dir.path().toStdString());
        }
        QVERIFY(visit.opened);
        QVERIFY(visit.closed);
        QVERIFY2(visit.text.startsWith(begins), qPrintable(visit.text.left(200)));
        QVERIFY2(visit.text.endsWith(ends), qPrintable(visit.text.right(200)));
        if (length >= 0)
            QCOMPARE(visit.text.size(), length);
        if (begins.startsWith(cannotRead)) {
            QVERIFY(!visit.text.contains('\n'));
            QVERIFY(!visit.text.contains("VELQ help"));
        }

        const QString path = dir.filePath("ReadMe.txt");
        if (readMe == ReadMe::Missing) {
            QVERIFY(QFileInfo::exists(path));
            QCOMPARE(QFileInfo(path).size(), 0);
        } else {
            QCOMPARE(entries(dir), before);
        }
        if (readMe == ReadMe::Folder)
            QVERIFY(QFileInfo(path).isDir());
    }

    // The half of the read-me table that runs in a process without rights: prints what the help
    // window of a category window showed.
    void unprivilegedHelpVisit()
    {
        const QString folder = qEnvironmentVariable("VELQ_HELP_FOLDER");
        if (folder.isEmpty())
            QSKIP("runs only as the unprivileged child of the read-me table");
        ProgramFixture program(folder.toStdString());
        QVERIFY(program.reachMainMenu());
        QWidget *window = ProgramFixture::open(engine::Category::Mass);
        QVERIFY(window);
        m_guard.stop();
        const testing::HelpVisit visit =
            testing::visitHelp([window] { ProgramFixture::action(window, "mnuHelp")->trigger(); });
        QVERIFY(visit.opened);
        QVERIFY(visit.closed);
        QVERIFY(window->isVisible());
        QVERIFY(program.alerts.events.empty());
        std::printf("\nshown:%s\n", visit.text.toUtf8().toHex().constData());
        std::fflush(stdout);
    }

    void aboutBoxesShowTheirTextsWhole_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        const QString program =
            "VELQ (Ostrel Pramm Unit Converter) was created to aid you in converting between US "
            "Measurements and Metric Measurements.\r\n\r\n"
            "It was designed to be simple and easy to understand, yet still give you all the "
            "power you want when converting.\r\n\r\n"
            "VELQ is accurate to four decimal places in all conversions, much more than most "
            "people need.\r\n\r\n"
            "If you find a defect in VELQ (I don't think there is any) please contact me to let "
            "me know. You can find out how to contact me in the \"About--Author\" submenu";
        const QString author =
            "My name is Taviel Brommet and I am 19 years old. I am a computer programmer and "
            "have written many programs. None of them are complicated; all of them are simple "
            "and useful.\r\n\r\n"
            "You can find my other programs at http://www.example.org/velq/ and you can send "
            "your questions or comments about VELQ to velq@example.org.\r\n\r\n"
            "Thank you, and enjoy VELQ!";
        QTest::newRow("Ctrl+P") << "Ctrl+P"
                                << "About VELQ" << program;
        QTest::newRow("About > Program") << "mnuAboutProgram"
                                         << "About VELQ" << program;
        QTest::newRow("Ctrl+U") << "Ctrl+U"
                                << "About Author" << author;
        QTest::newRow("About > Author") << "mnuAuthor"
                                        << "About Author" << author;
    }
    void aboutBoxesShowTheirTextsWhole()
    {
        QFETCH(QString, command);
        QFETCH(QString, title);
        QFETCH(QString, text);
        ProgramFixture program(testing::PictureFolder::Contents::Empty);
        QVERIFY(program.reachMainMenu());
        QWidget *index = ProgramFixture::frmIndex();
        QVERIFY(QTest::qWaitForWindowActive(index));
        if (command.startsWith("Ctrl+"))
            QTest::keyClick(index, command.back().toLatin1(), Qt::ControlModifier);
        else
            index->findChild<QAction *>(command)->trigger();

        QCOMPARE(program.alerts.events.size(), std::size_t(1));
        const testing::AlertEvent &box = program.alerts.events.front();
        QCOMPARE(box.kind, testing::AlertEvent::Kind::Message);
        QCOMPARE(QString::fromStdString(box.title), title);
        QCOMPARE(box.icon, platform::MessageIcon::Information);
        QCOMPARE(QString::fromStdString(box.text), text);
    }
};

QTEST_MAIN(HelpAndAboutTest)
#include "helpandabouttest.moc"
