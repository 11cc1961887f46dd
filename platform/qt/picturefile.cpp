#include "picturefile.h"

#include "shippedfile.h"

#include "assets/shippedpictures.h"

#include <QWidget>

#include <span>

namespace velq::platform {

namespace {
using assets::Density;
// The drawings beside the plain file, least dense first.
constexpr std::span<const Density> denser = std::span(assets::densities).subspan(1);

std::string withSuffix(const std::string &path, std::string_view suffix)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    const bool hasEnding = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    std::string named = path;
    return named.insert(hasEnding ? dot : path.size(), suffix);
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
} // namespace

std::string pictureFileFor(const std::string &path, qreal devicePixelRatio)
{
    if (const Density *density = densityFor(devicePixelRatio)) {
        std::string dense = withSuffix(path, density->suffix);
        if (detail::isOrdinaryFile(dense))
            return dense;
    }
    return path;
}

QPixmap loadPicture(const std::string &path, const QWidget &control)
{
    const std::string file = pictureFileFor(path, control.devicePixelRatioF());
    const QPixmap pixmap = detail::shownPicture(file, control);
    if (pixmap.isNull() && file != path)
        return detail::shownPicture(path, control);
    return pixmap;
}

} // namespace velq::platform
