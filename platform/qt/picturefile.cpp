#include "picturefile.h"

#include "shippedfile.h"

#include "assets/shippedpictures.h"

#include <QImage>
#include <QImageReader>

#include <span>

namespace velq::platform::detail {

namespace {
using assets::Density;
// The drawings beside the plain file, least dense first.
constexpr std::span<const Density> denser = std::span(assets::densities).subspan(1);

// Where the file name's ending starts (its dot), or npos for a name without one.
std::size_t endingAt(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash)
               ? dot
               : std::string::npos;
}

std::string withSuffix(const std::string &path, std::string_view suffix)
{
    const std::size_t dot = endingAt(path);
    std::string named = path;
    return named.insert(dot != std::string::npos ? dot : path.size(), suffix);
}

const Density *densityFor(qreal devicePixelRatio)
{
    if (devicePixelRatio <= 1.0)
        return nullptr;
    for (const Density &density : denser) {
        if (density.ratio >= devicePixelRatio - 0.01)
            return &density;
    }
    return &denser.back();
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

QImage decode(QIODevice &device, const QByteArray &format, QSize largest)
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

QImage readFile(const std::string &path, QSize largest)
{
    const ShippedFile shipped = openShippedFile(path);
    if (shipped.state != ShippedFile::State::Open)
        return {};
    // Opened by descriptor, the file has no name to guess the format from: the name's ending is
    // tried first, as reading by name does, so that not every picture plug-in is loaded and
    // asked; a picture whose ending does not tell its format is read by its contents after all.
    const std::size_t dot = endingAt(path);
    const QByteArray byEnding = dot != std::string::npos
                                    ? QByteArray::fromStdString(path.substr(dot + 1)).toLower()
                                    : QByteArray();
    QImage picture = decode(*shipped.file, byEnding, largest);
    if (picture.isNull() && !byEnding.isEmpty() && shipped.file->seek(0))
        picture = decode(*shipped.file, QByteArray(), largest);
    return picture;
}
} // namespace

std::string pictureFileFor(const std::string &path, qreal devicePixelRatio)
{
    if (const Density *density = densityFor(devicePixelRatio)) {
        std::string dense = withSuffix(path, density->suffix);
        if (isOrdinaryFile(dense))
            return dense;
    }
    return path;
}

QPixmap readPicture(const std::string &path, qreal devicePixelRatio, QSize largest)
{
    const std::string file = pictureFileFor(path, devicePixelRatio);
    QImage picture = readFile(file, largest);
    if (picture.isNull() && file != path)
        picture = readFile(path, largest);
    return QPixmap::fromImage(std::move(picture));
}

} // namespace velq::platform::detail
