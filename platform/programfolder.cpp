#include "programfolder.h"

#include "qtstrings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace velq::platform {

ProgramFolder::ProgramFolder() : m_path(fromQString(QCoreApplication::applicationDirPath())) {}

ProgramFolder::ProgramFolder(std::string path) : m_path(std::move(path)) {}

std::string ProgramFolder::file(std::string_view name) const
{
    return fromQString(QDir::toNativeSeparators(toQString(m_path) + QLatin1Char('/') + toQString(name)));
}

std::optional<std::string> readCreatingEmpty(const std::string &path)
{
    QFile file(toQString(path));
    if (!file.open(QIODevice::ReadWrite) && !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace velq::platform
