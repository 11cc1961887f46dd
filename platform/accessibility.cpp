#include "accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QVariant>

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

// Whether a click from the mouse would reach the widget now: shown, enabled, and not beneath a
// message box or the help window.
bool takesClicks(const QWidget *widget)
{
    if (!widget->isVisible() || !widget->isEnabled())
        return false;
    const QWidget *modal = QApplication::activeModalWidget();
    return !modal || modal == widget->window();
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
                if (target && takesClicks(target))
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
        if (actionName != showMenuAction() && actionName != pressAction())
            return;
        if (combo()->view()->isVisible())
            combo()->hidePopup();
        else
            combo()->showPopup();
    }

private:
    QComboBox *combo() const { return static_cast<QComboBox *>(widget()); }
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
        }
    }
    return nullptr;
}

} // namespace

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
