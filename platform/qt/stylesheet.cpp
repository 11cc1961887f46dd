#include "stylesheet.h"

#include "clientarea.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

namespace velq::platform::detail {

namespace {
constexpr char faceProperty[] = "velqFace";
constexpr char backgroundProperty[] = "velqBackground";
constexpr char textColourProperty[] = "velqTextColour";

// The face as style sheet declarations.
QString faceDeclarations(const QFont &font)
{
    QStringList families = font.families();
    if (families.isEmpty())
        families << font.family();
    for (QString &family : families)
        family = QLatin1Char('"') + family + QLatin1Char('"');
    const QString size = font.pixelSize() > 0 ? QString::number(font.pixelSize()) + "px"
                                              : QString::number(font.pointSizeF()) + "pt";
    return QStringLiteral("font-family: %1; font-size: %2; font-weight: %3; font-style: %4;")
        .arg(families.join(QLatin1String(", ")), size, QString::number(font.weight()),
             font.italic() ? QStringLiteral("italic") : QStringLiteral("normal"));
}
} // namespace

void setFace(QWidget &widget, const QFont &font)
{
    widget.setProperty(faceProperty, font);
    widget.setFont(font);
    holdLook(*widget.window());
}

QFont faceOf(const QWidget &widget)
{
    const QVariant face = widget.property(faceProperty);
    return face.isValid() ? face.value<QFont>() : widget.font();
}

void keepColours(QWidget &widget, const QColor &background, const QColor &text)
{
    widget.setProperty(backgroundProperty, background);
    widget.setProperty(textColourProperty, text);
    holdLook(*widget.window());
}

void holdLook(QWidget &window)
{
    if (qApp->styleSheet().isEmpty())
        return;
    const QLatin1String clientArea(detail::clientAreaObjectName);
    // What is drawn in the window's face: its controls (on the client area, lists that drop down
    // from them included) and its menu bar, not the message boxes and menus that open from it.
    QString sheet = QStringLiteral("#%1, #%1 *, QMenuBar { %2 }\n")
                        .arg(clientArea, faceDeclarations(faceOf(window)));
    // Then each widget on the client area with a face or colours of its own. A restyled widget
    // gets back the palette it had before it was first styled, so colours go in the sheet too.
    for (const QWidget *child : window.findChildren<QWidget *>()) {
        QString declarations;
        if (const QVariant face = child->property(faceProperty); face.isValid())
            declarations += faceDeclarations(face.value<QFont>());
        if (const QVariant background = child->property(backgroundProperty); background.isValid()) {
            declarations += QStringLiteral(" background-color: %1; color: %2;")
                                .arg(background.value<QColor>().name(),
                                     child->property(textColourProperty).value<QColor>().name());
        }
        if (!declarations.isEmpty() && !child->objectName().isEmpty())
            sheet += QStringLiteral("#%1 #%2 { %3 }\n")
                         .arg(clientArea, child->objectName(), declarations);
    }
    // Setting a style sheet is itself a style change: the same one again would never end.
    if (window.styleSheet() != sheet)
        window.setStyleSheet(sheet);
}

} // namespace velq::platform::detail
