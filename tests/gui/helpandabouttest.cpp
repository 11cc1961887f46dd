// The help window frmHelp over the main menu and a category window, and the two About boxes.
#include "programfixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include <functional>

using namespace velq;
using testing::ProgramFixture;
using testing::withHelpWindow;

namespace {

// The "text" property is read, not toPlainText(): the property keeps the CR LF pairs of the file,
// while the edit's own text has bare line feeds. The first test compares both. The window must
// have a child named txtHelp, because the pointer is used at once.
QString shownText(QWidget *help)
{
    return help->findChild<QWidget *>("txtHelp")->property("text").toString();
}

// QApplication::focusWidget() may be null, and a readable name in its place lets the comparison
// fail with a message instead of a crash.
QString nameOf(const QWidget *widget)
{
    return widget ? widget->objectName() : QStringLiteral("(none)");
}

// Sends a mouse click to the middle of the button instead of calling a close function, so the
// button's own connection is tested as well.
void pressClose(QWidget *help)
{
    QTest::mouseClick(help->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
}

} // namespace

class HelpAndAboutTest : public testing::GuiTest {
    Q_OBJECT

private slots:
    // Everything is noted while the window is open and compared after it has closed. A failing
    // QVERIFY returns from the function it stands in, so inside the callback it would skip
    // pressClose and leave the modal window open.
    void helpOpensModalOverTheMainMenuWithTheFileAsItStands()
    {
        ProgramFixture program(testing::PictureFolder::Contents::Empty);
        QVERIFY(program.reachMainMenu());
        // Leading blanks, a tab, a trailing blank, an empty line and a last line without an end:
        // each would show if the text were trimmed or normalised on its way into the box.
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
                seen.client = help->findChild<QWidget *>("clientArea")->size();
                // Measured against the whole screen, not the part left free by panels. The later
                // check allows one pixel each way, since the centre of a rectangle is rounded to
                // whole pixels.
                seen.centreOffset =
                    help->frameGeometry().center() - help->screen()->geometry().center();
                // The text box starts at (8, 8), so this pixel belongs to the bare form and gives
                // its background colour.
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
                // Ordinary keys and Delete must leave a read-only box alone. Both views of the
                // text are stored afterwards, so a change in either would be seen.
                QTest::keyClicks(box, "typed");
                QTest::keyClick(box, Qt::Key_Delete);
                seen.afterTyping = shownText(help) + "|" + box->toPlainText();
                // Tab has to leave the text box for the Close button, not be swallowed as text.
                QTest::keyClick(box, Qt::Key_Tab);
                seen.afterTab = nameOf(QApplication::focusWidget());
                // Comes last, because the widgets behind `help`, `box` and `button` are not to be
                // used once the window closes.
                pressClose(help);
            });
        QVERIFY(opened);
        QCOMPARE(seen.caption, QString(" VELQ   Help"));
        QVERIFY(seen.flags & Qt::FramelessWindowHint);
        // Qt::Tool consists of several bits, some shared with other window types such as
        // Qt::Dialog. A plain `&` test would accept those too, so the masked value is compared
        // with the whole constant.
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
        // The three texts are put in directly, without a conversion, to give the window a state
        // that any reset or recalculation caused by the help visit would disturb.
        window->findChild<QLineEdit *>("txtEnter")->setText("55");
        window->findChild<QComboBox *>("cmbChoose")->setEditText("Mile(s)/Hour");
        window->findChild<QLineEdit *>("txtOutput")->setText("88.51392");

        m_guard.stop();
        QStringList texts;
        // The file is replaced between the two openings, so a text kept from the first one would
        // appear twice in `texts`.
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
        // The main menu is hidden while a category window is open, and closing help must not bring
        // it back.
        QVERIFY(!ProgramFixture::frmIndex()->isVisible());
        QCOMPARE(window->findChild<QLineEdit *>("txtEnter")->text(), QString("55"));
        QCOMPARE(window->findChild<QComboBox *>("cmbChoose")->currentText(),
                 QString("Mile(s)/Hour"));
        QCOMPARE(window->findChild<QLineEdit *>("txtOutput")->text(), QString("88.51392"));
    }

    void helpOpensAndClosesWhateverTheFileIs_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("missing: created empty") << 0;
        QTest::newRow("a folder of that name") << 1;
        QTest::newRow("larger than the box shows") << 2;
    }
    void helpOpensAndClosesWhateverTheFileIs()
    {
        QFETCH(int, kind);
        ProgramFixture program(testing::PictureFolder::Contents::Empty);
        QVERIFY(program.reachMainMenu());
        const qint64 limit = 4 * 1024 * 1024;
        QByteArray large;
        if (kind == 1) {
            QVERIFY(QDir(QString::fromStdString(program.folder)).mkdir("ReadMe.txt"));
        } else if (kind == 2) {
            large = QByteArray("0123456789abcdef\r\n").repeated(limit / 18 + 1000);
            program.writeReadMe(large);
        }

        m_guard.stop();
        QString text;
        QVERIFY(withHelpWindow(
            [&] { ProgramFixture::frmIndex()->findChild<QAction *>("mnuHelp")->trigger(); },
            [&](QWidget *help) {
                text = shownText(help);
                pressClose(help);
            }));
        QVERIFY(!testing::topLevel("frmHelp"));
        QVERIFY(ProgramFixture::frmIndex()->isVisible());
        QVERIFY(program.alerts.events.empty());

        if (kind == 0) {
            QCOMPARE(text, QString());
            QVERIFY(QFileInfo::exists(program.readMe()));
            QCOMPARE(QFileInfo(program.readMe()).size(), 0);
        } else if (kind == 1) {
            QVERIFY(text.startsWith("The help file ReadMe.txt could not be read"));
            QVERIFY(!text.contains('\n'));
        } else {
            QVERIFY(text.startsWith(QString::fromLatin1(large.left(limit))));
            QVERIFY(text.endsWith("only its first 4194304 bytes are shown.]"));
        }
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
        // Each text is reached twice, by shortcut and by menu entry. A command that starts with
        // "Ctrl+" is typed; any other is taken as the object name of a QAction.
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
        // Key shortcuts work only in an active window, so a key sent earlier could be lost.
        QVERIFY(QTest::qWaitForWindowActive(index));
        // Only the last character counts: "Ctrl+P" becomes P with the Control modifier.
        if (command.startsWith("Ctrl+"))
            QTest::keyClick(index, command.back().toLatin1(), Qt::ControlModifier);
        else
            index->findChild<QAction *>(command)->trigger();

        // One command must raise exactly one box. The check also comes before front(), which
        // requires a list that is not empty.
        QCOMPARE(program.alerts.events.size(), std::size_t(1));
        const testing::AlertEvent &box = program.alerts.events.front();
        QCOMPARE(box.kind, testing::AlertEvent::Kind::Message);
        QCOMPARE(QString::fromStdString(box.title), title);
        QCOMPARE(box.icon, platform::MessageIcon::Information);
        QCOMPARE(QString::fromStdString(box.text), text);
    }
};

// The generated main function accepts slot names as arguments, which the unprivileged child
// depends on.
QTEST_MAIN(HelpAndAboutTest)
#include "helpandabouttest.moc"
