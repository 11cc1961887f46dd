// The X clipboard's text when another program holds it, read with one deadline for the whole read.
//
// Qt waits five seconds for each answer it needs from the clipboard's owner (the list of formats,
// then each text format it tries), so a program that holds the clipboard and has hung freezes a
// Paste for fifteen seconds. This reader asks the owner itself, on an X connection of its own
// with a window of its own as the requestor, and gives up when the deadline passes, whatever
// stage the conversation is at. It takes the text format Qt would take and decodes it as Qt would,
// so an owner that answers gives the same text as through Qt.
#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <optional>

namespace velq::platform::detail {

// The X display the program's windows are on: the one Qt opened (-display on the command line
// wins over DISPLAY), or DISPLAY.
QByteArray qtX11DisplayName();

// The text of the CLIPBOARD selection on the display; empty when nobody holds it, the owner
// offers no text, or the owner has not answered everything before `deadline`. Nothing when the
// display cannot be reached at all.
std::optional<QString> readX11ClipboardText(const QByteArray &displayName,
                                            std::chrono::steady_clock::time_point deadline);

} // namespace velq::platform::detail
