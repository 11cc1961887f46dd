#include "controls.h"

#include "qt/accessibility.h"
#include "qt/comboboxwidget.h"
#include "qt/lineedit.h"
#include "qt/picturewidget.h"
#include "qt/qtstrings.h"
#include "qt/textfit.h"
#include "window.h"

#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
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
} // namespace

namespace detail {

constexpr const char *announcesProperty = "velqAnnouncesNewText";

} // namespace detail

Control::Control(QWidget *widget, std::string_view name, Rect place) : m_widget(widget)
{
    m_widget->setObjectName(toQString(name));
    m_widget->setGeometry(toPixels(place));
    m_widget->show();
}

QWidget *Control::clientOf(Window &window)
{
    return window.client();
}

void Control::setVisible(bool visible)
{
    m_widget->setVisible(visible);
}

bool Control::isVisible() const
{
    return !m_widget->isHidden();
}

void Control::setEnabled(bool enabled)
{
    m_widget->setEnabled(enabled);
}

void Control::setFocus()
{
    m_widget->setFocus(Qt::OtherFocusReason);
}

void Control::setAccessibleText(std::string_view name, std::string_view description)
{
    m_widget->setAccessibleName(toQString(name));
    m_widget->setAccessibleDescription(toQString(description));
}

void Control::setTabOrder(std::initializer_list<Control *> controls)
{
    const Control *previous = nullptr;
    for (const Control *control : controls) {
        if (previous)
            QWidget::setTabOrder(previous->m_widget, control->m_widget);
        previous = control;
    }
}

TextBox::TextBox(Window &window, std::string_view name, Rect place)
    : Control(new detail::LineEdit(clientOf(window)), name, place)
{
}

detail::LineEdit *TextBox::edit() const
{
    return static_cast<detail::LineEdit *>(m_widget);
}

std::string TextBox::text() const
{
    return fromQString(edit()->text());
}

void TextBox::setText(std::string_view text)
{
    QString value = toQString(text);
    // Cut here rather than by the line edit, so that a character outside the basic plane is
    // never halved at the limit.
    const int limit = edit()->maxLength();
    if (value.size() > limit) {
        value.truncate(value.at(limit).isLowSurrogate() ? limit - 1 : limit);
    }
    edit()->setTextByProgram(value);
    showStart(*edit());
    if (edit()->property(detail::announcesProperty).toBool())
        detail::announce(edit(), value);
}

void TextBox::announceNewText()
{
    edit()->setProperty(detail::announcesProperty, true);
}

void TextBox::reserveRoomFor(std::initializer_list<std::string_view> texts)
{
    QStringList list;
    for (std::string_view text : texts)
        list << toQString(text);
    edit()->setProperty(detail::roomForProperty, list);
}

void TextBox::setMaxLength(int length)
{
    edit()->setMaxLength(length);
}

void TextBox::selectAll()
{
    edit()->selectAll();
}

void TextBox::setReadOnly(bool readOnly)
{
    edit()->setReadOnly(readOnly);
}

void TextBox::setColours(Colour background, Colour text)
{
    // A box is painted in Base and Text, but the Adwaita styles (the dark one and the high
    // contrast ones too) paint a disabled box's panel in Window: with both set, every style keeps
    // the colours, enabled or not.
    setColourRoles(m_widget, QPalette::Base, QPalette::Text, background, text);
    setColourRoles(m_widget, QPalette::Window, QPalette::WindowText, background, text);
    // Under an application style sheet the palette gives way to the sheet's, as with a label.
    keepColours(*m_widget, toQColor(background), toQColor(text));
}

void TextBox::onKeyPress(std::function<void(int &)> handler)
{
    // A box with key rules asks no input method to compose into it; what a dead key, the compose
    // key or an input method sends it all the same meets the rules (LineEdit::inputMethodEvent).
    edit()->setAttribute(Qt::WA_InputMethodEnabled, !handler);
    edit()->onKeyPress = std::move(handler);
}

void TextBox::onGotFocus(std::function<void()> handler)
{
    edit()->onGotFocus = std::move(handler);
}

namespace {
// A ComboBox's widget is the QComboBox its constructor made.
QComboBox *comboBoxOf(QWidget *widget)
{
    return static_cast<QComboBox *>(widget);
}
} // namespace

ComboBox::ComboBox(Window &window, std::string_view name, Rect place)
    : Control(new detail::ComboBoxWidget(clientOf(window)), name, place)
{
    detail::setAccessibleKind(m_widget, detail::AccessibleKind::ComboBox);
    QComboBox *combo = comboBoxOf(m_widget);
    // A unit chosen from the list shows from its first letter, should it ever be too long.
    QObject::connect(combo, &QComboBox::activated, combo,
                     [combo] { showStart(*combo->lineEdit()); });
    // The list holds the units and nothing else: typed text is not added, and not completed
    // either, since the text is compared exactly as it stands.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
}

void ComboBox::addItem(std::string_view item)
{
    QComboBox *combo = comboBoxOf(m_widget);
    const QString text = combo->currentText();
    combo->addItem(toQString(item));
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
}

std::string ComboBox::text() const
{
    return fromQString(comboBoxOf(m_widget)->currentText());
}

void ComboBox::setText(std::string_view text)
{
    QComboBox *combo = comboBoxOf(m_widget);
    combo->setEditText(toQString(text));
    showStart(*combo->lineEdit());
}

Picture::Picture(Window &window, std::string_view name, Rect place)
    : Control(new detail::PictureWidget(clientOf(window), true), name, place)
{
}

Picture::Picture(Window &window, std::string_view name, Rect place, ShowOnly)
    : Control(new detail::PictureWidget(clientOf(window), false), name, place)
{
}

detail::PictureWidget *Picture::picture() const
{
    return static_cast<detail::PictureWidget *>(m_widget);
}

bool Picture::load(const std::string &path)
{
    return picture()->load(path);
}

void Picture::setPlaceholder(std::string_view words)
{
    picture()->placeholder = toQString(words);
    picture()->update();
}

void Picture::setBorder(bool shown)
{
    picture()->border = shown;
    picture()->update();
}

void Picture::onMouseDown(std::function<void()> handler)
{
    picture()->onMouseDown = std::move(handler);
}

void Picture::onMouseUp(std::function<void()> handler)
{
    picture()->onMouseUp = std::move(handler);
}

void Picture::onClick(std::function<void()> handler)
{
    picture()->onClick = std::move(handler);
}

Label::Label(Window &window, std::string_view name, Rect place, std::string_view caption)
    : Control(new QLabel(toQString(caption), clientOf(window)), name, place)
{
    m_widget->setAutoFillBackground(true);
}

void Label::setColours(Colour background, Colour text)
{
    setColourRoles(m_widget, QPalette::Window, QPalette::WindowText, background, text);
    keepColours(*m_widget, toQColor(background), toQColor(text));
}

void Label::setFont(int points, bool bold, bool italic)
{
    QFont font = m_widget->font();
    font.setPointSize(points);
    font.setBold(bold);
    font.setItalic(italic);
    // Label places were measured with a narrower face than today's sans faces; a condensed one
    // (or the face narrowed, where it has none) keeps neighbouring words from covering each other.
    font.setStretch(QFont::Condensed);
    setFace(*m_widget, font);
}

void Label::fitToCaption()
{
    m_widget->adjustSize();
}

void Label::keepClearOf(const Label &left)
{
    const QRect mine = m_widget->geometry();
    const QRect theirs = left.m_widget->geometry();
    const bool sameLine = mine.top() <= theirs.bottom() && theirs.top() <= mine.bottom();
    if (!sameLine || mine.left() < theirs.left())
        return;
    if (mine.left() <= theirs.right())
        m_widget->move(theirs.right() + 1, mine.top());
}

Button::Button(Window &window, std::string_view name, Rect place, std::string_view caption)
    : Control(new QPushButton(toQString(caption), clientOf(window)), name, place)
{
    // Return and keypad Enter press the focused button, as Space does; the windows are not
    // dialogs, where Qt would do so by itself.
    static_cast<QPushButton *>(m_widget)->setAutoDefault(true);
    m_widget->setAccessibleName(wordsOf(toQString(caption)));
}

void Button::onClick(std::function<void()> handler)
{
    QObject::connect(static_cast<QPushButton *>(m_widget), &QPushButton::clicked, m_widget,
                     [handler = std::move(handler)] { handler(); });
}

} // namespace velq::platform