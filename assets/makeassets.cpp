// Draws the pictures that ship beside the program (assets/shippedpictures.h) and the program's
// icon for the desktop's icon theme, and lists the files it wrote for the build to install:
//   velq_makeassets PICTURE-FOLDER ICON-FOLDER LIST-FILE
// The pictures go into PICTURE-FOLDER, the theme icon into ICON-FOLDER/hicolor/<size>/apps/ as
// PNG files in the hicolor sizes and one SVG. LIST-FILE gets a line for each file written:
// "picture NAME" for one beside the program, "icon PATH" for one below ICON-FOLDER.

#include "assets/shippedpictures.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QTransform>
#include <QtMath>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace {

using velq::assets::Picture;
using velq::assets::ShippedPicture;

// The windows paint RGB 64, 64, 64 behind every picture, so rounded corners fade into it.
const QColor windowGrey(64, 64, 64);
const QColor navyTop(34, 48, 96);
const QColor navyBottom(14, 20, 48);
const QColor frameBlue(110, 140, 200);
const QColor inkLight(226, 232, 242);
const QColor inkBlue(150, 180, 230);
const QColor amber(240, 196, 84);
const QColor tickBrown(60, 44, 10);
const QColor shadow(6, 10, 28);
const QColor liquidBlue(90, 160, 240);
const QColor mercuryRed(226, 70, 60);

using Drawing = void (*)(QPainter &);

// Only the upright regular and bold faces of DejaVu Sans come with every Debian desktop base
// (fonts-dejavu-core); oblique faces would be synthesised on one machine and real on another,
// and sizes in pixels keep the result independent of the screen's density.
QFont font(qreal pixelSize, bool bold)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(qRound(pixelSize));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Shrinks the font until the text fits the width, so a longer word never runs off the tile.
QFont fittedFont(const QString &text, qreal pixelSize, bool bold, qreal maxWidth)
{
    QFont f = font(pixelSize, bold);
    while (pixelSize > 6 && QFontMetricsF(f).horizontalAdvance(text) > maxWidth) {
        pixelSize -= 1;
        f = font(pixelSize, bold);
    }
    return f;
}

QPen outline(qreal width = 2.0)
{
    QPen pen(inkLight, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// The drawings below work in a 56 x 56 box with the origin at its top left.

void drawRuler(QPainter &p)
{
    p.save();
    p.translate(28, 28);
    p.rotate(-28);
    const QRectF body(-27, -8, 54, 16);
    p.setPen(QPen(inkLight, 1.5));
    p.setBrush(amber);
    p.drawRoundedRect(body, 2, 2);
    p.setPen(QPen(tickBrown, 1.2));
    for (int i = 0; i <= 10; ++i) {
        const qreal x = body.left() + 2 + i * 5.0;
        const qreal length = (i % 5 == 0) ? 8 : 4.5;
        p.drawLine(QPointF(x, body.top()), QPointF(x, body.top() + length));
    }
    p.restore();
}

void drawScale(QPainter &p)
{
    p.setPen(outline());
    p.setBrush(Qt::NoBrush);
    // Post and foot.
    p.drawLine(QPointF(28, 12), QPointF(28, 48));
    p.setBrush(inkBlue);
    p.drawPolygon(QPolygonF({QPointF(18, 52), QPointF(38, 52), QPointF(28, 44)}));
    // Beam, tilted because the left pan carries the weight.
    const QPointF left(8, 18), right(48, 12);
    p.drawLine(left, right);
    p.setBrush(amber);
    p.drawEllipse(QPointF(28, 15), 3, 3);
    // Pans on their strings.
    auto pan = [&p](QPointF hook, qreal drop) {
        const QPointF rim(hook.x(), hook.y() + drop);
        p.setBrush(Qt::NoBrush);
        p.drawLine(hook, rim + QPointF(-8, 0));
        p.drawLine(hook, rim + QPointF(8, 0));
        QPainterPath bowl;
        bowl.moveTo(rim + QPointF(-9, 0));
        bowl.quadTo(rim + QPointF(0, 9), rim + QPointF(9, 0));
        bowl.closeSubpath();
        p.setBrush(inkBlue);
        p.drawPath(bowl);
    };
    pan(left, 16);
    pan(right, 16);
    // A weight standing in the lower pan.
    p.setBrush(amber);
    p.setPen(QPen(inkLight, 1.2));
    p.drawRect(QRectF(4, 26, 8, 7));
}

void drawBeaker(QPainter &p)
{
    QPainterPath glass;
    glass.moveTo(12, 8);
    glass.lineTo(14, 10);
    glass.lineTo(14, 48);
    glass.quadTo(14, 52, 18, 52);
    glass.lineTo(40, 52);
    glass.quadTo(44, 52, 44, 48);
    glass.lineTo(44, 8);
    glass.lineTo(47, 6);

    QPainterPath liquid;
    liquid.moveTo(14, 28);
    liquid.lineTo(44, 28);
    liquid.lineTo(44, 48);
    liquid.quadTo(44, 52, 40, 52);
    liquid.lineTo(18, 52);
    liquid.quadTo(14, 52, 14, 48);
    liquid.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(liquidBlue);
    p.drawPath(liquid);

    p.setPen(QPen(inkLight, 1.2));
    for (int i = 0; i < 4; ++i) {
        const qreal y = 16 + i * 8;
        p.drawLine(QPointF(34, y), QPointF(i % 2 == 0 ? 42 : 39, y));
    }
    p.setPen(outline());
    p.setBrush(Qt::NoBrush);
    p.drawPath(glass);
}

void drawGrid(QPainter &p)
{
    const qreal cell = 11;
    const QPointF origin(6, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(amber);
    p.drawRect(QRectF(origin.x() + cell, origin.y() + 2 * cell, cell, cell));
    p.setBrush(liquidBlue);
    p.drawRect(QRectF(origin.x() + 2 * cell, origin.y(), 2 * cell, cell));
    p.setPen(outline(1.5));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i <= 4; ++i) {
        p.drawLine(QPointF(origin.x() + i * cell, origin.y()),
                   QPointF(origin.x() + i * cell, origin.y() + 4 * cell));
        p.drawLine(QPointF(origin.x(), origin.y() + i * cell),
                   QPointF(origin.x() + 4 * cell, origin.y() + i * cell));
    }
}

void drawThermometer(QPainter &p)
{
    const QPointF bulb(24, 44);
    QPainterPath tube;
    tube.addRoundedRect(QRectF(19, 4, 10, 40), 5, 5);
    tube.addEllipse(bulb, 8, 8);
    tube = tube.simplified();

    p.setPen(Qt::NoPen);
    p.setBrush(mercuryRed);
    p.drawEllipse(bulb, 5.5, 5.5);
    p.drawRect(QRectF(22, 18, 4, 24));

    p.setPen(outline());
    p.setBrush(Qt::NoBrush);
    p.drawPath(tube);

    p.setPen(QPen(inkLight, 1.2));
    for (int i = 0; i < 6; ++i) {
        const qreal y = 10 + i * 5.5;
        p.drawLine(QPointF(33, y), QPointF(i % 2 == 0 ? 41 : 37, y));
    }
}

void drawSpeedometer(QPainter &p)
{
    const QPointF centre(28, 34);
    const qreal radius = 24;
    p.setPen(outline());
    p.setBrush(QColor(24, 34, 70));
    p.drawChord(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), 0,
                180 * 16);

    p.setPen(QPen(inkLight, 1.4));
    for (int i = 0; i <= 8; ++i) {
        const qreal angle = qDegreesToRadians(180.0 - i * 22.5);
        const qreal inner = (i % 2 == 0) ? radius - 7 : radius - 4.5;
        const QPointF dir(qCos(angle), -qSin(angle));
        p.drawLine(centre + dir * inner, centre + dir * (radius - 1.5));
    }
    // A red zone near the top of the range.
    p.setPen(QPen(mercuryRed, 2.5, Qt::SolidLine, Qt::FlatCap));
    p.drawArc(
        QRectF(centre.x() - radius + 3, centre.y() - radius + 3, 2 * radius - 6, 2 * radius - 6), 0,
        40 * 16);

    const qreal needle = qDegreesToRadians(48.0);
    const QPointF tip = centre + QPointF(qCos(needle), -qSin(needle)) * (radius - 6);
    p.setPen(QPen(amber, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre, tip);
    p.setPen(Qt::NoPen);
    p.setBrush(amber);
    p.drawEllipse(centre, 3.5, 3.5);
}

void paintNavyPanel(QPainter &p, const QRectF &rect, qreal radius)
{
    QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
    fill.setColorAt(0, navyTop);
    fill.setColorAt(1, navyBottom);
    p.setPen(QPen(frameBlue, 1));
    p.setBrush(fill);
    p.drawRoundedRect(rect, radius, radius);
}

// Each picture is drawn at the screen densities the table names: the painter works in the
// picture's own pixels, its shown size, and the image holds scale times as many.
QImage canvas(const ShippedPicture &picture, qreal scale)
{
    QImage image(qRound(picture.width * scale), qRound(picture.height * scale),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    return image;
}

QImage makeTile(const ShippedPicture &picture, const QString &title, const QString &subtitle,
                Drawing drawing, qreal scale)
{
    QImage image = canvas(picture, scale);
    image.fill(windowGrey);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paintNavyPanel(p, QRectF(0.5, 0.5, picture.width - 1, picture.height - 1), 8);

    p.save();
    p.translate(8, 7);
    drawing(p);
    p.restore();

    p.setPen(QPen(QColor(70, 90, 140), 1));
    p.drawLine(QPointF(71.5, 10), QPointF(71.5, picture.height - 10));

    const qreal textLeft = 80;
    const qreal textWidth = picture.width - textLeft - 8;
    p.setPen(Qt::white);
    p.setFont(fittedFont(title, 24, true, textWidth));
    p.drawText(QRectF(textLeft, 8, textWidth, 34), Qt::AlignLeft | Qt::AlignVCenter, title);
    p.setPen(inkBlue);
    p.setFont(fittedFont(subtitle, 11, false, textWidth));
    p.drawText(QRectF(textLeft, 42, textWidth, 18), Qt::AlignLeft | Qt::AlignVCenter, subtitle);
    return image;
}

QImage makeConvertPicture(const ShippedPicture &picture, qreal scale)
{
    QImage image = canvas(picture, scale);
    image.fill(windowGrey);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paintNavyPanel(p, QRectF(0.5, 0.5, picture.width - 1, picture.height - 1), 4);
    // A light upper edge makes it read as a button that the window's border then "presses".
    p.setPen(QPen(QColor(150, 170, 215), 1));
    p.drawLine(QPointF(4, 1.5), QPointF(picture.width - 4, 1.5));

    const QString text = QStringLiteral("Convert");
    p.setPen(Qt::white);
    p.setFont(fittedFont(text, 13, true, picture.width - 9));
    p.drawText(QRectF(0, 0, picture.width, picture.height), Qt::AlignCenter, text);
    return image;
}

// The six categories' drawings, as on the tiles.
constexpr std::array<Drawing, 6> categoryDrawings{drawRuler, drawScale,       drawBeaker,
                                                  drawGrid,  drawThermometer, drawSpeedometer};

QImage makeTitlePicture(const ShippedPicture &picture, qreal scale)
{
    const qreal width = picture.width;
    QImage image = canvas(picture, scale);
    // The splash window is black, so the picture darkens towards its edges.
    QRadialGradient glow(QPointF(width / 2, 80), 230);
    glow.setColorAt(0, QColor(30, 44, 92));
    glow.setColorAt(1, QColor(0, 0, 0));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(QRectF(0, 0, width, picture.height), glow);

    const QString name = QStringLiteral("VELQ");
    QFont big = font(76, true);
    big.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    p.setFont(big);
    const QRectF nameBox(0, 6, width, 92);
    QPainterPath letters;
    const QFontMetricsF metrics(big);
    const qreal nameWidth = metrics.horizontalAdvance(name) - 6;
    letters.addText(QPointF((width - nameWidth) / 2, nameBox.top() + metrics.ascent()), big, name);
    QLinearGradient letterFill(0, nameBox.top() + 14, 0, nameBox.bottom());
    letterFill.setColorAt(0, Qt::white);
    letterFill.setColorAt(1, inkBlue);
    p.setPen(QPen(QColor(10, 16, 40), 2));
    p.setBrush(letterFill);
    p.drawPath(letters);

    // A ruler strip under the name, as on the window icon.
    const QRectF strip(40, 104, width - 80, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(amber);
    p.drawRect(strip);
    p.setPen(QPen(tickBrown, 1));
    for (int i = 0; i <= 51; ++i) {
        const qreal x = strip.left() + 1.5 + i * 5.0;
        p.drawLine(QPointF(x, strip.top()), QPointF(x, strip.top() + (i % 5 == 0 ? 7 : 3.5)));
    }

    const QString title = QStringLiteral("Ostrel Pramm Unit Converter");
    p.setPen(inkLight);
    p.setFont(fittedFont(title, 19, true, width - 20));
    p.drawText(QRectF(0, 120, width, 30), Qt::AlignCenter, title);

    const qreal size = 32;
    const qreal gap = 16;
    qreal left = (width - 6 * size - 5 * gap) / 2;
    for (Drawing drawing : categoryDrawings) {
        p.save();
        p.translate(left, 162);
        p.scale(size / 56, size / 56);
        drawing(p);
        p.restore();
        left += size + gap;
    }
    return image;
}

// The window icon keeps the old 16-colour palette and is drawn pixel by pixel, so it stays
// crisp at 32 x 32 where antialiased text would blur; at twice the size each pixel becomes a
// square of four. The theme icon below draws the same motif as shapes, for the desktop's sizes.
QImage makeIcon(const ShippedPicture &picture, qreal scale)
{
    enum : uint {
        Black = 0,
        Navy = 4,
        Yellow = 11,
        White = 15,
    };
    QImage image(32, 32, QImage::Format_Indexed8);
    image.setColorTable({qRgb(0, 0, 0), qRgb(128, 0, 0), qRgb(0, 128, 0), qRgb(128, 128, 0),
                         qRgb(0, 0, 128), qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
                         qRgb(128, 128, 128), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(255, 255, 0),
                         qRgb(0, 0, 255), qRgb(255, 0, 255), qRgb(0, 255, 255),
                         qRgb(255, 255, 255)});
    image.fill(Navy);

    // Rows of each letter; '#' is ink. E and L are a column narrower so the word keeps a
    // margin on both sides.
    const std::array<std::array<const char *, 9>, 4> glyphs{{
        {"##...##", "##...##", "##...##", "##...##", ".##.##.", ".##.##.", "..###..", "..###..",
         "...#..."},
        {"######", "######", "##....", "##....", "#####.", "##....", "##....", "######", "######"},
        {"##....", "##....", "##....", "##....", "##....", "##....", "##....", "######", "######"},
        {".#####.", "##...##", "##...##", "##...##", "##...##", "##.#.##", "##..###", ".######",
         ".....##"},
    }};
    const int top = 4;
    int left = 1;
    for (const auto &glyph : glyphs) {
        const int width = static_cast<int>(std::strlen(glyph[0]));
        for (int row = 0; row < 9; ++row) {
            for (int col = 0; col < width; ++col) {
                if (glyph[static_cast<std::size_t>(row)][col] != '#')
                    continue;
                image.setPixel(left + col, top + row, White);
                // A drop shadow to the lower right lifts the letters off the navy.
                if (image.pixelIndex(left + col + 1, top + row + 1) == Navy)
                    image.setPixel(left + col + 1, top + row + 1, Black);
            }
        }
        left += width + 1;
    }

    const int rulerTop = 18, rulerBottom = 27;
    for (int y = rulerTop; y <= rulerBottom; ++y)
        for (int x = 1; x <= 29; ++x)
            image.setPixel(x, y, Yellow);
    for (int x = 2; x <= 30; ++x)
        image.setPixel(x, rulerBottom + 1, Black);
    for (int x = 2, i = 0; x <= 29; x += 3, ++i) {
        const int length = (i % 3 == 0) ? 5 : 3;
        for (int y = rulerTop; y < rulerTop + length; ++y)
            image.setPixel(x, y, Black);
    }
    for (int y = rulerTop + 1; y <= rulerBottom + 1; ++y)
        image.setPixel(30, y, Black);
    return image.scaled(qRound(picture.width * scale), qRound(picture.height * scale));
}

QImage draw(const ShippedPicture &picture, qreal scale)
{
    auto tile = [&](const char *title, const char *subtitle, Drawing drawing) {
        return makeTile(picture, QString::fromLatin1(title), QString::fromLatin1(subtitle), drawing,
                        scale);
    };
    switch (picture.picture) {
    case Picture::Convert:
        return makeConvertPicture(picture, scale);
    case Picture::DistanceTile:
        return tile("Distance", "Millimeters to miles", drawRuler);
    case Picture::MassTile:
        return tile("Mass", "Grams, kilograms, pounds", drawScale);
    case Picture::VolumeTile:
        return tile("Volume", "Milliliters to gallons", drawBeaker);
    case Picture::AreaTile:
        return tile("Area", "Square units, hectares, acres", drawGrid);
    case Picture::TemperatureTile:
        return tile("Temperature", "Four temperature scales", drawThermometer);
    case Picture::VelocityTile:
        return tile("Velocity", "Kilometers and miles per hour", drawSpeedometer);
    case Picture::Title:
        return makeTitlePicture(picture, scale);
    case Picture::WindowIcon:
        return makeIcon(picture, scale);
    }
    return {};
}

// The theme icon: the window icon's motif, the name in white above an amber ruler on navy, as
// shapes on a 256 x 256 canvas, so that every hicolor size and the SVG come from one outline.
// Below 32 pixels the letters would run together, so the small sizes keep only the V.
constexpr qreal iconCanvas = 256;
constexpr std::array<int, 7> themeIconSizes{16, 24, 32, 48, 64, 128, 256};

struct Shape {
    QPainterPath path;
    QColor fill;
    // A top-to-bottom fade from `fill` to this colour.
    std::optional<QColor> fillBottom;
    std::optional<QColor> stroke;
    qreal strokeWidth = 0;
};

// The letters as outlines, so that the SVG needs no font and every size matches.
QPainterPath lettering(const QString &text, const QRectF &box)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    font.setPixelSize(100);
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF bounds = path.boundingRect();
    const qreal scale = std::min(box.width() / bounds.width(), box.height() / bounds.height());
    QTransform place;
    place.translate(box.center().x(), box.center().y());
    place.scale(scale, scale);
    place.translate(-bounds.center().x(), -bounds.center().y());
    return place.map(path);
}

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
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / iconCanvas, size / iconCanvas);
    for (const Shape &shape : shapes) {
        if (shape.fillBottom) {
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
    static const QRegularExpression trailingZeros(QStringLiteral("\\.?0+$"));
    return QString::number(value, 'f', 2).remove(trailingZeros);
}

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
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            data += QStringLiteral(" C") + number(e.x) + QLatin1Char(',') + number(e.y) +
                    QLatin1Char(' ') + number(c2.x) + QLatin1Char(',') + number(c2.y) +
                    QLatin1Char(' ') + number(end.x) + QLatin1Char(',') + number(end.y);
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
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << iconCanvas << "\" height=\""
        << iconCanvas << "\" viewBox=\"0 0 " << iconCanvas << ' ' << iconCanvas << "\">\n";
    int gradients = 0;
    for (const Shape &shape : shapes) {
        QString fill = shape.fill.name();
        if (shape.fillBottom) {
            const QRectF bounds = shape.path.boundingRect();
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

// Every file goes through one of these two, which make its folder and say what failed.
bool fail(const QString &path)
{
    std::fprintf(stderr, "velq_makeassets: cannot write %s\n", qPrintable(path));
    return false;
}

bool save(const QImage &image, const QString &path, std::string_view format)
{
    QDir().mkpath(QFileInfo(path).path());
    // Fixed quality keeps the JPEG bytes the same from one build to the next; other formats
    // take their default.
    const int quality = format == "JPEG" ? 92 : -1;
    return image.save(path, std::string(format).c_str(), quality) || fail(path);
}

bool write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush()) ||
           fail(path);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 4) {
        std::fprintf(stderr, "usage: velq_makeassets PICTURE-FOLDER ICON-FOLDER LIST-FILE\n");
        return 2;
    }
    const QString pictureFolder = arguments.at(1) + QLatin1Char('/');
    const QString iconFolder = arguments.at(2) + QLatin1Char('/');
    // Without any font the pictures would still be written, but with their words missing.
    if (QFontDatabase::families().isEmpty())
        std::fprintf(stderr, "velq_makeassets: warning: no fonts found, pictures will lack "
                             "their lettering (install fonts-dejavu-core)\n");

    QByteArray list;
    for (const ShippedPicture &picture : velq::assets::shippedPictures) {
        for (std::size_t i = 0; i < velq::assets::densities.size(); ++i) {
            if (!picture.isDrawnFor(i))
                continue;
            const velq::assets::Density &density = velq::assets::densities[i];
            const QString name = QString::fromStdString(velq::assets::fileFor(picture, density));
            if (!save(draw(picture, density.ratio), pictureFolder + name, picture.format))
                return 1;
            list += "picture " + name.toUtf8() + '\n';
        }
    }
    for (const int size : themeIconSizes) {
        const QString name = QStringLiteral("hicolor/%1x%1/apps/velq.png").arg(size);
        if (!save(render(iconShapes(size < 32), size), iconFolder + name, "PNG"))
            return 1;
        list += "icon " + name.toUtf8() + '\n';
    }
    const QString scalable = QStringLiteral("hicolor/scalable/apps/velq.svg");
    if (!write(iconFolder + scalable, svg(iconShapes(false)).toUtf8()))
        return 1;
    list += "icon " + scalable.toUtf8() + '\n';
    // Written last, so that a run that fails leaves no new list and the build runs it again.
    return write(arguments.at(3), list) ? 0 : 1;
}
