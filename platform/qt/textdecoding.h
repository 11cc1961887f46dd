// How the bytes of a text file the program shows become its text: the encoding they are read in
// and where a cut may fall. Qt-aware, so only the platform layer and its tests include it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringConverter>

#include <optional>

namespace velq::platform::detail {

// The encoding a file is read in: the one a byte-order mark at its start names for certain
// (UTF-8, UTF-16 or UTF-32 in either byte order, as editors on other systems save "Unicode"
// text), else UTF-8 or, when the bytes say so, Windows-1252 (none).
using Encoding = std::optional<QStringConverter::Encoding>;

// `cut`: the bytes are the start of a longer file, whose last character may be broken off.
Encoding encodingOf(const QByteArray &bytes, bool cut);

// A mark is not part of the text; a byte that is no part of a character shows as U+FFFD.
QString decodeText(const QByteArray &bytes, Encoding encoding);

// Where a cut at `bytes.size()` would split a character, the shown part ends before it.
void dropSplitCharacter(QByteArray &bytes, Encoding encoding);

} // namespace velq::platform::detail
