#include "accessibility.h"

#include "modality.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QVariant>
#include <QWindow>

#include <algorithm>

namespace velq::platform::detail {

namespace {

constexpr const char *kindProperty = "velqAccessibleKind";

// A left click, as the mouse gives it: press and release over the middle of the widget.
void clickWithLeftButton(QPointer<QWidget> widget)
{
    const QPointF middle = QRectF(widget->rect()).center();
    const QPointF global = widget->mapToGlobal(middle);
    QMouseEvent press(QEvent::MouseButtonPress, middle, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    if (!widget)
        return;
    QMouseEvent release(QEvent::MouseButtonRelease, middle, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

class PictureButtonAccessible final : public QAccessibleWidget {
public:
    explicit PictureButtonAccessible(QWidget *widget)
        : QAccessibleWidget(widget, QAccessible::Button)
    {
    }

    // The picture takes no keyboard focus, so it offers no SetFocus action either.
    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    void doAction(const QString &actionName) override
    {
        if (actionName != pressAction())
            return;
        // The click runs after the reply to the assistive tool: a conversion may open a message
        // box, whose own event loop must not hold the tool's call.
        QPointer<QWidget> target = widget();
        QMetaObject::invokeMethod(
            target,
            [target] {
                if (target && takesInput(target))
                    clickWithLeftButton(target);
            },
            Qt::QueuedConnection);
    }
};

// Qt names an editable combo box on Linux by its current text, so two unit lists reading
// "(Choose One)" could not be told apart: the combo box is named by its accessible name, when it
// has one, and its text is its value.
class ComboBoxAccessible final : public QAccessibleWidget {
public:
    explicit ComboBoxAccessible(QComboBox *combo) : QAccessibleWidget(combo, QAccessible::ComboBox)
    {
    }

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Value)
            return combo()->currentText();
        if (type == QAccessible::Name && combo()->accessibleName().isEmpty())
            return combo()->currentText();
        return QAccessibleWidget::text(type);
    }

    // The drop-down list, then the box that takes typed text.
    int childCount() const override { return combo()->lineEdit() ? 2 : 1; }

    QAccessibleInterface *child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(combo()->view());
        if (index == 1 && combo()->lineEdit())
            return QAccessible::queryAccessibleInterface(combo()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        if (child->object() == combo()->view())
            return 0;
        if (combo()->lineEdit() && child->object() == combo()->lineEdit())
            return 1;
        return -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        QLineEdit *edit = combo()->lineEdit();
        if (edit && edit->isVisible() &&
            QRect(edit->mapToGlobal(QPoint(0, 0)), edit->size()).contains(x, y))
            return QAccessible::queryAccessibleInterface(edit);
        return nullptr;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = combo()->view()->isVisible();
        state.editable = combo()->isEditable();
        return state;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    void doAction(const QString &actionName) override
    {
        if ((actionName != showMenuAction() && actionName != pressAction()) || !takesInput(combo()))
            return;
        if (combo()->view()->isVisible())
            combo()->hidePopup();
        else
            combo()->showPopup();
    }

private:
    QComboBox *combo() const { return static_cast<QComboBox *>(widget()); }
};

// Qt's own line edit interface changes a read-only box's text when asked to, and offers to. This
// one reads, selects and edits as Qt's does, but leaves editing to boxes the user could type in.
class LineEditAccessible final : public QAccessibleWidget,
                                 public QAccessibleTextInterface,
                                 public QAccessibleEditableTextInterface {
public:
    explicit LineEditAccessible(QLineEdit *edit)
        : QAccessibleWidget(edit, QAccessible::EditableText)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return edit()->isReadOnly() ? nullptr
                                        : static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Value)
            return edit()->text();
        return QAccessibleWidget::text(type);
    }

    // Where a tool has no editable text to use, it sets the whole value instead.
    void setText(QAccessible::Text type, const QString &text) override
    {
        if (type != QAccessible::Value)
            QAccessibleWidget::setText(type, text);
        else
            replaceText(0, characterCount(), text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (edit()->isReadOnly())
            state.readOnly = true;
        else
            state.editable = true;
        state.selectableText = true;
        return state;
    }

    void doAction(const QString &actionName) override
    {
        if (takesInput(widget()))
            QAccessibleWidget::doAction(actionName);
    }

    // Selection and caret: reading aids, so they follow the tool on every box.
    void selection(int index, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (index != 0 || !edit()->hasSelectedText())
            return;
        *startOffset = edit()->selectionStart();
        *endOffset = edit()->selectionEnd();
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int index) override
    {
        if (index == 0)
            edit()->deselect();
    }
    void setSelection(int index, int startOffset, int endOffset) override
    {
        if (index == 0)
            edit()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }

    QString text(int startOffset, int endOffset) const override
    {
        return edit()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(edit()->text().size()); }

    // The line edit tells where its caret is; another character lies its measured advance away.
    QRect characterRect(int offset) const override
    {
        const QString text = edit()->text();
        if (offset < 0 || offset >= text.size())
            return {};
        const QFontMetrics metrics(edit()->font());
        const QRect caret = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int x = caret.center().x() + metrics.horizontalAdvance(text.left(offset)) -
                      metrics.horizontalAdvance(text.left(edit()->cursorPosition()));
        return QRect(edit()->mapToGlobal(QPoint(x, caret.top())),
                     QSize(metrics.horizontalAdvance(text.at(offset)), caret.height()));
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        edit()->setCursorPosition(endIndex);
        edit()->setCursorPosition(startIndex);
    }
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    void deleteText(int startOffset, int endOffset) override
    {
        if (takesEdits())
            edit()->setText(edit()->text().remove(startOffset, endOffset - startOffset));
    }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    // A tool's text comes in as an input method's would, so that a box with key rules judges
    // each of its characters as if typed.
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        if (!takesEdits())
            return;
        const int length = static_cast<int>(edit()->text().size());
        const int start = std::clamp(startOffset, 0, length);
        const int end = std::clamp(endOffset, start, length);
        edit()->deselect();
        edit()->setCursorPosition(start);
        QInputMethodEvent event;
        event.setCommitString(text, 0, end - start);
        QCoreApplication::sendEvent(edit(), &event);
    }

private:
    QLineEdit *edit() const { return static_cast<QLineEdit *>(widget()); }
    bool takesEdits() const { return !edit()->isReadOnly() && takesInput(edit()); }
};

// What a widget tells assistive technology unasked: a notification it holds, with no window or
// widget of its own, named by the news it brings.
class NotificationAccessible final : public QAccessibleInterface {
public:
    NotificationAccessible(QObject *holder, QWidget *source) : m_holder(holder), m_source(source) {}

    bool isValid() const override { return m_holder && m_source; }
    QObject *object() const override { return m_holder; }
    QWindow *window() const override
    {
        return m_source ? m_source->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_source);
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text type) const override
    {
        return type == QAccessible::Name ? m_text : QString();
    }
    void setText(QAccessible::Text type, const QString &text) override
    {
        if (type == QAccessible::Name)
            m_text = text;
    }
    QRect rect() const override
    {
        return m_source ? QRect(m_source->mapToGlobal(QPoint(0, 0)), m_source->size()) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !m_source || !m_source->isVisible();
        return state;
    }

private:
    QPointer<QObject> m_holder;
    QPointer<QWidget> m_source;
    QString m_text;
};

QAccessibleInterface *createInterface(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    const QVariant kind = widget->property(kindProperty);
    if (kind.isValid()) {
        switch (static_cast<AccessibleKind>(kind.toInt())) {
        case AccessibleKind::Frame:
            // Named by the window's caption.
            return new QAccessibleWidget(widget, QAccessible::Window);
        case AccessibleKind::PictureButton:
            return new PictureButtonAccessible(widget);
        case AccessibleKind::ComboBox:
            if (auto *combo = qobject_cast<QComboBox *>(widget))
                return new ComboBoxAccessible(combo);
            break;
        case AccessibleKind::LineEdit:
            if (auto *edit = qobject_cast<QLineEdit *>(widget))
                return new LineEditAccessible(edit);
            break;
        }
    }
    return nullptr;
}

} // namespace

void announce(QWidget *widget, const QString &text)
{
    if (!QAccessible::isActive() || text.isEmpty() || !widget->isVisible())
        return;
    // One notification a widget, made on its first news and gone with the widget.
    constexpr const char *holderName = "velqNotification";
    QObject *holder =
        widget->findChild<QObject *>(QLatin1String(holderName), Qt::FindDirectChildrenOnly);
    QAccessibleInterface *notification = nullptr;
    if (!holder) {
        holder = new QObject(widget);
        holder->setObjectName(QLatin1String(holderName));
        notification = new NotificationAccessible(holder, widget);
        QAccessible::registerAccessibleInterface(notification);
    } else {
        notification = QAccessible::queryAccessibleInterface(holder);
    }
    notification->setText(QAccessible::Name, text);
    // Told as the notification appearing, which is what a screen reader speaks it for.
    QAccessibleEvent shown(notification, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

namespace {

QObject *selectionToldWithFocus = nullptr;
QAccessible::UpdateHandler passedOnTo = nullptr;

// Everything but the selection change goes on as it would have: to the handler installed before,
// or, where there was none, to the platform's accessibility bridge, which updateAccessibility
// reaches while no handler is installed.
void passOnAllButTheSelection(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::TextSelectionChanged &&
        event->object() == selectionToldWithFocus)
        return;
    if (passedOnTo) {
        passedOnTo(event);
        return;
    }
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&passOnAllButTheSelection);
}

} // namespace

void changeSelectionAsFocusArrives(QWidget *widget, const std::function<void()> &change)
{
    if (!QAccessible::isActive() || selectionToldWithFocus) {
        change();
        return;
    }
    selectionToldWithFocus = widget;
    passedOnTo = QAccessible::installUpdateHandler(&passOnAllButTheSelection);
    change();
    QAccessible::installUpdateHandler(passedOnTo);
    passedOnTo = nullptr;
    selectionToldWithFocus = nullptr;
}

void setAccessibleKind(QWidget *widget, AccessibleKind kind)
{
    // Installed once a widget exists, so after the widgets' own factory, which Qt asks last.
    static const bool installed = [] {
        QAccessible::installFactory(&createInterface);
        return true;
    }();
    (void)installed;
    widget->setProperty(kindProperty, static_cast<int>(kind));
}

} // namespace velq::platform::detail
