// Paste, Copy and Clear of the category windows: their complaints, what they leave in the boxes,
// on the clipboard and where the focus is, their access keys, and clipboards of every kind.
#include "categorywindowfixture.h"
#include "platform/clipboard.h"

#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <signal.h>
#include <sys/prctl.h>

using namespace velq;
using engine::Category;
using testing::CategoryWindowFixture;
using testing::choose;
using testing::press;

Q_DECLARE_METATYPE(engine::Category)

namespace {
const QString initialInput = "[(Input Units Here)]";
const QString initialOutput = "(Output Comes Here)";

QImage picture()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
}

// How a text reaches the clipboard: as Qt sets a text, through the platform's clipboard, or as
// a program that writes raw bytes.
enum class Source { Text, Platform, OtherProgram };

void fillClipboard(const QByteArray &bytes, Source source)
{
    if (source == Source::Text) {
        QApplication::clipboard()->setText(QString::fromUtf8(bytes));
    } else if (source == Source::Platform) {
        platform::clipboard::setText(std::string_view(bytes.constData(), bytes.size()));
    } else {
        auto *data = new QMimeData;
        data->setData("text/plain;charset=utf-8", bytes);
        QApplication::clipboard()->setMimeData(data);
    }
}

// "" empties the clipboard, "(image)" puts a picture alone, "(image) text" a picture with a text.
void fillClipboard(const QString &contents)
{
    QClipboard *clipboard = QApplication::clipboard();
    if (contents.isEmpty()) {
        clipboard->clear();
        return;
    }
    if (!contents.startsWith("(image)")) {
        clipboard->setText(contents);
        return;
    }
    auto *data = new QMimeData;
    data->setImageData(picture());
    if (contents.size() > 8)
        data->setText(contents.mid(8));
    clipboard->setMimeData(data);
}

QString clipboardContents()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    if (!data)
        return {};
    return data->text() + (data->hasImage() ? " +image" : "");
}

// A command by its menu item, the convert picture, or a key.
void step(CategoryWindowFixture &w, const QString &what)
{
    if (what == "Paste" || what == "Copy" || what == "Clear")
        w.action(qPrintable("mnu" + what))->trigger();
    else if (what == "Convert")
        QTest::mouseClick(testing::convertPicture(w.top), Qt::LeftButton);
    else
        press(what);
}

QString boxes(const CategoryWindowFixture &w)
{
    const QWidget *focus = QApplication::focusWidget();
    return "in " + CategoryWindowFixture::state(w.inputBox()) + " | out " + w.outputBox()->text() +
           " | clip " + clipboardContents() + " | focus " + testing::partOf(focus);
}

QStringList stepAndLog(CategoryWindowFixture &w, const QStringList &steps)
{
    QStringList log;
    for (const QString &what : steps) {
        step(w, what);
        const QStringList alerts = w.takeAlerts();
        log << what + (alerts.isEmpty() ? QString() : ": " + alerts.join(", ")) + " => " + boxes(w);
    }
    return log;
}

// xclip, where a real X server gives it a clipboard to share with the test; empty elsewhere.
QString xclipOnX()
{
    if (QGuiApplication::platformName() != "xcb")
        return {};
    return QStandardPaths::findExecutable("xclip");
}

} // namespace

Q_DECLARE_METATYPE(Source)

class ClipboardCommandsTest : public testing::GuiTest {
    Q_OBJECT

private slots:
    void commandsActOrComplain_data()
    {
        QTest::addColumn<Category>("category");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("log");

        const QString fresh = "in " + initialInput + " | out " + initialOutput;
        QTest::newRow("fresh window: Copy takes the initial output, Clear empties both, "
                      "then both complain")
            << Category::Mass << "(image) 42" << QStringList{"Copy", "Clear", "Copy", "Clear"}
            << QStringList{
                   "Copy => " + fresh + " | clip (Output Comes Here) | focus input box",
                   "Clear => in | | out  | clip (Output Comes Here) | focus input box",
                   "Copy: Nothing to Copy! @| => in | | out  | clip (Output Comes Here) | focus "
                   "input box",
                   "Clear: There's nothing to Clear! @| => in | | out  | clip (Output Comes "
                   "Here) | focus input box"};
        QTest::newRow("Paste replaces the selected text, leaving output and focus")
            << Category::Temperature << "-40" << QStringList{"Tab", "Paste"}
            << QStringList{"Tab => in (Input Units Here) | out " + initialOutput +
                               " | clip -40 | focus from list",
                           "Paste => in -40 | out " + initialOutput +
                               " | clip -40 | focus from list"};
        QTest::newRow("Paste replaces the whole text when nothing is selected")
            << Category::Velocity << "7" << QStringList{"1", "2", "Left", "Paste"}
            << QStringList{"1 => in 1| | out " + initialOutput + " | clip 7 | focus input box",
                           "2 => in 12| | out " + initialOutput + " | clip 7 | focus input box",
                           "Left => in 1|2 | out " + initialOutput + " | clip 7 | focus input box",
                           "Paste => in 7| | out " + initialOutput + " | clip 7 | focus input box"};
        QTest::newRow("empty clipboard complains and changes nothing")
            << Category::Volume << "" << QStringList{"Paste"}
            << QStringList{"Paste: Clipboard is Empty! @" + initialInput + " => " + fresh +
                           " | clip  | focus input box"};
        QTest::newRow("picture without text counts as empty")
            << Category::Area << "(image)" << QStringList{"Paste"}
            << QStringList{"Paste: Clipboard is Empty! @" + initialInput + " => " + fresh +
                           " | clip  +image | focus input box"};
        QTest::newRow("picture with text pastes the text")
            << Category::Area << "(image) 3" << QStringList{"Paste"}
            << QStringList{"Paste => in 3| | out " + initialOutput +
                           " | clip 3 +image | focus input box"};
        QTest::newRow("30 characters keep their first 20")
            << Category::Distance << "abcdefghij1234567890ABCDEFGHIJ" << QStringList{"Paste"}
            << QStringList{"Paste => in abcdefghij1234567890| | out " + initialOutput +
                           " | clip abcdefghij1234567890ABCDEFGHIJ | focus input box"};
        // A number copied from a web page or a PDF may hold characters that show as nothing; the
        // box holds what it shows, so that the number converts as it reads.
        const QString hidden = QString::fromUtf8("5\u200b0\u00ad1\u2060\u200e2\u202e3\ufeff");
        QTest::newRow("characters that show as nothing are left out")
            << Category::Velocity << hidden << QStringList{"Paste"}
            << QStringList{"Paste => in 50123| | out " + initialOutput + " | clip " + hidden +
                           " | focus input box"};
        const QString hiddenOnly = QString::fromUtf8("\u200b\ufeff\U000e0041");
        QTest::newRow("nothing but characters that show as nothing counts as empty")
            << Category::Velocity << hiddenOnly << QStringList{"Paste"}
            << QStringList{"Paste: Clipboard is Empty! @" + initialInput + " => " + fresh +
                           " | clip " + hiddenOnly + " | focus input box"};
        const QString spread = QString("1234567890").split("").join(QChar(0x200b)).repeated(3);
        QTest::newRow("the 20 characters kept are 20 that show")
            << Category::Distance << spread << QStringList{"Paste"}
            << QStringList{"Paste => in 12345678901234567890| | out " + initialOutput + " | clip " +
                           spread + " | focus input box"};
        QTest::newRow("pasted text passes by the filter, blanks and a second point included")
            << Category::Area << " 1.2.3/x-" << QStringList{"Paste"}
            << QStringList{"Paste => in  1.2.3/x-| | out " + initialOutput +
                           " | clip  1.2.3/x- | focus input box"};
        QTest::newRow("Clear with only one box holding text, then the focus comes back")
            << Category::Velocity << "42" << QStringList{"Backspace", "Tab", "Clear", "5", "Clear"}
            << QStringList{"Backspace => in | | out " + initialOutput +
                               " | clip 42 | focus input box",
                           "Tab => in  | out " + initialOutput + " | clip 42 | focus from list",
                           "Clear => in | | out  | clip 42 | focus input box",
                           "5 => in 5| | out  | clip 42 | focus input box",
                           "Clear => in | | out  | clip 42 | focus input box"};
    }
    void commandsActOrComplain()
    {
        QFETCH(Category, category);
        QFETCH(QString, clipboard);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, log);
        CategoryWindowFixture w(category);
        QVERIFY(w.ready);
        fillClipboard(clipboard);
        QCOMPARE(stepAndLog(w, steps), log);
        QCOMPARE(w.fromList()->currentText(), QString("(Choose One)"));
        QCOMPARE(w.toList()->currentText(), QString("(Choose One)"));
    }

    // Pasted text is judged by the parse alone; Copy then puts the result on the clipboard and
    // drops the picture that was there.
    void pastedTextConvertsAsTheParseJudgesItAndCopyTakesTheResult_data()
    {
        QTest::addColumn<Category>("category");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QStringList>("alerts");
        QTest::newRow("-40 through a formula routine") << Category::Temperature << "Celsius"
                                                       << "Fahrenheight"
                                                       << "-40"
                                                       << "-40" << QStringList();
        QTest::newRow("-40 through a factor rule") << Category::Area << "Square Yard(s)"
                                                   << "Square Feet"
                                                   << "-40"
                                                   << "-360" << QStringList();
        QTest::newRow("1.2.3 through a factor rule reads 1.2") << Category::Area << "Square Yard(s)"
                                                               << "Square Feet"
                                                               << "1.2.3"
                                                               << "10.8" << QStringList();
        QTest::newRow("1.2.3 through a formula routine is refused")
            << Category::Area << "Square Feet"
            << "Square Yard(s)"
            << "1.2.3"
            << "" << QStringList{"Letters are not allowed in the Input Box @1.2.3| (critical)"};
        QTest::newRow("abc through a factor rule gives 0") << Category::Velocity << "Mile(s)/Hour"
                                                           << "Kilometer(s)/Hour"
                                                           << "abc"
                                                           << "0" << QStringList();
    }
    void pastedTextConvertsAsTheParseJudgesItAndCopyTakesTheResult()
    {
        QFETCH(Category, category);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, pasted);
        QFETCH(QString, output);
        QFETCH(QStringList, alerts);
        CategoryWindowFixture w(category);
        QVERIFY(w.ready);
        choose(w.fromList(), from);
        choose(w.toList(), to);
        fillClipboard("(image) " + pasted);

        step(w, "Paste");
        QCOMPARE(w.inputBox()->text(), pasted);
        QCOMPARE(w.takeAlerts(), QStringList());
        step(w, "Convert");
        QCOMPARE(w.outputBox()->text(), output);
        QCOMPARE(w.takeAlerts(), alerts);

        step(w, "Copy");
        if (output.isEmpty()) {
            QCOMPARE(w.takeAlerts(), QStringList("Nothing to Copy! @1.2.3|"));
            QCOMPARE(clipboardContents(), pasted + " +image");
        } else {
            QCOMPARE(w.takeAlerts(), QStringList());
            QCOMPARE(clipboardContents(), output);
            QCOMPARE(QApplication::clipboard()->mimeData()->formats(), QStringList("text/plain"));
        }
    }

    void accessKeysReachTheThreeCommands_data()
    {
        QTest::addColumn<Category>("category");
        for (Category category : engine::allCategories)
            QTest::newRow(windows::categoryWindowKind(category).name.data()) << category;
    }
    void accessKeysReachTheThreeCommands()
    {
        QFETCH(Category, category);
        CategoryWindowFixture w(category);
        QVERIFY(w.ready);
        fillClipboard("12");
        const QString clipboardKey = category == Category::Mass ? "B" : "O";

        for (const char *key : {"Alt+A", "?", "P"})
            press(*key == '?' ? clipboardKey : QString::fromLatin1(key));
        QTRY_COMPARE(w.inputBox()->text(), QString("12"));
        for (const char *key : {"Alt+A", "?", "Y"})
            press(*key == '?' ? clipboardKey : QString::fromLatin1(key));
        QTRY_COMPARE(QApplication::clipboard()->text(), initialOutput);
        for (const char *key : {"Alt+A", "C"})
            press(QString::fromLatin1(key));
        QTRY_COMPARE(w.outputBox()->text(), QString());
        QCOMPARE(w.inputBox()->text(), QString());
        QCOMPARE(w.takeAlerts(), QStringList());
    }

    // Users paste anything, and other programs fill the clipboard with anything: what the
    // platform hands the window is well-formed text, the box keeps at most 20 characters of it,
    // unchanged, the conversion judges it, and the window goes on working.
    void awkwardClipboardTextsGoInCutAndTheWindowGoesOn_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Source>("source");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("number"); // whether the strict parse takes what was kept
        const auto text = [](const char *name, const QString &pasted, const QString &kept,
                             bool number) {
            QTest::newRow(name) << pasted.toUtf8() << Source::Text << kept << number;
        };
        text("1 MiB of digits", QString(1 << 20, '9'), QString(20, '9'), true);
        text("1 MiB of letters after a digit", "1" + QString((1 << 20) - 1, 'x'),
             "1" + QString(19, 'x'), false);
        text("NUL characters", QString("12") + QChar(0) + QChar(0) + "34",
             QString("12") + QChar(0) + QChar(0) + "34", false);
        text("a character outside the basic plane at the limit",
             QString(19, '1') + QString::fromUtf8("\U0001F600"), QString(19, '1'), true);
        text("line breaks and a tab, unchanged as pasted", "1\n2\r\n3\t4", "1\n2\r\n3\t4", false);
        QByteArray mixed("1\n2\r\n3\0004", 8);
        mixed += QByteArray((1 << 20) - mixed.size(), '5');
        QTest::newRow("1 MiB with line breaks and NUL bytes through the platform")
            << mixed << Source::Platform << QString::fromLatin1(mixed.first(20)) << false;
        QTest::newRow("invalid UTF-8 through the platform")
            << QByteArray("12\xff\xfe.5\xc3") << Source::Platform
            << QString("12") + QChar(0xFFFD) + QChar(0xFFFD) + ".5" + QChar(0xFFFD) << false;
        const QByteArray invalid("\xc0\xaf"
                                 "7\xed\xa0\x80"
                                 "8");
        QTest::newRow("invalid UTF-8 from another program")
            << invalid << Source::OtherProgram << QString::fromUtf8(invalid) << false;
    }
    void awkwardClipboardTextsGoInCutAndTheWindowGoesOn()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(Source, source);
        QFETCH(QString, kept);
        QFETCH(bool, number);
        CategoryWindowFixture w(Category::Temperature);
        QVERIFY(w.ready);
        fillClipboard(bytes, source);
        // What the platform hands the windows is always well-formed UTF-8.
        const std::string read = platform::clipboard::text();
        QCOMPARE(QString::fromStdString(read).toStdString(), read);
        QVERIFY(!read.empty());

        step(w, "Paste");
        QCOMPARE(w.takeAlerts(), QStringList());
        QCOMPARE(w.inputBox()->text(), kept);
        // The first 20 characters, or 19 where the 20th would be half a character.
        QVERIFY(QString::fromStdString(read).startsWith(kept));
        QVERIFY(kept.size() == 20 || kept.size() == QString::fromStdString(read).size() ||
                (kept.size() == 19 && QString::fromStdString(read).at(19).isHighSurrogate()));

        step(w, "Convert");
        QCOMPARE(w.takeAlerts(), QStringList("You must choose both Units from the Choices @" +
                                             CategoryWindowFixture::state(w.inputBox())));
        w.fromList()->setCurrentIndex(1); // Celsius to Fahrenheight: the strict parse
        w.toList()->setCurrentIndex(0);
        step(w, "Convert");
        QCOMPARE(w.takeAlerts(),
                 number ? QStringList()
                        : QStringList("Letters are not allowed in the Input Box @" +
                                      CategoryWindowFixture::state(w.inputBox()) + " (critical)"));
        w.inputBox()->setFocus();
        w.inputBox()->end(false);
        press("Backspace");
        QCOMPARE(w.inputBox()->text(), kept.chopped(1));
        step(w, "Clear");
        QCOMPARE(w.inputBox()->text(), QString());
        press("9");
        step(w, "Convert");
        QCOMPARE(w.outputBox()->text(), QString("48.2"));
        QCOMPARE(w.takeAlerts(), QStringList());
    }

    // Only a real X server has a clipboard that other programs fill.
    void clipboardFilledByAnotherProgram_data()
    {
        QTest::addColumn<QString>("mimeType");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("kept"); // empty: "Clipboard is Empty!"
        QByteArray png;
        {
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            picture().save(&buffer, "PNG");
        }
        QTest::newRow("picture alone") << "image/png" << png << QString();
        // Past 1 MiB less a byte xclip hands the text over in pieces (INCR), and the pieces of
        // two-byte characters split one.
        QTest::newRow("1 MiB of text, in pieces")
            << "UTF8_STRING" << QByteArray(1 << 20, '4') << QString(20, '4');
        QTest::newRow("1 MiB of two-byte characters, in pieces")
            << "UTF8_STRING" << QString((1 << 19) + 1, QChar(0xe9)).toUtf8()
            << QString(20, QChar(0xe9));
        const QString utf8 =
            QString::fromUtf8("\u221240 \u00b0C \u2248 \u00bd \u00b5m \u20ac \U0001F600");
        QTest::newRow("UTF-8 text") << "UTF8_STRING" << utf8.toUtf8() << utf8;
        QTest::newRow("UTF-8 text as a MIME type")
            << "text/plain;charset=utf-8" << utf8.toUtf8() << utf8;
        QTest::newRow("Latin-1 text") << "STRING"
                                      << QByteArray("\xb0"
                                                    "12\xb5")
                                      << QString::fromUtf8("\u00b012\u00b5");
    }
    void clipboardFilledByAnotherProgram()
    {
        QFETCH(QString, mimeType);
        QFETCH(QByteArray, content);
        QFETCH(QString, kept);
        const QString xclip = xclipOnX();
        if (xclip.isEmpty())
            QSKIP("needs xclip and a real X server");
        CategoryWindowFixture w(Category::Distance);
        QVERIFY(w.ready);
        QApplication::clipboard()->setText("ours");
        QTemporaryFile file;
        QVERIFY(file.open());
        file.write(content);
        file.close();
        // xclip keeps serving the clipboard in the background until another owner takes it.
        QVERIFY(QProcess::execute(xclip, {"-selection", "clipboard", "-t", mimeType, "-i",
                                          file.fileName()}) == 0);
        const auto arrived = [&kept] {
            const QMimeData *data = QApplication::clipboard()->mimeData();
            return data && (kept.isEmpty() ? data->hasImage() : data->text().startsWith(kept));
        };
        QTRY_VERIFY_WITH_TIMEOUT(arrived(), 10000);

        // Beyond the 20 characters a paste keeps: the whole text comes over, its last piece
        // included, decoded as its format says.
        const QString whole = kept.isEmpty()         ? QString()
                              : mimeType == "STRING" ? QString::fromLatin1(content)
                                                     : QString::fromUtf8(content);
        const QString read = QString::fromStdString(platform::clipboard::text());
        QCOMPARE(read.size(), whole.size());
        QVERIFY(read == whole);

        step(w, "Paste");
        if (kept.isEmpty()) {
            QCOMPARE(w.takeAlerts(), QStringList("Clipboard is Empty! @" + initialInput));
            QCOMPARE(w.inputBox()->text(), QString("(Input Units Here)"));
        } else {
            QCOMPARE(w.takeAlerts(), QStringList());
            QCOMPARE(w.inputBox()->text(), kept);
        }
        QApplication::clipboard()->setText("ours"); // ends the xclip in the background
    }

    // An older X program cannot list its formats and turns down the question (TARGETS): a paste
    // still asks it for the two text formats such programs know, UTF-8 first, then Latin-1.
    void pasteFromAnOwnerThatCannotListItsFormats_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        QTest::newRow("UTF-8 text")
            << "UTF8_STRING" << QString::fromUtf8("\u221240 \u00b0C \u20ac");
        QTest::newRow("Latin-1 text alone") << "STRING" << QString::fromUtf8("\u00b012\u00b5");
    }
    void pasteFromAnOwnerThatCannotListItsFormats()
    {
        QFETCH(QString, format);
        QFETCH(QString, text);
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs a real X server");
        CategoryWindowFixture w(Category::Distance);
        QVERIFY(w.ready);
        QApplication::clipboard()->setText("ours");
        QProcess owner;
        owner.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        owner.start(VELQ_REFUSING_CLIPBOARD_OWNER, {format, text});
        QVERIFY(owner.waitForReadyRead(10000));
        QCOMPARE(owner.readLine(), QByteArray("owner\n"));
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::clipboard()->ownsClipboard(), 10000);

        step(w, "Paste");
        QCOMPARE(w.inputBox()->text(), text);
        QCOMPARE(w.takeAlerts(), QStringList());
        QApplication::clipboard()->setText("ours"); // the owner ends when it loses the clipboard
        QVERIFY(owner.waitForFinished(10000));
    }

    // A program that holds the clipboard and has hung (xclip, stopped) costs one short wait:
    // the paste complains as for an empty clipboard, leaves the box as it was, and the window
    // goes on. Qt's own reading froze the window for 15 s, past the watch's deadline.
    void pasteFromAHungProgramGivesUpAndTheWindowGoesOn()
    {
        const QString xclip = xclipOnX();
        if (xclip.isEmpty())
            QSKIP("needs xclip and a real X server");
        CategoryWindowFixture w(Category::Distance);
        QVERIFY(w.ready);
        QApplication::clipboard()->setText("ours");
        QProcess owner;
        // Gone with the test, even one that fails while the owner is stopped.
        owner.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        owner.start(xclip, {"-quiet", "-selection", "clipboard", "-i"});
        QVERIFY(owner.waitForStarted());
        owner.write("12");
        owner.closeWriteChannel();
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::clipboard()->ownsClipboard(), 10000);
        QCOMPARE(::kill(static_cast<pid_t>(owner.processId()), SIGSTOP), 0);

        for (int paste = 0; paste < 2; ++paste) {
            const testing::HangWatch watch("Paste from a hung clipboard owner",
                                           std::chrono::seconds(10));
            step(w, "Paste");
        }
        QCOMPARE(w.takeAlerts(), QStringList({"Clipboard is Empty! @" + initialInput,
                                              "Clipboard is Empty! @" + initialInput}));
        QCOMPARE(w.inputBox()->text(), QString("(Input Units Here)"));

        // The window's own copy is read in the process, whoever else waits for an answer.
        QCOMPARE(stepAndLog(w, {"Copy", "Paste", "Backspace", "7"}),
                 QStringList({"Copy => in " + initialInput + " | out " + initialOutput +
                                  " | clip " + initialOutput + " | focus input box",
                              "Paste => in " + initialOutput + "| | out " + initialOutput +
                                  " | clip " + initialOutput + " | focus input box",
                              "Backspace => in (Output Comes Here| | out " + initialOutput +
                                  " | clip " + initialOutput + " | focus input box",
                              "7 => in (Output Comes Here7| | out " + initialOutput + " | clip " +
                                  initialOutput + " | focus input box"}));
        owner.kill();
        QVERIFY(owner.waitForFinished());
    }
};

QTEST_MAIN(ClipboardCommandsTest)
#include "clipboardcommandstest.moc"
