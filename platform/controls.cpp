#include "controls.h"

#include "qt/accessibility.h"
#include "qt/comboboxwidget.h"
#include "qt/lineedit.h"
#include "qt/picturewidget.h"
#include "qt/qtstrings.h"
#include "qt/stylesheet.h"
#include "qt/textfit.h"
#include "qt/windowparts.h"

#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRect>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace velq::platform {

namespace {
QColor toQColor(Colour colour)
{
    return QColor(colour.red, colour.green, colour.blue);
}

QRect toPixels(Rect place)
{
    return QRect(platform::toPixels(place.left), platform::toPixels(place.top),
                 platform::toPixels(place.width), platform::toPixels(place.height));
}

void setColourRoles(QWidget *widget, QPalette::ColorRole backgroundRole,
                    QPalette::ColorRole textRole, Colour background, Colour text)
{
    QPalette palette = widget->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, backgroundRole, toQColor(background));
        palette.setColor(group, textRole, toQColor(text));
    }
    widget->setPalette(palette);
}

// The words of a caption, as a screen reader should say them: without the access key's marker,
// and without the signs drawn around them ("Continue -->"), which a speech synthesizer would
// read out one by one.
QString wordsOf(const QString &caption)
{
    QString plain;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == u'&' && i + 1 < caption.size())
            ++i;
        plain += caption.at(i);
    }
    QStringList words;
    for (const QString &word : plain.split(u' ', Qt::SkipEmptyParts)) {
        if (std::any_of(word.cbegin(), word.cend(), [](QChar c) { return c.isLetterOrNumber(); }))
            words << word;
    }
    return words.join(u' ');
}

QWidget *clientOf(Window &window)
{
    return detail::WindowParts::clientArea(window);
}

// Each control's handle is the widget its constructor made.
detail::LineEdit *editOf(WidgetHandle *widget)
{
    return static_cast<detail::LineEdit *>(detail::qtObject(widget));
}

QComboBox *comboBoxOf(WidgetHandle *widget)
{
    return static_cast<QComboBox *>(detail::qtObject(widget));
}

detail::PictureWidget *pictureOf(WidgetHandle *widget)
{
    return static_cast<detail::PictureWidget *>(detail::qtObject(widget));
}

QPushButton *buttonOf(WidgetHandle *widget)
{
    return static_cast<QPushButton *>(detail::qtObject(widget));
}
} // namespace

namespace detail {

constexpr const char *announcesProperty = "velqAnnouncesNewText";

} // namespace detail

Control::Control(WidgetHandle *widget, std::string_view name, Rect place) : m_widget(widget)
{
    QWidget *shown = detail::qtObject(m_widget);
    shown->setObjectName(detail::toQString(name));
    shown->setGeometry(toPixels(place));
    shown->show();
}

void Control::setVisible(bool visible)
{
    detail::qtObject(m_widget)->setVisible(visible);
}

bool Control::isVisible() const
{
    return !detail::qtObject(m_widget)->isHidden();
}

void Control::setEnabled(bool enabled)
{
    detail::qtObject(m_widget)->setEnabled(enabled);
}

void Control::setFocus()
{
    detail::qtObject(m_widget)->setFocus(Qt::OtherFocusReason);
}

void Control::setAccessibleText(std::string_view name, std::string_view description)
{
    detail::qtObject(m_widget)->setAccessibleName(detail::toQString(name));
    detail::qtObject(m_widget)->setAccessibleDescription(detail::toQString(description));
}

void Control::setTabOrder(std::initializer_list<Control *> controls)
{
    const Control *previous = nullptr;
    for (const Control *control : controls) {
        if (previous)
            QWidget::setTabOrder(detail::qtObject(previous->m_widget),
                                 detail::qtObject(control->m_widget));
        previous = control;
    }
}

TextBox::TextBox(Window &window, std::string_view name, Rect place)
    : Control(detail::handleOf(new detail::LineEdit(clientOf(window))), name, place)
{
}

std::string TextBox::text() const
{
    return detail::fromQString(editOf(m_widget)->text());
}

void TextBox::setText(std::string_view text)
{
    QString value = detail::toQString(text);
    // Cut here rather than by the line edit, so that a character outside the basic plane is
    // never halved at the limit.
    const int limit = editOf(m_widget)->maxLength();
    if (value.size() > limit) {
        value.truncate(value.at(limit).isLowSurrogate() ? limit - 1 : limit);
    }
    editOf(m_widget)->setTextByProgram(value);
    detail::showStart(*editOf(m_widget));
    if (editOf(m_widget)->property(detail::announcesProperty).toBool())
        detail::announce(editOf(m_widget), value);
}

void TextBox::announceNewText()
{
    editOf(m_widget)->setProperty(detail::announcesProperty, true);
}

void TextBox::reserveRoomFor(std::initializer_list<std::string_view> texts)
{
    QStringList list;
    for (std::string_view text : texts)
        list << detail::toQString(text);
    editOf(m_widget)->setProperty(detail::roomForProperty, list);
}

void TextBox::setMaxLength(int length)
{
    editOf(m_widget)->setMaxLength(length);
}

void TextBox::selectAll()
{
    editOf(m_widget)->selectAll();
}

void TextBox::setReadOnly(bool readOnly)
{
    editOf(m_widget)->setReadOnly(readOnly);
}

void TextBox::setColours(Colour background, Colour text)
{
    // A box is painted in Base and Text, but the Adwaita styles (the dark one and the high
    // contrast ones too) paint a disabled box's panel in Window: with both set, every style keeps
    // the colours, enabled or not.
    setColourRoles(detail::qtObject(m_widget), QPalette::Base, QPalette::Text, background, text);
    setColourRoles(detail::qtObject(m_widget), QPalette::Window, QPalette::WindowText, background,
                   text);
    // Under an application style sheet the palette gives way to the sheet's, as with a label.
    detail::keepColours(*detail::qtObject(m_widget), toQColor(background), toQColor(text));
}

void TextBox::onKeyPress(std::function<void(int &)> handler)
{
    // A box with key rules asks no input method to compose into it; what a dead key, the compose
    // key or an input method sends it all the same meets the rules (LineEdit::inputMethodEvent).
    editOf(m_widget)->setAttribute(Qt::WA_InputMethodEnabled, !handler);
    editOf(m_widget)->onKeyPress = std::move(handler);
}

void TextBox::onGotFocus(std::function<void()> handler)
{
    editOf(m_widget)->onGotFocus = std::move(handler);
}

ComboBox::ComboBox(Window &window, std::string_view name, Rect place)
    : Control(detail::handleOf(new detail::ComboBoxWidget(clientOf(window))), name, place)
{
    detail::setAccessibleKind(detail::qtObject(m_widget), detail::AccessibleKind::ComboBox);
    QComboBox *combo = comboBoxOf(m_widget);
    // A unit chosen from the list shows from its first letter, should it ever be too long.
    QObject::connect(combo, &QComboBox::activated, combo,
                     [combo] { detail::showStart(*combo->lineEdit()); });
    // The list holds the units and nothing else: typed text is not added, and not completed
    // either, since the text is compared exactly as it stands.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
}

void ComboBox::addItem(std::string_view item)
{
    QComboBox *combo = comboBoxOf(m_widget);
    const QString text = combo->currentText();
    combo->addItem(detail::toQString(item));
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
}

std::string ComboBox::text() const
{
    return detail::fromQString(comboBoxOf(m_widget)->currentText());
}

void ComboBox::setText(std::string_view text)
{
    QComboBox *combo = comboBoxOf(m_widget);
    combo->setEditText(detail::toQString(text));
    detail::showStart(*combo->lineEdit());
}

Picture::Picture(Window &window, std::string_view name, Rect place)
    : Control(detail::handleOf(new detail::PictureWidget(clientOf(window), true)), name, place)
{
}

Picture::Picture(Window &window, std::string_view name, Rect place, ShowOnly)
    : Control(detail::handleOf(new detail::PictureWidget(clientOf(window), false)), name, place)
{
}

bool Picture::load(const std::string &path)
{
    return pictureOf(m_widget)->load(path);
}

void Picture::setPlaceholder(std::string_view words)
{
    pictureOf(m_widget)->placeholder = detail::toQString(words);
    pictureOf(m_widget)->update();
}

void Picture::setBorder(bool shown)
{
    pictureOf(m_widget)->border = shown;
    pictureOf(m_widget)->update();
}

void Picture::onMouseDown(std::function<void()> handler)
{
    pictureOf(m_widget)->onMouseDown = std::move(handler);
}

void Picture::onMouseUp(std::function<void()> handler)
{
    pictureOf(m_widget)->onMouseUp = std::move(handler);
}

void Picture::onClick(std::function<void()> handler)
{
    pictureOf(m_widget)->onClick = std::move(handler);
}

Label::Label(Window &window, std::string_view name, Rect place, std::string_view caption)
    : Control(detail::handleOf(new QLabel(detail::toQString(caption), clientOf(window))), name,
              place)
{
    detail::qtObject(m_widget)->setAutoFillBackground(true);
}

void Label::setColours(Colour background, Colour text)
{
    setColourRoles(detail::qtObject(m_widget), QPalette::Window, QPalette::WindowText, background,
                   text);
    detail::keepColours(*detail::qtObject(m_widget), toQColor(background), toQColor(text));
}

void Label::setFont(int points, bool bold, bool italic)
{
    QFont font = detail::qtObject(m_widget)->font();
    font.setPointSize(points);
    font.setBold(bold);
    font.setItalic(italic);
    // Label places were measured with a narrower face than today's sans faces; a condensed one
    // (or the face narrowed, where it has none) keeps neighbouring words from covering each other.
    font.setStretch(QFont::Condensed);
    detail::setFace(*detail::qtObject(m_widget), font);
}

void Label::fitToCaption()
{
    detail::qtObject(m_widget)->adjustSize();
}

void Label::keepClearOf(const Label &left)
{
    const QRect mine = detail::qtObject(m_widget)->geometry();
    const QRect theirs = detail::qtObject(left.m_widget)->geometry();
    const bool sameLine = mine.top() <= theirs.bottom() && theirs.top() <= mine.bottom();
    if (!sameLine || mine.left() < theirs.left())
        return;
    if (mine.left() <= theirs.right())
        detail::qtObject(m_widget)->move(theirs.right() + 1, mine.top());
}

Button::Button(Window &window, std::string_view name, Rect place, std::string_view caption)
    : Control(detail::handleOf(new QPushButton(detail::toQString(caption), clientOf(window))), name,
              place)
{
    // Return and keypad Enter press the focused button, as Space does; the windows are not
    // dialogs, where Qt would do so by itself.
    buttonOf(m_widget)->setAutoDefault(true);
    buttonOf(m_widget)->setAccessibleName(wordsOf(detail::toQString(caption)));
}

void Button::onClick(std::function<void()> handler)
{
    QPushButton *button = buttonOf(m_widget);
    QObject::connect(button, &QPushButton::clicked, button,
                     [handler = std::move(handler)] { handler(); });
}

} // namespace velq::platform