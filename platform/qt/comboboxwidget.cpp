#include "comboboxwidget.h"

#include "accessibility.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QScrollBar>

namespace velq::platform::detail {

// The field the unit is typed in takes edits from assistive tools as the text boxes do. It is
// made with the box, before the box is first shown: a field made later would not take the
// window's face from an application style sheet's rules.
ComboBoxWidget::ComboBoxWidget(QWidget *parent) : QComboBox(parent)
{
    auto *field = new QLineEdit(this);
    setAccessibleKind(field, AccessibleKind::LineEdit);
    setLineEdit(field);
}

void ComboBoxWidget::showPopup()
{
    QAbstractItemView *list = view();
    int width = list->sizeHintForColumn(0) + 2 * list->frameWidth();
    if (count() > maxVisibleItems())
        width += list->verticalScrollBar()->sizeHint().width();
    list->setMinimumWidth(width);
    QComboBox::showPopup();
}

} // namespace velq::platform::detail
