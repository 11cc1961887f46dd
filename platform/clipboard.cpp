/*
 * Converts text at the boundary with Qt and keeps no state; every call needs a live
 * QGuiApplication, whose clipboard it uses.
 */
#include "clipboard.h"

#include "qt/qtstrings.h"

#include <QClipboard>
#include <QGuiApplication>

namespace velq::platform::clipboard {

std::string text()
{
    return fromQString(QGuiApplication::clipboard()->text());
}

void clear()
{
    QGuiApplication::clipboard()->clear();
}

void setText(std::string_view text)
{
    QGuiApplication::clipboard()->setText(toQString(text));
}

} // namespace velq::platform::clipboard
