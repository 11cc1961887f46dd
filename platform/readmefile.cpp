#include "readmefile.h"

#include "qt/qtstrings.h"
#include "qt/shippedfile.h"
#include "qt/textdecoding.h"

#include <QFile>

namespace velq::platform {
namespace {

QString unreadable(const QString &reason)
{
    return QStringLiteral("The help file ReadMe.txt could not be read: %1.").arg(reason);
}

QString readReadMeFile(const std::string &path, const ReadMeFileOptions &options)
{
    detail::ShippedFile shipped = detail::openShippedFile(path);
    switch (shipped.state) {
    case detail::ShippedFile::State::Open:
        break;
    case detail::ShippedFile::State::Missing: {
        // A missing file is created empty and shows as an empty help text. Where the folder
        // refuses it (an installed program's folder is read-only) nothing is written anywhere,
        // and an empty box would look like a fault of the help window: it says what is wrong.
        if (!detail::createEmptyFile(path))
            return unreadable(QStringLiteral("it is missing"));
        return QString();
    }
    case detail::ShippedFile::State::Folder:
        return unreadable(QStringLiteral("a folder of that name stands in its place"));
    case detail::ShippedFile::State::NotOrdinary:
        // A pipe or a device could keep the window waiting for ever, or never end.
        return unreadable(QStringLiteral("it is not an ordinary file"));
    case detail::ShippedFile::State::Failed:
        return unreadable(shipped.error);
    }

    QFile &file = *shipped.file;
    QByteArray bytes = file.read(options.shownBytesLimit + 1);
    if (file.error() != QFileDevice::NoError)
        return unreadable(file.errorString().toLower());
    const bool cut = bytes.size() > options.shownBytesLimit;
    const detail::Encoding encoding = detail::encodingOf(bytes, cut);
    if (!cut)
        return detail::decodeText(bytes, encoding);

    bytes.truncate(options.shownBytesLimit);
    detail::dropSplitCharacter(bytes, encoding);
    // Some files (those the system makes up as they are read) report a size that is not theirs.
    const QString length =
        shipped.size > options.shownBytesLimit
            ? QStringLiteral("%1 bytes long").arg(shipped.size)
            : QStringLiteral("longer than %1 bytes").arg(options.shownBytesLimit);
    return detail::decodeText(bytes, encoding) +
           QStringLiteral("\r\n\r\n[ReadMe.txt is %1; only its first %2 bytes are shown.]")
               .arg(length)
               .arg(options.shownBytesLimit);
}

} // namespace

std::string readReadMeText(const std::string &path, const ReadMeFileOptions &options)
{
    return detail::fromQString(readReadMeFile(path, options));
}

} // namespace velq::platform
