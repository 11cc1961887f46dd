#include "menubar.h"

#include "qtstrings.h"
#include "window.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace velq::platform {

namespace {
QMenu *newMenu(QWidget *parent, std::string_view name, std::string_view caption)
{
    auto *menu = new QMenu(toQString(caption), parent);
    menu->setObjectName(toQString(name));
    menu->menuAction()->setObjectName(toQString(name));
    return menu;
}
} // namespace

void MenuItem::onClick(std::function<void()> handler)
{
    QObject::connect(m_action, &QAction::triggered, m_action,
                     [handler = std::move(handler)] { handler(); });
}

void MenuItem::setEnabled(bool enabled)
{
    m_action->setEnabled(enabled);
}

Menu Menu::addMenu(std::string_view name, std::string_view caption)
{
    QMenu *menu = newMenu(m_menu, name, caption);
    m_menu->addMenu(menu);
    return Menu(menu);
}

MenuItem Menu::addItem(std::string_view name, std::string_view caption, char ctrlLetter)
{
    QAction *action = m_menu->addAction(toQString(caption));
    action->setObjectName(toQString(name));
    if (ctrlLetter != 0) {
        action->setShortcut(
            QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_A + (ctrlLetter - 'A'))));
        // The shortcut works in the whole window, whether or not the menu is open.
        action->setShortcutContext(Qt::WindowShortcut);
    }
    return MenuItem(action);
}

void Menu::addSeparator(std::string_view name)
{
    m_menu->addSeparator()->setObjectName(toQString(name));
}

MenuBar::MenuBar(Window &window) : m_bar(new QMenuBar)
{
    m_bar->setNativeMenuBar(false);
    window.attachMenuBar(m_bar);
}

Menu MenuBar::addMenu(std::string_view name, std::string_view caption)
{
    QMenu *menu = newMenu(m_bar, name, caption);
    m_bar->addMenu(menu);
    return Menu(menu);
}

MenuItem MenuBar::addItem(std::string_view name, std::string_view caption)
{
    QAction *action = m_bar->addAction(toQString(caption));
    action->setObjectName(toQString(name));
    return MenuItem(action);
}

} // namespace velq::platform
