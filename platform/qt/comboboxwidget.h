// The widget of a ComboBox: an editable combo box whose list drops down wide enough for its
// entries.
#pragma once

#include <QComboBox>

class QWidget;

namespace velq::platform::detail {

// The list drops down at least as wide as its longest entry needs, so no entry shows cut short
// in the middle: Qt sizes it by the closed box, which a style's list entries can outgrow.
class ComboBoxWidget final : public QComboBox {
public:
    explicit ComboBoxWidget(QWidget *parent);

    void showPopup() override;
};

} // namespace velq::platform::detail
