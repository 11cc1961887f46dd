#include "clipboard.h"

#include "qt/qtstrings.h"
#include "qt/x11clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include <chrono>
#include <optional>

namespace velq::platform::clipboard {

namespace {

// How long a Paste waits, all told, for another program holding the clipboard to hand over its
// text. A program that answers at all does so within milliseconds, megabytes of text included;
// one that has hung costs this wait, then the clipboard counts as empty.
constexpr std::chrono::seconds pasteWait{2};

} // namespace

// On X11, the text of another program is read with one deadline (x11clipboard.h); the program's
// own copy is Qt's, in the process. Elsewhere Qt reads it: on Wayland Qt gives up on a silent
// owner after a second for each format it asks for, and offscreen the clipboard is in-process.
std::string text()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (QGuiApplication::platformName() == QLatin1String("xcb") && !clipboard->ownsClipboard()) {
        const std::optional<QString> read = detail::readX11ClipboardText(
            detail::qtX11DisplayName(), std::chrono::steady_clock::now() + pasteWait);
        if (read)
            return detail::fromQString(*read);
    }
    return detail::fromQString(clipboard->text());
}

void clear()
{
    QGuiApplication::clipboard()->clear();
}

void setText(std::string_view text)
{
    QGuiApplication::clipboard()->setText(detail::toQString(text));
}

} // namespace velq::platform::clipboard
