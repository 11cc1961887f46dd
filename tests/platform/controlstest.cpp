// The platform's controls on a bare window: a picture's mouse events, files and border, a text
// box's length, key handler, caret and colours, a label kept clear of its neighbour, a combo box's
// items.
#include "platform/controls.h"
#include "guitestsupport.h"
#include "platform/programfolder.h"
#include "platform/window.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

using namespace velq;
using namespace velq::platform;
using velq::testing::PictureFolder;
using velq::testing::testWindow;
using velq::testing::testWindowChild;

namespace {
std::string_view shippedFile(assets::Picture picture)
{
    return assets::shippedPicture(picture).file;
}
} // namespace

class ControlsTest : public testing::GuiTest {
    Q_OBJECT

private slots:
    void pictureDeliversMouseDownThenMouseUpThenClick_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QString>("expected");
        QTest::newRow("left button clicks") << Qt::LeftButton << "down up click";
        QTest::newRow("right button only presses") << Qt::RightButton << "down up";
        QTest::newRow("middle button only presses") << Qt::MiddleButton << "down up";
    }
    void pictureDeliversMouseDownThenMouseUpThenClick()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(QString, expected);
        Window window(testWindow());
        Picture picture(window, "Image1", {1920, 885, 1125, 375});
        QStringList events;
        picture.onMouseDown([&] { events << "down"; });
        picture.onMouseUp([&] { events << "up"; });
        picture.onClick([&] { events << "click"; });
        window.show();
        QWidget *widget = testWindowChild("Image1");

        QTest::mousePress(widget, button);
        QCOMPARE(events.join(' '), QString("down"));
        QTest::mouseRelease(widget, button);
        QCOMPARE(events.join(' '), expected);
    }

    void pictureReleasedOutsideIsNoClick()
    {
        Window window(testWindow());
        Picture picture(window, "Image1", {1920, 885, 1125, 375});
        int clicks = 0;
        picture.onClick([&] { ++clicks; });
        window.show();
        QWidget *widget = testWindowChild("Image1");
        QTest::mousePress(widget, Qt::LeftButton);
        QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(-5, -5));
        QCOMPARE(clicks, 0);
    }

    void pictureLoadsBmpAndJpegAndTakesNoFocus()
    {
        const PictureFolder folder;
        Window window(testWindow());
        Picture convert(window, "Image1", {1920, 885, 1125, 375});
        Picture tile(window, "imgTile", {0, 0, 3450, 1050});
        QVERIFY(
            convert.load(ProgramFolder(folder.path()).file(shippedFile(assets::Picture::Convert))));
        QVERIFY(
            tile.load(ProgramFolder(folder.path()).file(shippedFile(assets::Picture::AreaTile))));
        window.show();
        QCOMPARE(testing::pixelAt(testWindowChild("Image1"), {10, 10}),
                 PictureFolder::convertColour);
        QCOMPARE(testWindowChild("Image1")->focusPolicy(), Qt::NoFocus);
    }

    void missingOrUnreadablePictureShowsFramedWordsAndKeepsItsClick_data()
    {
        QTest::addColumn<PictureFolder::Contents>("contents");
        QTest::newRow("missing") << PictureFolder::Contents::Empty;
        QTest::newRow("unreadable") << PictureFolder::Contents::Unreadable;
    }
    void missingOrUnreadablePictureShowsFramedWordsAndKeepsItsClick()
    {
        QFETCH(PictureFolder::Contents, contents);
        const PictureFolder folder(contents);
        Window window(testWindow());
        Picture picture(window, "Image1", {1920, 885, 1125, 375});
        picture.setPlaceholder("Convert");
        int clicks = 0;
        picture.onClick([&] { ++clicks; });
        QVERIFY(!picture.load(
            ProgramFolder(folder.path()).file(shippedFile(assets::Picture::Convert))));
        window.show();

        QWidget *widget = testWindowChild("Image1");
        QCOMPARE(widget->geometry(), QRect(128, 59, 75, 25));
        QVERIFY(widget->isVisible());
        const QRgb frame = testing::pixelAt(widget, {0, 12});
        const QRgb inside = testing::pixelAt(widget, {3, 3});
        QVERIFY(frame != inside);
        QTest::mouseClick(widget, Qt::LeftButton);
        QCOMPARE(clicks, 1);
    }

    void borderIsASingleLineDrawnOnDemand()
    {
        const PictureFolder folder;
        Window window(testWindow());
        Picture picture(window, "Image1", {1920, 885, 1125, 375});
        picture.load(ProgramFolder(folder.path()).file(shippedFile(assets::Picture::Convert)));
        window.show();
        QWidget *widget = testWindowChild("Image1");
        QCOMPARE(testing::pixelAt(widget, {0, 0}), PictureFolder::convertColour);
        picture.setBorder(true);
        QCOMPARE(testing::pixelAt(widget, {0, 0}), qRgb(0, 0, 0));
        QCOMPARE(testing::pixelAt(widget, {1, 1}), PictureFolder::convertColour);
        picture.setBorder(false);
        QCOMPARE(testing::pixelAt(widget, {0, 0}), PictureFolder::convertColour);
    }

    void textBoxCutsTextToItsMaximumLength()
    {
        Window window(testWindow());
        TextBox box(window, "txtEnter", {120, 360, 2295, 315});
        box.setMaxLength(20);
        box.setText("123456789012345678901234567890");
        QCOMPARE(box.text(), std::string("12345678901234567890"));
        window.show();
        QTest::keyClicks(testWindowChild("txtEnter"), "999");
        QCOMPARE(box.text(), std::string("12345678901234567890"));
    }

    void keyPressSeesEachCharacterBeforeItIsInserted_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("code");
        QTest::newRow("digit") << int(Qt::Key_5) << Qt::KeyboardModifiers() << int('5');
        QTest::newRow("letter") << int(Qt::Key_A) << Qt::KeyboardModifiers() << int('a');
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << Qt::KeyboardModifiers() << 8;
        QTest::newRow("enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << 13;
        QTest::newRow("escape") << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << 27;
        QTest::newRow("Ctrl+V") << int(Qt::Key_V) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                << 22;
        QTest::newRow("Ctrl+A") << int(Qt::Key_A) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                << 1;
    }
    void keyPressSeesEachCharacterBeforeItIsInserted()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, code);
        Window window(testWindow());
        TextBox box(window, "txtEnter", {120, 360, 2295, 315});
        box.setText("12");
        std::vector<int> seen;
        box.onKeyPress([&](int &keyAscii) {
            seen.push_back(keyAscii);
            keyAscii = 0;
        });
        window.show();
        QWidget *edit = testWindowChild("txtEnter");
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key(key), modifiers);
        QCOMPARE(seen, std::vector<int>{code});
        QCOMPARE(box.text(), std::string("12")); // dropped, even Backspace and Ctrl+V
    }

    void keyPressCanPassOrReplaceTheCharacter()
    {
        Window window(testWindow());
        TextBox box(window, "txtEnter", {120, 360, 2295, 315});
        box.setText("");
        box.onKeyPress([](int &keyAscii) {
            if (keyAscii == 'x')
                keyAscii = '7';
        });
        window.show();
        QWidget *edit = testWindowChild("txtEnter");
        edit->setFocus();
        QTest::keyClicks(edit, "1x2");
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(box.text(), std::string("17"));
    }

    void textBoxKeepsCaretAndSelectionWhenTheFocusComesBackByTab()
    {
        Window window(testWindow());
        TextBox box(window, "txtEnter", {120, 360, 2295, 315});
        ComboBox combo(window, "cmbChoose", {2640, 360, 2055, 315});
        int gotFocus = 0;
        box.onGotFocus([&] { ++gotFocus; });
        box.setText("(Input Units Here)");
        window.show();
        QWidget *edit = testWindowChild("txtEnter");
        QTRY_COMPARE(QApplication::focusWidget(), edit);
        const int firstFocus = gotFocus;
        QCOMPARE(firstFocus, 1);
        static_cast<QLineEdit *>(edit)->setCursorPosition(3);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), testWindowChild("cmbChoose"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), edit);
        QCOMPARE(gotFocus, 2);
        // Nothing selected, the caret where it was left.
        QCOMPARE(static_cast<QLineEdit *>(edit)->selectionLength(), 0);
        QCOMPARE(static_cast<QLineEdit *>(edit)->cursorPosition(), 3);
    }

    void disabledTextBoxKeepsItsColours()
    {
        Window window(testWindow());
        TextBox box(window, "txtOutput", {120, 1440, 2295, 315});
        box.setEnabled(false);
        box.setColours(colours::white, colours::navy);
        window.show();
        QWidget *edit = testWindowChild("txtOutput");
        QCOMPARE(edit->palette().color(QPalette::Disabled, QPalette::Base), QColor(Qt::white));
        QCOMPARE(edit->palette().color(QPalette::Disabled, QPalette::Text), QColor(0, 0, 128));
        QCOMPARE(edit->focusPolicy() != Qt::NoFocus, true); // disabled, so never reached anyway
        QVERIFY(!edit->isEnabled());
    }

    // A word moves right to start where the word to its left on its line ends; a word on another
    // line, left of that word or already clear of it stays where it was placed.
    void aWordKeepsClearOfTheWordToItsLeft()
    {
        Window window(testWindow());
        Label left(window, "lLeft", {600, 120, 0, 0}, "Centimeters");
        Label overlapping(window, "lOverlapping", {900, 120, 0, 0}, "Unit");
        Label clear(window, "lClear", {3990, 120, 0, 0}, "Unit");
        Label below(window, "lBelow", {900, 1200, 0, 0}, "Unit");
        Label before(window, "lBefore", {0, 120, 0, 0}, "1");
        for (Label *word : {&left, &overlapping, &clear, &below, &before}) {
            word->fitToCaption();
            if (word != &left)
                word->keepClearOf(left);
        }
        const QRect leftPlace = testWindowChild("lLeft")->geometry();
        QVERIFY(leftPlace.right() >= 60); // the caption reaches past where the next word starts
        QCOMPARE(testWindowChild("lOverlapping")->pos(), QPoint(leftPlace.right() + 1, 8));
        QCOMPARE(testWindowChild("lClear")->pos(), QPoint(266, 8));
        QCOMPARE(testWindowChild("lBelow")->pos(), QPoint(60, 80));
        QCOMPARE(testWindowChild("lBefore")->pos(), QPoint(0, 8));
    }

    void comboBoxAddsItemsWithoutChoosingOne()
    {
        Window window(testWindow());
        ComboBox combo(window, "cmbChoose", {2640, 360, 2055, 315});
        combo.setText("(Choose One)");
        combo.addItem("Inch(es)");
        combo.addItem("Foot/Feet");
        QCOMPARE(combo.text(), std::string("(Choose One)"));
        auto *widget = static_cast<QComboBox *>(testWindowChild("cmbChoose"));
        QCOMPARE(widget->currentIndex(), -1);
        QCOMPARE(widget->count(), 2);

        window.show();
        widget->setFocus();
        widget->lineEdit()->selectAll();
        QTest::keyClicks(widget, "Inch");
        QTest::keyClick(widget, Qt::Key_Return);
        QCOMPARE(combo.text(), std::string("Inch")); // typed text is neither completed nor listed
        QCOMPARE(widget->count(), 2);
    }
};

QTEST_MAIN(ControlsTest)
#include "controlstest.moc"
