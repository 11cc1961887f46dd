#include "shippedfile.h"

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QFileInfo>
#endif

namespace velq::platform::detail {

namespace {

ShippedFile withState(ShippedFile::State state, QString error = {})
{
    ShippedFile result;
    result.state = state;
    result.error = std::move(error);
    return result;
}

} // namespace

#ifdef Q_OS_UNIX

ShippedFile openShippedFile(const std::string &path)
{
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer; it does nothing
    // for an ordinary file, which is the only kind that is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // Saved at once, since later library calls may overwrite errno.
        const int error = errno;
        if (error == ENOENT)
            return withState(ShippedFile::State::Missing);
        return withState(ShippedFile::State::Failed,
                         QString::fromLocal8Bit(std::strerror(error)).toLower());
    }
    // Zeroed so that a failed fstat leaves mode 0, which is no folder, and the result is
    // NotOrdinary.
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        const bool folder = S_ISDIR(status.st_mode);
        ::close(fd);
        return withState(folder ? ShippedFile::State::Folder : ShippedFile::State::NotOrdinary);
    }
    ShippedFile result = withState(ShippedFile::State::Open);
    result.size = status.st_size;
    result.file = std::make_unique<QFile>();
    // With AutoCloseHandle the QFile owns the descriptor once open succeeds; after a failure it is
    // still ours to close.
    if (!result.file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return withState(ShippedFile::State::Failed, result.file->errorString().toLower());
    }
    return result;
}

// Asks by name without opening, and follows symbolic links, so a link to a regular file counts.
bool isOrdinaryFile(const std::string &path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool createEmptyFile(const std::string &path)
{
    // O_EXCL makes the open fail on an existing name, so its contents are never touched. The umask
    // narrows 0666: 022 gives 0644.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

#else

namespace {
QString fileName(const std::string &path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}
} // namespace

ShippedFile openShippedFile(const std::string &path)
{
    const QFileInfo info(fileName(path));
    if (!info.exists())
        return withState(ShippedFile::State::Missing);
    if (info.isDir())
        return withState(ShippedFile::State::Folder);
    if (!info.isFile())
        return withState(ShippedFile::State::NotOrdinary);
    ShippedFile result = withState(ShippedFile::State::Open);
    result.file = std::make_unique<QFile>(fileName(path));
    if (!result.file->open(QIODevice::ReadOnly))
        return withState(ShippedFile::State::Failed, result.file->errorString().toLower());
    result.size = result.file->size();
    return result;
}

bool isOrdinaryFile(const std::string &path)
{
    return QFileInfo(fileName(path)).isFile();
}

bool createEmptyFile(const std::string &path)
{
    QFile file(fileName(path));
    // NewOnly refuses an existing file; the QFile closes the new one as it goes out of scope.
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
}

#endif

} // namespace velq::platform::detail
