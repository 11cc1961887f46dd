// The toolkit layer for keyboard users and assistive technology: what a screen reader sees and
// presses, Return on a push button, Escape after an access key, which box shows its selection.
#include "guitestsupport.h"
#include "platform/controls.h"
#include "platform/menubar.h"
#include "platform/multilinetextbox.h"
#include "platform/window.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QtTest>

#include <utility>

using namespace velq;
using namespace velq::platform;
using velq::testing::testWindow;
using velq::testing::testWindowChild;

namespace {
QAccessibleInterface *accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// What the box shows, single-line or multi-line.
QString shownText(QWidget *box)
{
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        return edit->text();
    return static_cast<QPlainTextEdit *>(box)->toPlainText();
}

// An edit as an assistive tool makes it through AT-SPI: by the box's editable text where it offers
// one, otherwise by setting its whole value, which is what Qt's bridge falls back to.
void editAsAnAssistiveTool(QAccessibleInterface *box, const QString &edit)
{
    QAccessibleEditableTextInterface *editable = box->editableTextInterface();
    QString value = box->textInterface()->text(0, box->textInterface()->characterCount());
    if (edit == "insert") {
        editable ? editable->insertText(1, "12") : void(value.insert(1, "12"));
    } else if (edit == "delete") {
        editable ? editable->deleteText(0, 3) : void(value.remove(0, 3));
    } else if (edit == "replace") {
        editable ? editable->replaceText(0, value.size(), "12") : void(value = "12");
    } else if (edit == "set value") {
        value = "12";
        box->setText(QAccessible::Value, value);
        return;
    }
    if (!editable)
        box->setText(QAccessible::Value, value);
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

        QAccessibleInterface *button = accessible(testWindowChild("Image1"));
        QCOMPARE(button->role(), QAccessible::Button);
        QCOMPARE(button->text(QAccessible::Name), QString("Convert"));
        QCOMPARE(button->text(QAccessible::Description), QString("Converts the input"));
        QVERIFY(!button->state().focusable);
        QCOMPARE(button->actionInterface()->actionNames(),
                 QStringList{QAccessibleActionInterface::pressAction()});

        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(events.join(' '), QString("down up click"));
        QCOMPARE(testWindowChild("Image1")->focusPolicy(), Qt::NoFocus);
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

        accessible(testWindowChild("Image1"))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        QCoreApplication::processEvents();
        QCOMPARE(clicks, 0);

        modal.hide();
        accessible(testWindowChild("Image1"))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(clicks, 1);
    }

    void assistiveToolsReachNothingBeneathAModalWindow_data()
    {
        QTest::addColumn<QString>("action");
        for (const char *action :
             {"unit box ShowMenu", "unit box Press", "unit box edit", "input box edit",
              "input box value", "input box SetFocus", "menu command Press"})
            QTest::newRow(action) << QString::fromLatin1(action);
    }

    // As with the pictures: while a message box or the help window is open, an action or an
    // edit from an assistive tool does nothing to the window beneath it, and a list entry cannot
    // choose a unit there. Once the box is gone, the same action does what it is for.
    void assistiveToolsReachNothingBeneathAModalWindow()
    {
        QFETCH(QString, action);
        Window window(testWindow());
        TextBox input(window, "txtEnter", {120, 360, 2295, 315});
        ComboBox from(window, "cmbChoose", {2640, 360, 2055, 315});
        MenuBar bar(window);
        int commands = 0;
        bar.addItem("mnuMainMenu", "&Main Menu").onClick([&] { ++commands; });
        input.setText("55");
        from.setText("(Choose One)");
        for (const char *unit : {"Feet", "Yard(s)", "Mile(s)"})
            from.addItem(unit);
        window.show();
        QWidget *top = testing::topLevel("frmTest");
        QVERIFY(QTest::qWaitForWindowActive(top));
        from.setFocus();
        auto *combo = static_cast<QComboBox *>(testWindowChild("cmbChoose"));

        const auto act = [&] {
            QAccessibleInterface *unitBox = accessible(combo);
            QAccessibleInterface *inputBox = accessible(testWindowChild("txtEnter"));
            if (action == "unit box ShowMenu")
                unitBox->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
            if (action == "unit box Press")
                unitBox->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            if (action == "unit box edit")
                unitBox->child(1)->editableTextInterface()->replaceText(0, 12, "Mile(s)");
            if (action == "input box edit")
                inputBox->editableTextInterface()->insertText(0, "1");
            if (action == "input box value")
                inputBox->setText(QAccessible::Value, "1");
            if (action == "input box SetFocus")
                inputBox->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
            if (action == "menu command Press") {
                QAccessibleInterface *menuBar = accessible(top->findChild<QMenuBar *>());
                menuBar->child(0)->actionInterface()->doAction(
                    QAccessibleActionInterface::pressAction());
            }
            QCoreApplication::processEvents();
        };
        // What the window looks like: its texts, whether the list is down, where its focus is.
        const auto look = [&] {
            return QStringList{static_cast<QLineEdit *>(testWindowChild("txtEnter"))->text(),
                               combo->currentText(),
                               combo->view()->isVisible() ? "list down" : "list up",
                               top->focusWidget() ? top->focusWidget()->objectName() : "",
                               QString::number(commands)};
        };
        const QStringList before = look();

        // The guard would close this box as one nobody expected.
        QCOMPARE(m_guard.stop(), QStringList());
        QWidget modal;
        modal.setWindowModality(Qt::ApplicationModal);
        modal.show();
        act();
        // The list's entries, should a tool reach them in the list that stayed up.
        QAccessibleInterface *list = accessible(combo)->child(0);
        for (int i = 0; i < list->childCount(); ++i) {
            if (QAccessibleActionInterface *entry = list->child(i)->actionInterface()) {
                for (const QString &name : entry->actionNames())
                    entry->doAction(name);
            }
        }
        QCoreApplication::processEvents();
        QCOMPARE(look(), before);

        modal.hide();
        m_guard.start();
        act();
        QVERIFY2(look() != before, qPrintable(look().join(", ")));
        // A screen reader says whether the list is down.
        QCOMPARE(accessible(combo)->state().expanded, combo->view()->isVisible());
        combo->hidePopup();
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

        QAccessibleInterface *outputBox = accessible(testWindowChild("txtOutput"));
        QCOMPARE(outputBox->text(QAccessible::Name), QString("Output"));
        QVERIFY(outputBox->state().readOnly);
        QCOMPARE(outputBox->textInterface()->text(0, outputBox->textInterface()->characterCount()),
                 QString("(Output Comes Here)"));
        QCOMPARE(outputBox->text(QAccessible::Value), QString("(Output Comes Here)"));

        QAccessibleInterface *unitList = accessible(testWindowChild("cmbChoose"));
        QCOMPARE(unitList->role(), QAccessible::ComboBox);
        QCOMPARE(unitList->text(QAccessible::Name), QString("Convert from"));
        QCOMPARE(unitList->text(QAccessible::Value), QString("(Choose One)"));
        QCOMPARE(unitList->text(QAccessible::Description), QString("The unit of the input"));
        // Its drop-down list and the box that takes typed text, found both ways and under the
        // pointer, as a screen reader's mouse review finds them.
        auto *combo = static_cast<QComboBox *>(testWindowChild("cmbChoose"));
        QCOMPARE(unitList->childCount(), 2);
        QCOMPARE(unitList->child(0)->object(), combo->view());
        QCOMPARE(unitList->child(1)->object(), combo->lineEdit());
        QCOMPARE(unitList->indexOfChild(accessible(combo->view())), 0);
        QCOMPARE(unitList->indexOfChild(accessible(combo->lineEdit())), 1);
        QCOMPARE(unitList->indexOfChild(outputBox), -1);
        const QPoint inTheBox = combo->lineEdit()->mapToGlobal(combo->lineEdit()->rect().center());
        QVERIFY(unitList->childAt(inTheBox.x(), inTheBox.y()));
        QCOMPARE(unitList->childAt(inTheBox.x(), inTheBox.y())->object(), combo->lineEdit());
        const QPoint outside = combo->mapToGlobal(QPoint(-5, -5));
        QVERIFY(!unitList->childAt(outside.x(), outside.y()));
    }

    // Selection, caret and the place of each character: reading aids, so they follow the tool
    // on every box, the read-only output box too.
    void readingAidsFollowTheToolOnEveryBox()
    {
        Window window(testWindow());
        TextBox output(window, "txtOutput", {120, 1440, 2295, 315});
        output.setText("88.51392");
        output.setEnabled(false);
        output.setReadOnly(true);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(testing::topLevel("frmTest")));
        QAccessibleTextInterface *text = accessible(testWindowChild("txtOutput"))->textInterface();

        int start = -1, end = -1;
        QCOMPARE(text->selectionCount(), 0);
        text->addSelection(1, 4);
        QCOMPARE(text->selectionCount(), 1);
        text->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(1, 4));
        text->selection(1, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(0, 0));
        text->removeSelection(0);
        QCOMPARE(text->selectionCount(), 0);

        text->setCursorPosition(3);
        QCOMPARE(text->cursorPosition(), 3);
        // Each character lies where the box draws it, left to right, and is found there again.
        int left = -1;
        for (int offset = 0; offset < text->characterCount(); ++offset) {
            const QRect place = text->characterRect(offset);
            QVERIFY2(place.isValid(), qPrintable(QString::number(offset)));
            QVERIFY(place.left() > left);
            left = place.left();
            QCOMPARE(text->offsetAtPoint(place.center()), offset);
        }
        QVERIFY(!text->characterRect(-1).isValid());
        QVERIFY(!text->characterRect(text->characterCount()).isValid());
    }

    void readOnlyBoxesRefuseEditsFromAssistiveTools_data()
    {
        QTest::addColumn<QString>("edit");
        for (const char *edit : {"insert", "delete", "replace", "set value"})
            QTest::newRow(edit) << QString::fromLatin1(edit);
    }

    // The output box as the windows have it (disabled too), a read-only box that is enabled, and
    // the help text box keep their texts, whatever an assistive tool asks; a box that takes
    // typing takes the same edits. A read-only single-line box offers no editable text at all.
    void readOnlyBoxesRefuseEditsFromAssistiveTools()
    {
        QFETCH(QString, edit);
        Window window(testWindow());
        TextBox input(window, "txtEnter", {120, 360, 2295, 315});
        TextBox output(window, "txtOutput", {120, 1440, 2295, 315});
        TextBox readOnly(window, "txtReadOnly", {2640, 360, 2055, 315});
        MultiLineTextBox help(window, "txtHelp", {2640, 800, 2055, 1200});
        input.setText("55");
        output.setText("88.51392");
        output.setEnabled(false);
        output.setReadOnly(true);
        readOnly.setText("(Output Comes Here)");
        readOnly.setReadOnly(true);
        help.setText("Read me\nfirst");
        window.show();

        for (const char *name : {"txtOutput", "txtReadOnly", "txtHelp"}) {
            const QString before = shownText(testWindowChild(name));
            editAsAnAssistiveTool(accessible(testWindowChild(name)), edit);
            QVERIFY2(
                shownText(testWindowChild(name)) == before,
                qPrintable(QString("%1 reads \"%2\"").arg(name, shownText(testWindowChild(name)))));
        }
        QCOMPARE(help.text(), std::string("Read me\nfirst"));
        QVERIFY(!accessible(testWindowChild("txtOutput"))->editableTextInterface());
        QVERIFY(!accessible(testWindowChild("txtReadOnly"))->editableTextInterface());

        editAsAnAssistiveTool(accessible(testWindowChild("txtEnter")), edit);
        QVERIFY(shownText(testWindowChild("txtEnter")) != "55");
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
        QTest::keyClick(testWindowChild("cmdOK"), key, modifiers);
        QCOMPARE(clicks, 1);
        // Return in a text box is the box's own key: it presses no button.
        box.setFocus();
        QTest::keyClick(testWindowChild("txtEnter"), Qt::Key_Return);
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
        QTRY_COMPARE(QApplication::focusWidget(), testWindowChild("txtEnter"));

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
        QTRY_COMPARE(QApplication::focusWidget(), testWindowChild("txtEnter"));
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
        QVERIFY(selectedPixels(testWindowChild("txtEnter")) > 100);
        const auto *firstEdit = static_cast<QLineEdit *>(testWindowChild("txtEnter"));

        QTest::keyClick(testWindowChild("txtEnter"), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), testWindowChild("txtOther"));
        QCOMPARE(selectedPixels(testWindowChild("txtEnter")), 0);
        QCOMPARE(firstEdit->selectionLength(), 18);

        QTest::keyClick(testWindowChild("txtOther"), Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_COMPARE(QApplication::focusWidget(), testWindowChild("txtEnter"));
        QVERIFY(selectedPixels(testWindowChild("txtEnter")) > 100);
        QCOMPARE(firstEdit->selectionLength(), 18);
    }
};

QTEST_MAIN(KeyboardAccessTest)
#include "keyboardaccesstest.moc"
