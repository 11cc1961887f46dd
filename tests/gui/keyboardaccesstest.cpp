// The toolkit layer for keyboard users and assistive technology: what a screen reader sees and
// presses, Return on a push button, Escape after an access key, which box shows its selection.
#include "guitestsupport.h"
#include "platform/controls.h"
#include "platform/menubar.h"
#include "platform/window.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

using namespace velq;
using namespace velq::platform;

namespace {
WindowOptions testWindow()
{
    return {.name = "frmTest", .caption = " VELQ   Test", .client = {4875, 2115}};
}

QWidget *child(const char *name)
{
    return testing::topLevel("frmTest")->findChild<QWidget *>(name);
}

QAccessibleInterface *accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// How many pixels of the box show the desktop's selection colour.
int selectedPixels(QWidget *box)
{
    const QImage image = box->grab().toImage();
    const QRgb highlight =
        QApplication::palette(box).color(QPalette::Active, QPalette::Highlight).rgb();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == highlight;
    return count;
}
} // namespace

class KeyboardAccessTest : public testing::GuiTest {
    Q_OBJECT

private slots:
    void pictureIsAPushButtonWhosePressIsALeftClick()
    {
        Window window(testWindow());
        Picture picture(window, "Image1", {1920, 885, 1125, 375});
        picture.setAccessibleText("Convert", "Converts the input");
        QStringList events;
        picture.onMouseDown([&] { events << "down"; });
        picture.onMouseUp([&] { events << "up"; });
        picture.onClick([&] { events << "click"; });
        window.show();

        QAccessibleInterface *button = accessible(child("Image1"));
        QCOMPARE(button->role(), QAccessible::Button);
        QCOMPARE(button->text(QAccessible::Name), QString("Convert"));
        QCOMPARE(button->text(QAccessible::Description), QString("Converts the input"));
        QVERIFY(!button->state().focusable);
        QCOMPARE(button->actionInterface()->actionNames(),
                 QStringList{QAccessibleActionInterface::pressAction()});

        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(events.join(' '), QString("down up click"));
        QCOMPARE(child("Image1")->focusPolicy(), Qt::NoFocus);
    }

    void pressReachesNoPictureBeneathAModalWindow()
    {
        Window window(testWindow());
        Picture picture(window, "Image1", {1920, 885, 1125, 375});
        int clicks = 0;
        picture.onClick([&] { ++clicks; });
        window.show();
        QWidget modal;
        modal.setWindowModality(Qt::ApplicationModal);
        modal.show();

        accessible(child("Image1"))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        QCoreApplication::processEvents();
        QCOMPARE(clicks, 0);

        modal.hide();
        accessible(child("Image1"))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(clicks, 1);
    }

    void boxesAreNamedAndWindowsAreFramesNamedByTheirCaptions()
    {
        Window window(testWindow());
        TextBox output(window, "txtOutput", {120, 1440, 2295, 315});
        ComboBox from(window, "cmbChoose", {2640, 360, 2055, 315});
        output.setText("(Output Comes Here)");
        output.setEnabled(false);
        output.setReadOnly(true);
        output.setAccessibleText("Output", "The converted number");
        from.setText("(Choose One)");
        from.setAccessibleText("Convert from", "The unit of the input");
        window.show();

        QAccessibleInterface *frame = accessible(testing::topLevel("frmTest"));
        QCOMPARE(frame->role(), QAccessible::Window);
        QCOMPARE(frame->text(QAccessible::Name), QString(" VELQ   Test"));

        QAccessibleInterface *outputBox = accessible(child("txtOutput"));
        QCOMPARE(outputBox->text(QAccessible::Name), QString("Output"));
        QVERIFY(outputBox->state().readOnly);
        QCOMPARE(outputBox->textInterface()->text(0, outputBox->textInterface()->characterCount()),
                 QString("(Output Comes Here)"));

        QAccessibleInterface *unitList = accessible(child("cmbChoose"));
        QCOMPARE(unitList->role(), QAccessible::ComboBox);
        QCOMPARE(unitList->text(QAccessible::Name), QString("Convert from"));
        QCOMPARE(unitList->text(QAccessible::Value), QString("(Choose One)"));
        QCOMPARE(unitList->text(QAccessible::Description), QString("The unit of the input"));
    }

    void returnKeypadEnterAndSpacePressTheFocusedButton_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Return") << Qt::Key_Return << Qt::KeyboardModifiers();
        QTest::newRow("keypad Enter") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier);
        QTest::newRow("Space") << Qt::Key_Space << Qt::KeyboardModifiers();
    }
    void returnKeypadEnterAndSpacePressTheFocusedButton()
    {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        Window window(testWindow());
        TextBox box(window, "txtEnter", {120, 360, 2295, 315});
        Button close(window, "cmdOK", {2520, 1440, 735, 255}, "&Close");
        int clicks = 0;
        close.onClick([&] { ++clicks; });
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(testing::topLevel("frmTest")));

        close.setFocus();
        QTest::keyClick(child("cmdOK"), key, modifiers);
        QCOMPARE(clicks, 1);
        // Return in a text box is the box's own key: it presses no button.
        box.setFocus();
        QTest::keyClick(child("txtEnter"), Qt::Key_Return);
        QCOMPARE(clicks, 1);
    }

    void escapeAfterAnAccessKeyLeavesTheMenuBar()
    {
        Window window(testWindow());
        TextBox box(window, "txtEnter", {120, 360, 2295, 315});
        MenuBar bar(window);
        Menu actions = bar.addMenu("mnuActions", "&Actions");
        actions.addItem("mnuClear", "&Clear Boxes");
        window.show();
        QWidget *top = testing::topLevel("frmTest");
        QVERIFY(QTest::qWaitForWindowActive(top));
        box.setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), child("txtEnter"));

        QTest::keyClick(top, Qt::Key_A, Qt::AltModifier);
        auto *menu = top->findChild<QMenu *>("mnuActions");
        QTRY_VERIFY(menu->isVisible());
        // The next keys come with the Escape, before anything else has run, as from a quick
        // typist: to the focus, or, as on X, to the menu just closed. They reach the box.
        QTest::keyClick(menu, Qt::Key_Escape);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_2);
        QTest::keyClick(menu, Qt::Key_5);
        QTRY_VERIFY(!menu->isVisible());
        QCOMPARE(box.text(), "25");
        // Offscreen, the closed menu stays the active window; a menu bar still in its keyboard
        // mode would be the window's focus once the window is active again.
        top->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(top));
        QTRY_COMPARE(QApplication::focusWidget(), child("txtEnter"));
    }

    // The box keeps its selection when the focus leaves, but only the focused box shows one.
    void onlyTheFocusedBoxShowsItsSelection()
    {
        Window window(testWindow());
        TextBox first(window, "txtEnter", {120, 360, 2295, 315});
        TextBox second(window, "txtOther", {120, 1440, 2295, 315});
        first.setText("(Input Units Here)");
        second.setText("(Output Comes Here)");
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(testing::topLevel("frmTest")));
        first.setFocus();
        first.selectAll();
        QVERIFY(selectedPixels(child("txtEnter")) > 100);

        QTest::keyClick(child("txtEnter"), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), child("txtOther"));
        QCOMPARE(selectedPixels(child("txtEnter")), 0);
        QCOMPARE(first.selectionLength(), 18);

        QTest::keyClick(child("txtOther"), Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_COMPARE(QApplication::focusWidget(), child("txtEnter"));
        QVERIFY(selectedPixels(child("txtEnter")) > 100);
        QCOMPARE(first.selectionLength(), 18);
    }
};

QTEST_MAIN(KeyboardAccessTest)
#include "keyboardaccesstest.moc"
