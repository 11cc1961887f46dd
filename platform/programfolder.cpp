#include "programfolder.h"

#include <QCoreApplication>
#include <QFile>

#ifdef Q_OS_LINUX
#include <climits>
#include <unistd.h>
#endif

namespace velq::platform {

namespace {

// The kernel's link to the running program holds its real location as bytes. Qt's own answer
// comes through a text codec that cannot hold a name that is not UTF-8, and is then empty.
std::string programFolderPath()
{
#ifdef Q_OS_LINUX
    std::string program(PATH_MAX, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", program.data(), program.size());
    if (length > 0 && std::size_t(length) < program.size()) {
        program.resize(std::size_t(length));
        const std::size_t slash = program.rfind('/');
        if (slash != std::string::npos)
            return slash == 0 ? std::string("/") : program.substr(0, slash);
    }
#endif
    return QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
}

} // namespace

ProgramFolder::ProgramFolder() : m_path(programFolderPath()) {}

ProgramFolder::ProgramFolder(std::string path) : m_path(std::move(path)) {}

std::string ProgramFolder::file(std::string_view name) const
{
    std::string path = m_path;
    if (path.empty() || path.back() != '/')
        path += '/';
    path += name;
    return path;
}

} // namespace velq::platform
