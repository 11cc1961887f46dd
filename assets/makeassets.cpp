// Draws the pictures that ship beside the program (assets/shippedpictures.h) into the folder
// given on the command line, and lists the files it wrote for the build to install.

#include "assets/shippedpictures.h"

#include <QColor>
#include <QFile>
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
#include <QString>
#include <QStringList>
#include <QtMath>

#include <array>
#include <cstdio>
#include <cstring>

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
    p.setPen(QPen(QColor(60, 44, 10), 1.2));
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
    p.setPen(QPen(QColor(60, 44, 10), 1));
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
// square of four.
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

bool save(const QImage &image, const QString &folder, const std::string &name,
          std::string_view format)
{
    const QString path = folder + QLatin1Char('/') + QString::fromStdString(name);
    // Fixed quality keeps the JPEG bytes the same from one build to the next.
    if (image.save(path, std::string(format).c_str(), 92))
        return true;
    std::fprintf(stderr, "velq_makeassets: cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: velq_makeassets OUTPUT-FOLDER LIST-FILE\n");
        return 2;
    }
    const QString folder = arguments.at(1);
    // Without any font the pictures would still be written, but with their words missing.
    if (QFontDatabase::families().isEmpty())
        std::fprintf(stderr, "velq_makeassets: warning: no fonts found, pictures will lack "
                             "their lettering (install fonts-dejavu-core)\n");

    // Each line "picture NAME": a file written beside the program.
    QByteArray list;
    for (const ShippedPicture &picture : velq::assets::shippedPictures) {
        for (std::size_t i = 0; i < velq::assets::densities.size(); ++i) {
            if (!picture.isDrawnFor(i))
                continue;
            const velq::assets::Density &density = velq::assets::densities[i];
            const std::string name = velq::assets::fileFor(picture, density);
            if (!save(draw(picture, density.ratio), folder, name, picture.format))
                return 1;
            list += "picture " + QByteArray::fromStdString(name) + '\n';
        }
    }
    // Written last, so that a run that fails leaves no list and the build runs it again.
    QFile listFile(arguments.at(2));
    if (!listFile.open(QIODevice::WriteOnly) || listFile.write(list) != list.size() ||
        !listFile.flush()) {
        std::fprintf(stderr, "velq_makeassets: cannot write %s\n", qPrintable(arguments.at(2)));
        return 1;
    }
    return 0;
}
