// A multi-line text box with a vertical scroll bar, locked: the user can scroll, select and copy
// its text but not change it.
#pragma once

#include "controls.h"

#include <string>
#include <string_view>

namespace velq::platform {

class MultiLineTextBox final : public Control {
public:
    MultiLineTextBox(Window &window, std::string_view name, Rect place);

    // The text exactly as it was set, line ends included; the widget also carries it as its
    // "text" property for tests and accessibility tools.
    std::string text() const;
    void setText(std::string_view text);
};

} // namespace velq::platform
