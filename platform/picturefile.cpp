/*
 * Loads the drawing that suits the control's screen density. densityFor picks a density,
 * pictureFileFor keeps it only if that file exists beside the plain one, and loadPicture returns
 * to the plain file when the denser one yields no pixmap.
 */
#include "picturefile.h"

#include "shippedfile.h"

#include "assets/shippedpictures.h"

#include <QFileInfo>
#include <QWidget>

#include <span>

namespace velq::platform {

namespace {
using assets::Density;
// The drawings beside the plain file, least dense first.
constexpr std::span<const Density> denser = std::span(assets::densities).subspan(1);

QString withSuffix(const QString &path, std::string_view suffix)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    QString named = path;
    // A dot before the last slash belongs to a folder, so "a.b/pic" gets the suffix at its end.
    return named.insert(dot > slash ? dot : path.size(),
                        QLatin1String(suffix.data(), static_cast<qsizetype>(suffix.size())));
}

const Density *densityFor(qreal devicePixelRatio)
{
    if (devicePixelRatio <= 1.0)
        return nullptr;
    for (const Density &density : denser) {
        // The first match is the least dense that suffices; the 0.01 lets a ratio of 2 serve a
        // screen at 2.005.
        if (density.ratio >= devicePixelRatio - 0.01)
            return &density;
    }
    return &denser.back();
}
} // namespace

QString pictureFileFor(const QString &path, qreal devicePixelRatio)
{
    if (const Density *density = densityFor(devicePixelRatio)) {
        const QString dense = withSuffix(path, density->suffix);
        if (QFileInfo(dense).isFile())
            return dense;
    }
    return path;
}

QPixmap loadPicture(const QString &path, const QWidget &control)
{
    const QString file = pictureFileFor(path, control.devicePixelRatioF());
    const QPixmap pixmap = detail::shownPicture(file, control);
    if (pixmap.isNull() && file != path)
        return detail::shownPicture(path, control);
    return pixmap;
}

} // namespace velq::platform
