#include "textfit.h"

#include "stylesheet.h"

#include <QComboBox>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace velq::platform::detail {

namespace {
constexpr int lineEditMargin = 2; // QLineEdit's own, on either side of its line
constexpr int smallestPixels = 9;
constexpr int largestTextMargin = 2;

QString withoutAccessKey(QString caption)
{
    caption.replace(QLatin1String("&&"), QLatin1String("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return caption;
}

bool fits(const QFont &font, const QStringList &texts, int room)
{
    for (const QString &text : texts) {
        if (textWidth(font, text) > room)
            return false;
    }
    return true;
}

QStringList textsOf(const QComboBox &combo)
{
    QStringList texts{combo.currentText()};
    for (int i = 0; i < combo.count(); ++i)
        texts << combo.itemText(i);
    return texts;
}

QStringList textsOf(const QLineEdit &edit)
{
    return QStringList{edit.text()} + edit.property(detail::roomForProperty).toStringList();
}

// A style drawn for boxes twice as high as the layout's may pad the text inside them by more than
// such a box can spare; a little padding is enough to keep it clear of the frame.
void cutTextMargins(QWidget &window)
{
    for (QLineEdit *edit : window.findChildren<QLineEdit *>()) {
        QMargins margins = edit->textMargins();
        margins.setLeft(std::min(margins.left(), largestTextMargin));
        margins.setRight(std::min(margins.right(), largestTextMargin));
        edit->setTextMargins(margins);
    }
}

bool everyTextFits(const QWidget &window, const QFont &font)
{
    for (const QLineEdit *edit : window.findChildren<QLineEdit *>()) {
        // A combo box's line edit is judged with its combo box.
        if (!qobject_cast<const QComboBox *>(edit->parentWidget()) &&
            !fits(font, textsOf(*edit), textRoom(*edit)))
            return false;
    }
    for (const QComboBox *combo : window.findChildren<QComboBox *>()) {
        if (combo->isEditable() && !fits(font, textsOf(*combo), textRoom(*combo)))
            return false;
    }
    for (const QPushButton *button : window.findChildren<QPushButton *>()) {
        if (!fits(font, {withoutAccessKey(button->text())}, textRoom(*button)))
            return false;
    }
    return true;
}
} // namespace

QFont windowFont()
{
    QFont font;
    // Arimo and Nimbus Sans share Liberation Sans's widths, should a desktop lack it.
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                      QStringLiteral("Nimbus Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    return font;
}

int textRoom(const QLineEdit &edit, QSize size)
{
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = QRect(QPoint(), size);
    option.lineWidth = edit.hasFrame()
                           ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit)
                           : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    const QRect contents =
        edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    return contents.marginsRemoved(edit.textMargins()).width() - 2 * lineEditMargin;
}

int textRoom(const QLineEdit &edit)
{
    return textRoom(edit, edit.size());
}

int textRoom(const QComboBox &combo)
{
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = true;
    option.frame = combo.hasFrame();
    option.subControls = QStyle::SC_All;
    const QRect field = combo.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, &combo);
    return combo.lineEdit() ? textRoom(*combo.lineEdit(), field.size()) : field.width();
}

int textRoom(const QPushButton &button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    return button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button).width();
}

int textWidth(const QFont &font, const QString &text)
{
    return static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text))) + 1;
}

void showStart(QLineEdit &edit)
{
    if (!edit.isEnabled() || textWidth(edit.font(), edit.text()) > textRoom(edit))
        edit.setCursorPosition(0);
}

void fitFontToBoxes(QWidget &window)
{
    // The style sets its paddings when it polishes a widget, which may not have happened yet.
    for (QWidget *child : window.findChildren<QWidget *>())
        child->ensurePolished();
    cutTextMargins(window);
    QFont font = windowFont();
    int pixels = QFontInfo(font).pixelSize();
    while (!everyTextFits(window, font) && pixels > smallestPixels) {
        font.setPixelSize(--pixels);
    }
    setFace(window, font);
    // Under an application style sheet the face is stated in the window's style sheet, and
    // setting that polishes every box again, paddings included.
    cutTextMargins(window);
}

} // namespace velq::platform::detail
