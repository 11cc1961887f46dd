#include "programfolder.h"

#include "qtstrings.h"

#include <QCoreApplication>
#include <QDir>

namespace velq::platform {

ProgramFolder::ProgramFolder() : m_path(fromQString(QCoreApplication::applicationDirPath())) {}

ProgramFolder::ProgramFolder(std::string path) : m_path(std::move(path)) {}

std::string ProgramFolder::file(std::string_view name) const
{
    return fromQString(
        QDir::toNativeSeparators(toQString(m_path) + QLatin1Char('/') + toQString(name)));
}

} // namespace velq::platform
