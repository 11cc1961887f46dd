#include "menubar.h"

#include "qt/modality.h"
#include "qt/qtstrings.h"
#include "qt/windowparts.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWindow>

#include <memory>

namespace velq::platform {

namespace {

// Set from a menu's closing to the end of the event that closed it: a command run meanwhile was
// chosen in that menu, which held the keyboard until then.
bool menuClosing = false;

void noteMenuClosing()
{
    if (menuClosing)
        return;
    menuClosing = true;
    QMetaObject::invokeMethod(
        qApp, [] { menuClosing = false; }, Qt::QueuedConnection);
}

QMenu *newMenu(QWidget *parent, std::string_view name, std::string_view caption)
{
    auto *menu = new QMenu(detail::toQString(caption), parent);
    menu->setObjectName(detail::toQString(name));
    menu->menuAction()->setObjectName(detail::toQString(name));
    QObject::connect(menu, &QMenu::aboutToHide, menu, &noteMenuClosing);
    return menu;
}

// The window a command is on. A menu is a window of its own, opened from the bar of that one.
const QWidget *windowOf(const QAction &action)
{
    const auto *owner = qobject_cast<const QWidget *>(action.parent());
    while (qobject_cast<const QMenu *>(owner))
        owner = owner->parentWidget();
    return owner ? owner->window() : nullptr;
}

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// A command chosen in a menu on Wayland runs once the compositor has given the keyboard back to
// the menu's window. A closed menu leaves the keyboard with no surface of the program for a moment,
// and a compositor refuses the clipboard to a program without the keyboard: KDE's did so to Copy
// chosen by its access keys, which came in that moment.
void runWithTheKeyboard(QAction *action, const QWidget &window,
                        const std::function<void()> &command)
{
    if (!menuClosing || !onWayland() || QGuiApplication::focusWindow() == window.windowHandle()) {
        command();
        return;
    }
    auto waiting = std::make_shared<QMetaObject::Connection>();
    *waiting = QObject::connect(
        qApp, &QGuiApplication::focusWindowChanged, action,
        [waiting, window = QPointer<const QWidget>(&window), command](QWindow *focus) {
            if (!window || focus != window->windowHandle())
                return;
            QObject::disconnect(*waiting);
            if (detail::takesCommands(*window))
                command();
        });
}

// Escape in a menu opened from the bar closes the menu and leaves Qt's bar in its keyboard mode,
// holding the focus without showing it: the next keys would vanish there. Escape leaves the bar
// entirely instead, and the focus goes back where it was before the access key.
// Keys typed right after the Escape must reach that box too. They can come in the same batch of
// window system events as the Escape, so the bar is left within the Escape itself, not after
// it; and on X they can still be sent to the closed menu, which held the keyboard until the
// server learnt it had closed, so the closed menu hands them on.
class LeaveBarOnEscape final : public QObject {
public:
    LeaveBarOnEscape(QMenuBar *bar, QMenu *menu) : QObject(menu), m_bar(bar), m_menu(menu)
    {
        menu->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_inEscape ||
            (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
            return QObject::eventFilter(watched, event);
        auto *key = static_cast<QKeyEvent *>(event);
        if (!m_menu->isVisible()) {
            QWidget *focus = QApplication::focusWidget();
            if (!focus || focus == m_menu || focus->window() != m_bar->window())
                return QObject::eventFilter(watched, event);
            QKeyEvent handedOn(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                               key->nativeVirtualKey(), key->nativeModifiers(), key->text(),
                               key->isAutoRepeat(), static_cast<quint16>(key->count()),
                               key->device());
            QCoreApplication::sendEvent(focus, &handedOn);
            return true;
        }
        if (event->type() != QEvent::KeyPress || key->key() != Qt::Key_Escape)
            return QObject::eventFilter(watched, event);
        // The menu takes the Escape first, and closes.
        m_inEscape = true;
        QCoreApplication::sendEvent(watched, event);
        m_inEscape = false;
        leaveKeyboardMode(m_bar);
        return true;
    }

private:
    static void leaveKeyboardMode(QMenuBar *bar)
    {
        if (QApplication::focusWidget() != bar)
            return;
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &escape);
    }

    QMenuBar *m_bar;
    QMenu *m_menu;
    bool m_inEscape = false;
};
} // namespace

void MenuItem::onClick(std::function<void()> handler)
{
    // Neither the mouse nor the keyboard reaches a command beneath a message box or the help
    // window; an assistive tool's Press does nothing there either. Nor does a command of a window
    // already left: a second Press of Main Menu that was on its way before the window went.
    QAction *action = detail::qtObject(m_action);
    QObject::connect(action, &QAction::triggered, action, [action, handler = std::move(handler)] {
        const QWidget *window = windowOf(*action);
        if (!window)
            handler();
        else if (detail::takesCommands(*window))
            runWithTheKeyboard(action, *window, handler);
    });
}

Menu Menu::addMenu(std::string_view name, std::string_view caption)
{
    QMenu *menu = newMenu(detail::qtObject(m_menu), name, caption);
    detail::qtObject(m_menu)->addMenu(menu);
    return Menu(detail::handleOf(menu));
}

MenuItem Menu::addItem(std::string_view name, std::string_view caption, char ctrlLetter)
{
    QAction *action = detail::qtObject(m_menu)->addAction(detail::toQString(caption));
    action->setObjectName(detail::toQString(name));
    if (ctrlLetter != 0) {
        action->setShortcut(
            QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_A + (ctrlLetter - 'A'))));
        // The shortcut works in the whole window, whether or not the menu is open.
        action->setShortcutContext(Qt::WindowShortcut);
    }
    return MenuItem(detail::handleOf(action));
}

void Menu::addSeparator(std::string_view name)
{
    detail::qtObject(m_menu)->addSeparator()->setObjectName(detail::toQString(name));
}

MenuBar::MenuBar(Window &window) : m_bar(detail::handleOf(new QMenuBar))
{
    QMenuBar *bar = detail::qtObject(m_bar);
    bar->setNativeMenuBar(false);
    detail::WindowParts::setMenuBar(window, bar);
}

Menu MenuBar::addMenu(std::string_view name, std::string_view caption)
{
    QMenuBar *bar = detail::qtObject(m_bar);
    QMenu *menu = newMenu(bar, name, caption);
    new LeaveBarOnEscape(bar, menu);
    bar->addMenu(menu);
    return Menu(detail::handleOf(menu));
}

MenuItem MenuBar::addItem(std::string_view name, std::string_view caption)
{
    QAction *action = detail::qtObject(m_bar)->addAction(detail::toQString(caption));
    action->setObjectName(detail::toQString(name));
    return MenuItem(detail::handleOf(action));
}

} // namespace velq::platform
