#include "controls.h"

#include "qt/accessibility.h"
#include "qt/picturefile.h"
#include "qt/qtstrings.h"
#include "qt/textfit.h"
#include "window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStringList>
#include <QVariant>
#include <QtMath>

#include <algorithm>
#include <optional>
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

// The control code of an editing command that the line edit binds to a key other than Ctrl+letter,
// so that the key reaches the handler as the Ctrl+letter it stands for; 0 for none. The keys of
// the classic clipboard commands count on every platform, whatever else the platform's key scheme
// binds (Ctrl+Shift+Insert and the F-keys on X11, Alt+Backspace elsewhere).
int commandCode(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    const int key = event.key();
    if (key == Qt::Key_Insert && modifiers == Qt::ShiftModifier)
        return keyPaste;
    if (key == Qt::Key_Insert && modifiers == Qt::ControlModifier)
        return keyCopy;
    if (key == Qt::Key_Delete && modifiers == Qt::ShiftModifier)
        return keyCut;
    if (key == Qt::Key_Backspace && modifiers == Qt::ControlModifier)
        return keyDeleteWord;
    static constexpr std::pair<QKeySequence::StandardKey, int> commands[] = {
        {QKeySequence::Paste, keyPaste},
        {QKeySequence::Copy, keyCopy},
        {QKeySequence::Cut, keyCut},
        {QKeySequence::Undo, keyUndo},
        {QKeySequence::Redo, keyRedo},
        {QKeySequence::SelectAll, keySelectAll},
        {QKeySequence::DeleteStartOfWord, keyDeleteWord},
    };
    for (const auto &[command, code] : commands) {
        if (event.matches(command))
            return code;
    }
    return 0;
}

// The keypad's decimal key as X and Wayland number the keys (evdev's KEY_KPDOT, 83, plus 8).
// Qt marks a key as the keypad's only when the layout gives it a keypad symbol; some layouts
// give this key a plain comma or momayyez, which only its number tells from the main keyboard's.
constexpr quint32 keypadDecimalKeyCode = 91;

// Whether the key is the keypad's decimal key printing a decimal separator: the point, the comma
// or the momayyez (U+066B), which between them are the decimal separators of every locale.
bool isKeypadDecimalPoint(const QKeyEvent &event)
{
    if (!(event.modifiers() & Qt::KeypadModifier) && event.nativeScanCode() != keypadDecimalKeyCode)
        return false;
    const QString text = event.text();
    return text == QLatin1String(".") || text == QLatin1String(",") ||
           text == QStringView(u"\u066b");
}

// The character code a key press types, 0 for a key that types none (arrows, Tab, Alt+letter).
// key() rather than text(): X servers report Ctrl+V as "\x16", Qt's test events as "v". The
// keypad's decimal key types the decimal point, whatever its layout prints on it.
int characterCode(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const int key = event.key();
    const bool altOrMeta = modifiers & (Qt::AltModifier | Qt::MetaModifier);
    if ((modifiers & Qt::ControlModifier) && !altOrMeta && key >= Qt::Key_A && key <= Qt::Key_Z)
        return key - Qt::Key_A + 1;
    if (const int code = commandCode(event))
        return code;
    if (altOrMeta || (modifiers & Qt::ControlModifier))
        return 0;
    switch (key) {
    case Qt::Key_Backspace:
        return keyBackspace;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return keyEnter;
    case Qt::Key_Escape:
        return keyEscape;
    default:
        break;
    }
    if (isKeypadDecimalPoint(event))
        return '.';
    const QString text = event.text();
    if (text.isEmpty() || text.at(0).unicode() < 32 || text.at(0).unicode() == 127)
        return 0;
    return text.at(0).unicode();
}

// Whether the line edit would insert the key's text by itself: Alt+letter, or AltGr reported as
// Ctrl+Alt, carry a printable text although they type no character code.
bool insertsText(const QKeyEvent &event)
{
    const QString text = event.text();
    return !text.isEmpty() && text.at(0).isPrint();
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

class LineEdit final : public QLineEdit {
public:
    explicit LineEdit(QWidget *parent) : QLineEdit(parent)
    {
        setAccessibleKind(this, AccessibleKind::LineEdit);
        updateSelectionColours();
    }

    std::function<void(int &)> onKeyPress;
    std::function<void()> onGotFocus;

    // A text the program sets leaves the caret where setting it puts it, even when it is the
    // text the box held as the focus left (a Paste of the same text while in a unit list).
    void setTextByProgram(const QString &text)
    {
        m_left.reset();
        setText(text);
    }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::PaletteChange && !m_settingSelectionColours)
            updateSelectionColours();
        // A line edit claims Ctrl+V, Ctrl+C... before any shortcut; while a key handler is set,
        // every key that types a character goes to that handler and nowhere else.
        if (event->type() == QEvent::ShortcutOverride && onKeyPress &&
            characterCode(*static_cast<QKeyEvent *>(event)) != 0) {
            event->accept();
            return true;
        }
        return QLineEdit::event(event);
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        if (!onKeyPress) {
            QLineEdit::keyPressEvent(event);
            return;
        }
        const int typed = characterCode(*event);
        if (typed == 0) {
            // Keys that type nothing keep their editing and focus behaviour; a text that would
            // slip past the handler is not inserted.
            if (insertsText(*event))
                event->ignore();
            else
                QLineEdit::keyPressEvent(event);
            return;
        }
        // A key that types more than one character (a layout's multi-character key, or presses
        // joined by the platform) has each of them meet the handler.
        if (event->text().toUcs4().size() > 1 && !isKeypadDecimalPoint(*event)) {
            typeCharacters(event->text());
            event->accept();
            return;
        }
        int code = typed;
        onKeyPress(code);
        // Ctrl+H stands for Backspace, as the code says, though the line edit has no such key. A
        // keypad decimal key that prints a comma has its point inserted rather than its comma.
        if (code == keyBackspace)
            backspace();
        else if (code == typed && !isKeypadDecimalPoint(*event))
            QLineEdit::keyPressEvent(event);
        else if (code != 0)
            insertCharacter(code);
        event->accept();
    }

    // What an input method commits (a dead key's or the compose key's character, a character
    // entered by its code, whatever an input method on X or Wayland sends) meets the handler one
    // character at a time, exactly as if each were typed; only its uncommitted text, which the
    // box shows underlined and never holds, passes as it comes.
    void inputMethodEvent(QInputMethodEvent *event) override
    {
        if (!onKeyPress || event->commitString().isEmpty()) {
            QLineEdit::inputMethodEvent(event);
            return;
        }
        const QString committed = event->commitString();
        QInputMethodEvent uncommitted(event->preeditString(), event->attributes());
        QLineEdit::inputMethodEvent(&uncommitted);
        // Text the commit replaces is selected, for the first character let in to replace, as
        // a typed one replaces a selection.
        if (event->replacementLength() > 0)
            setSelection(cursorPosition() + event->replacementStart(), event->replacementLength());
        typeCharacters(committed);
        event->accept();
    }

    // Text dropped on the box from elsewhere is typed into it, character by character, at the
    // place it is dropped on; moving the box's own text within it types nothing new.
    void dropEvent(QDropEvent *event) override
    {
        if (!onKeyPress || event->source() == this || !event->mimeData()->hasText() ||
            isReadOnly()) {
            QLineEdit::dropEvent(event);
            return;
        }
        deselect();
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        typeCharacters(event->mimeData()->text());
        // Copied, never moved: the program it came from keeps its text whatever the rules refused.
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }

    // The box keeps caret and selection across focus changes, as the windows expect; Qt would
    // select all on Tab and deselect on leaving (even after the leaving, by a posted event), so
    // they are noted on the way out and brought back on the way in while the text is the same.
    void focusInEvent(QFocusEvent *event) override
    {
        Place place = current();
        if (m_left && m_left->text == text())
            place = *m_left;
        m_left.reset();
        QLineEdit::focusInEvent(event);
        if (event->reason() != Qt::MouseFocusReason)
            restore(place);
        // A message box, a menu or another program taking the keyboard for a while and giving it
        // back is no focus entry: the box stayed its window's focus control meanwhile. The first
        // focus of a new window is one, whatever its reason.
        const bool entry = !m_holdsWindowFocus;
        m_holdsWindowFocus = true;
        updateSelectionColours();
        if (entry && onGotFocus)
            changeSelectionAsFocusArrives(this, onGotFocus);
    }

    void focusOutEvent(QFocusEvent *event) override
    {
        const Place place = current();
        QLineEdit::focusOutEvent(event);
        restore(place);
        m_left = place;
        m_holdsWindowFocus = event->reason() == Qt::ActiveWindowFocusReason ||
                             event->reason() == Qt::PopupFocusReason ||
                             event->reason() == Qt::MenuBarFocusReason;
        updateSelectionColours();
    }

private:
    // Each character goes to the handler as its code, then is inserted, replaced or dropped as
    // the handler leaves the code. The handler may show a message box, during which the box may
    // go with its window.
    void typeCharacters(const QString &text)
    {
        const QPointer<LineEdit> alive(this);
        for (const char32_t character : text.toUcs4()) {
            int code = static_cast<int>(character);
            onKeyPress(code);
            if (!alive)
                return;
            if (code == keyBackspace)
                backspace();
            else if (code != 0)
                insertCharacter(code);
        }
    }

    void insertCharacter(int code)
    {
        const auto character = static_cast<char32_t>(code);
        insert(QString::fromUcs4(&character, 1));
    }

    struct Place {
        QString text;
        int cursor;
        int start;
        int length;
    };

    bool m_holdsWindowFocus = false;
    bool m_settingSelectionColours = false;
    std::optional<Place> m_left;

    // The selection survives the focus leaving, but only the box that holds its window's focus
    // shows it: another box draws its selected text in its plain colours, so that one field at a
    // time looks selected.
    void updateSelectionColours()
    {
        const bool shown = hasFocus() || m_holdsWindowFocus;
        const QPalette standard = QApplication::palette(this);
        QPalette colours = palette();
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            colours.setColor(group, QPalette::Highlight,
                             shown ? standard.color(group, QPalette::Highlight)
                                   : colours.color(group, QPalette::Base));
            colours.setColor(group, QPalette::HighlightedText,
                             shown ? standard.color(group, QPalette::HighlightedText)
                                   : colours.color(group, QPalette::Text));
        }
        if (colours == palette())
            return;
        m_settingSelectionColours = true;
        setPalette(colours);
        m_settingSelectionColours = false;
    }

    Place current() const
    {
        return {text(), cursorPosition(), selectionStart(), selectionLength()};
    }

    void restore(const Place &place)
    {
        if (place.start < 0 || place.length == 0) {
            setCursorPosition(place.cursor);
        } else if (place.cursor == place.start) {
            setSelection(place.start + place.length, -place.length);
        } else {
            setSelection(place.start, place.length);
        }
    }
};

// The list drops down at least as wide as its longest entry needs, so no entry shows cut short
// in the middle: Qt sizes it by the closed box, which a style's list entries can outgrow.
class ComboBoxWidget final : public QComboBox {
public:
    // The field the unit is typed in takes edits from assistive tools as the text boxes do. It is
    // made with the box, before the box is first shown: a field made later would not take the
    // window's face from an application style sheet's rules.
    explicit ComboBoxWidget(QWidget *parent) : QComboBox(parent)
    {
        auto *field = new QLineEdit(this);
        setAccessibleKind(field, AccessibleKind::LineEdit);
        setLineEdit(field);
    }

    void showPopup() override
    {
        QAbstractItemView *list = view();
        int width = list->sizeHintForColumn(0) + 2 * list->frameWidth();
        if (count() > maxVisibleItems())
            width += list->verticalScrollBar()->sizeHint().width();
        list->setMinimumWidth(width);
        QComboBox::showPopup();
    }
};

// The widget of Picture and of Image, which is a Picture that only shows.
class PictureWidget final : public QWidget {
public:
    PictureWidget(QWidget *parent, bool takesClicks) : QWidget(parent), takesClicks(takesClicks)
    {
        setFocusPolicy(Qt::NoFocus);
        if (takesClicks) {
            setCursor(Qt::PointingHandCursor);
            // Out of the keyboard's way, but a button all the same to a screen reader or voice
            // control.
            setAccessibleKind(this, AccessibleKind::PictureButton);
        } else {
            setAttribute(Qt::WA_TransparentForMouseEvents);
        }
    }

    // Read for its place on this screen, at most as large as that place in device pixels.
    bool load(const std::string &path)
    {
        const qreal ratio = devicePixelRatioF();
        pixmap = readPicture(path, ratio, QSize(qCeil(width() * ratio), qCeil(height() * ratio)));
        update();
        return !pixmap.isNull();
    }

    const bool takesClicks;
    QPixmap pixmap;
    QString placeholder;
    bool border = false;
    std::function<void()> onMouseDown;
    std::function<void()> onMouseUp;
    std::function<void()> onClick;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QRect area = rect();
        if (!pixmap.isNull()) {
            // Drawn for this density it maps pixel for pixel; any other picture is smoothed.
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawPixmap(area, pixmap);
        } else if (takesClicks) {
            // Something to click all the same. A picture that only shows leaves its area blank.
            painter.fillRect(area, QColor(192, 192, 192));
            painter.setPen(QColor(128, 128, 128));
            painter.drawRect(area.adjusted(0, 0, -1, -1));
            painter.setPen(Qt::black);
            painter.drawText(area, Qt::AlignCenter, placeholder);
        }
        if (border) {
            painter.setPen(QPen(Qt::black, 1));
            painter.drawRect(area.adjusted(0, 0, -1, -1));
        }
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        event->accept();
        if (onMouseDown)
            onMouseDown();
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        if (onMouseUp)
            onMouseUp();
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            onClick)
            onClick();
    }
};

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
