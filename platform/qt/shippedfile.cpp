#include "shippedfile.h"

#include <QFileInfo>
#include <QImageReader>
#include <QWidget>
#include <QtMath>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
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

// Most readers (BMP, PNG, GIF...) decode every pixel of a picture before it can be made
// smaller, and a picture is read again at every opening of its window: one whose decoded size
// would pass this is refused and its place shows the placeholder. 16 MiB at four bytes a pixel.
constexpr qint64 decodedPixelsLimit = 2048 * 2048;

// The pixels a reader holds at once to read the picture at no more than its place: the JPEG
// reader decodes at as little as an eighth of the size each way, the others decode it whole.
qint64 decodedPixels(const QImageReader &reader, QSize declared)
{
    const qint64 whole = qint64(declared.width()) * declared.height();
    const QByteArray format = reader.format();
    return format == "jpeg" || format == "jpg" ? whole / 64 : whole;
}

QImage readPicture(QIODevice &device, const QByteArray &format, QSize largest)
{
    QImageReader reader(&device, format);
    const QSize declared = reader.size();
    if (declared.isValid() && decodedPixels(reader, declared) > decodedPixelsLimit)
        return {};
    // Only ever smaller, each side on its own: a picture is drawn stretched to its place, so
    // more pixels than the place has would be thrown away, and the JPEG reader decodes a smaller
    // picture at a fraction of the cost.
    if (declared.isValid() && largest.isValid() &&
        (declared.width() > largest.width() || declared.height() > largest.height()))
        reader.setScaledSize(declared.boundedTo(largest).expandedTo({1, 1}));
    return reader.read();
}

} // namespace

#ifdef Q_OS_UNIX

ShippedFile openShippedFile(const std::string &path)
{
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer; it does nothing
    // for an ordinary file, which is the only kind that is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT)
            return withState(ShippedFile::State::Missing);
        return withState(ShippedFile::State::Failed,
                         QString::fromLocal8Bit(std::strerror(error)).toLower());
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        const bool folder = S_ISDIR(status.st_mode);
        ::close(fd);
        return withState(folder ? ShippedFile::State::Folder : ShippedFile::State::NotOrdinary);
    }
    ShippedFile result = withState(ShippedFile::State::Open);
    result.size = status.st_size;
    result.file = std::make_unique<QFile>();
    if (!result.file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return withState(ShippedFile::State::Failed, result.file->errorString().toLower());
    }
    return result;
}

bool isOrdinaryFile(const std::string &path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool createEmptyFile(const std::string &path)
{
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
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
}

#endif

QImage readShippedPicture(const std::string &path, QSize largest)
{
    const ShippedFile shipped = openShippedFile(path);
    if (shipped.state != ShippedFile::State::Open)
        return {};
    // Opened by descriptor, the file has no name to guess the format from: the name's ending is
    // tried first, as reading by name does, so that not every picture plug-in is loaded and
    // asked; a picture whose ending does not tell its format is read by its contents after all.
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    const QByteArray byEnding =
        dot != std::string::npos && (slash == std::string::npos || dot > slash)
            ? QByteArray::fromStdString(path.substr(dot + 1)).toLower()
            : QByteArray();
    QImage picture = readPicture(*shipped.file, byEnding, largest);
    if (picture.isNull() && !byEnding.isEmpty() && shipped.file->seek(0))
        picture = readPicture(*shipped.file, QByteArray(), largest);
    return picture;
}

QPixmap shownPicture(const std::string &path, const QWidget &control)
{
    const qreal ratio = control.devicePixelRatioF();
    const QSize place = control.size();
    return QPixmap::fromImage(readShippedPicture(
        path, QSize(qCeil(place.width() * ratio), qCeil(place.height() * ratio))));
}

} // namespace velq::platform::detail
