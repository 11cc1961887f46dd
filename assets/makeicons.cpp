// Draws the VELQ icon for the desktop's icon theme: PNG files in the hicolor sizes and one SVG,
// all from the same shapes, into <OUTPUT-FOLDER>/hicolor/<size>/apps/velq.{png,svg}.
//
// The motif is the window icon's: the name in white above an amber ruler on navy. Below 32
// pixels the letters would run together, so the small sizes keep only the V.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QTransform>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

// The shapes are laid out on a 256 x 256 canvas.
constexpr qreal canvas = 256;

const QColor navyTop(34, 48, 96);
const QColor navyBottom(14, 20, 48);
const QColor frameBlue(110, 140, 200);
const QColor shadow(6, 10, 28);
const QColor amber(240, 196, 84);
const QColor tickBrown(60, 44, 10);

// One filled path in canvas units. The order of shapes in a vector is the painting order in both
// the PNGs and the SVG, so a later shape covers an earlier one.
struct Shape {
    QPainterPath path;
    QColor fill;
    // A top-to-bottom fade from `fill` to this colour.
    std::optional<QColor> fillBottom;
    // When this is empty no outline is drawn and strokeWidth is ignored.
    std::optional<QColor> stroke;
    qreal strokeWidth = 0;
};

// The letters as outlines, so that the SVG needs no font and every size matches.
QPainterPath lettering(const QString &text, const QRectF &box)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    // The size only sets the precision of the outline, since the path is scaled to the box
    // afterwards.
    font.setPixelSize(100);
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF bounds = path.boundingRect();
    // The smaller ratio keeps the proportions and fits both sides. Outlines 250 wide and 75 high
    // in a 188 x 86 box give min(0.752, 1.147) = 0.752, so the width is filled and the height
    // becomes 56.4.
    const qreal scale = std::min(box.width() / bounds.width(), box.height() / bounds.height());
    // QTransform applies the last call first: a point is moved so the text's centre is at the
    // origin, then scaled, then moved to the centre of the box. Reordering the calls would put the
    // letters off centre.
    QTransform place;
    place.translate(box.center().x(), box.center().y());
    place.scale(scale, scale);
    place.translate(-bounds.center().x(), -bounds.center().y());
    return place.map(path);
}

// Builds the icon from back to front: tile, letter shadow, letters, ruler shadow, ruler, ticks.
// Each shadow has to come before the shape that casts it.
std::vector<Shape> iconShapes(bool small)
{
    std::vector<Shape> shapes;
    QPainterPath tile;
    tile.addRoundedRect(QRectF(12, 12, 232, 232), 40, 40);
    shapes.push_back({tile, navyTop, navyBottom, frameBlue, 6});

    // Small sizes get a bigger V and a bigger ruler with fewer ticks, so both stay legible.
    const QRectF letterBox = small ? QRectF(60, 28, 136, 118) : QRectF(34, 50, 188, 86);
    const QPainterPath letters =
        lettering(small ? QStringLiteral("V") : QStringLiteral("VELQ"), letterBox);
    const qreal drop = small ? 10 : 6;
    shapes.push_back({letters.translated(drop, drop), shadow, {}, {}, 0});
    shapes.push_back({letters, Qt::white, {}, {}, 0});

    const QRectF ruler = small ? QRectF(28, 160, 200, 60) : QRectF(30, 160, 196, 48);
    QPainterPath rulerPath;
    rulerPath.addRect(ruler);
    QPainterPath rulerShadow;
    rulerShadow.addRect(ruler.translated(drop, drop));
    shapes.push_back({rulerShadow, shadow, {}, {}, 0});
    shapes.push_back({rulerPath, amber, {}, {}, 0});

    QPainterPath ticks;
    const int count = small ? 4 : 12;
    // The loop leaves out both ends, so no tick sits on the ruler's edge. The small ruler has a
    // step of 200 / 4 = 50 and ticks centred at x = 78, 128 and 178; the large one has 11 ticks,
    // with long ones at i = 4 and 8.
    const qreal step = ruler.width() / count;
    const qreal width = small ? 14 : 6;
    for (int i = 1; i < count; ++i) {
        const bool major = small || i % 4 == 0;
        const qreal length = major ? ruler.height() * 0.55 : ruler.height() * 0.3;
        ticks.addRect(QRectF(ruler.left() + i * step - width / 2, ruler.top(), width, length));
    }
    shapes.push_back({ticks, tickBrown, {}, {}, 0});
    return shapes;
}

QImage render(const std::vector<Shape> &shapes, int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, and the area around the rounded tile is never painted, so
    // it must be cleared first.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The canvas constant is a qreal, so this is not an integer division: size 16 gives 0.0625.
    p.scale(size / canvas, size / canvas);
    for (const Shape &shape : shapes) {
        if (shape.fillBottom) {
            // The fade spans the path's own bounds without its stroke, the same span svg() writes,
            // so both outputs match.
            const QRectF bounds = shape.path.boundingRect();
            QLinearGradient fade(bounds.topLeft(), bounds.bottomLeft());
            fade.setColorAt(0, shape.fill);
            fade.setColorAt(1, *shape.fillBottom);
            p.setBrush(fade);
        } else {
            p.setBrush(shape.fill);
        }
        if (shape.stroke)
            p.setPen(QPen(*shape.stroke, shape.strokeWidth));
        else
            p.setPen(Qt::NoPen);
        p.drawPath(shape.path);
    }
    return image;
}

QString number(qreal value)
{
    // Two decimals are always printed first, so the pattern can only strip zeros after the point:
    // 100.00 becomes 100, 12.50 becomes 12.5, and 10.05 stays as it is.
    return QString::number(value, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

// Writes the path as absolute SVG commands. No closing command is needed for the fill, because SVG
// closes open subpaths when filling.
QString svgPathData(const QPainterPath &path)
{
    QString data;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            if (!data.isEmpty())
                data += QLatin1Char(' ');
            data += QStringLiteral("M") + number(e.x) + QLatin1Char(',') + number(e.y);
        } else if (e.isLineTo()) {
            data += QStringLiteral(" L") + number(e.x) + QLatin1Char(',') + number(e.y);
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            // Qt stores a cubic curve as three elements: the first control point, the second, and
            // the end point.
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            data += QStringLiteral(" C") + number(e.x) + QLatin1Char(',') + number(e.y) +
                    QLatin1Char(' ') + number(c2.x) + QLatin1Char(',') + number(c2.y) +
                    QLatin1Char(' ') + number(end.x) + QLatin1Char(',') + number(end.y);
            // Steps over the two elements just used; the loop's own increment then reaches the
            // next command.
            i += 2;
        }
    }
    return data;
}

QString svg(const std::vector<Shape> &shapes)
{
    QString text;
    QTextStream out(&text);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << canvas << "\" height=\""
        << canvas << "\" viewBox=\"0 0 " << canvas << ' ' << canvas << "\">\n";
    int gradients = 0;
    for (const Shape &shape : shapes) {
        QString fill = shape.fill.name();
        if (shape.fillBottom) {
            const QRectF bounds = shape.path.boundingRect();
            // Each fade needs its own id within the document, since the path refers to it by that
            // name.
            const QString id = QStringLiteral("fade%1").arg(++gradients);
            out << "  <linearGradient id=\"" << id
                << "\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"" << number(bounds.top())
                << "\" x2=\"0\" y2=\"" << number(bounds.bottom()) << "\">"
                << "<stop offset=\"0\" stop-color=\"" << shape.fill.name() << "\"/>"
                << "<stop offset=\"1\" stop-color=\"" << shape.fillBottom->name() << "\"/>"
                << "</linearGradient>\n";
            fill = QStringLiteral("url(#%1)").arg(id);
        }
        out << "  <path fill=\"" << fill << "\"";
        if (shape.stroke)
            out << " stroke=\"" << shape.stroke->name() << "\" stroke-width=\""
                << number(shape.strokeWidth) << "\"";
        out << " d=\"" << svgPathData(shape.path) << "\"/>\n";
    }
    out << "</svg>\n";
    return text;
}

bool write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // The flush makes buffered data reach the file here, so a late write error still counts as a
    // failure.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush())
        return true;
    std::fprintf(stderr, "velq_makeicons: cannot write %s\n", qPrintable(path));
    return false;
}

bool writePng(const QString &path, const QImage &image)
{
    QDir().mkpath(QFileInfo(path).path());
    if (image.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "velq_makeicons: cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    // Must exist before iconShapes() runs, because Qt's font handling needs the application
    // object.
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: velq_makeicons OUTPUT-FOLDER\n");
        return 2;
    }
    const QString theme = arguments.at(1) + QStringLiteral("/hicolor/");
    bool ok = true;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString folder = theme + QStringLiteral("%1x%1/apps/").arg(size);
        // The write stands left of && so that it runs even after an earlier failure; every size is
        // tried and one failure still makes the exit code 1. Sizes 16 and 24 get the small design.
        ok = writePng(folder + QStringLiteral("velq.png"), render(iconShapes(size < 32), size)) &&
             ok;
    }
    ok = write(theme + QStringLiteral("scalable/apps/velq.svg"), svg(iconShapes(false)).toUtf8()) &&
         ok;
    return ok ? 0 : 1;
}
