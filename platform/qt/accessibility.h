// How assistive technology (screen readers, voice control) sees the widgets whose Qt class alone
// does not say what they are to a user. Used by the platform layer only.
#pragma once

#include <functional>

class QString;
class QWidget;

namespace velq::platform::detail {

enum class AccessibleKind {
    // A top-level window: a frame named by its caption.
    Frame,
    // A picture that acts as a button: a push button whose Press action is a left click on it.
    PictureButton,
    // An editable combo box: named by its accessible name, its text being its value.
    ComboBox,
    // A single-line text box: its text read, selected and edited as in any line edit, except
    // that a read-only box offers no editing and takes no edits.
    LineEdit,
};

// Installs the platform's accessible interfaces on first use; cheap, and it starts no connection
// to the accessibility bus by itself.
void setAccessibleKind(QWidget *widget, AccessibleKind kind);

// Has a screen reader say the text that has just appeared in the widget, although the focus is
// elsewhere: told as a notification from the widget, the one kind of news from an unfocused object
// that screen readers speak by themselves. Nothing is sent while no assistive technology listens.
void announce(QWidget *widget, const QString &text);

// Runs a change of the widget's selection made as it takes the keyboard focus (a box that selects
// its text on entry) without telling it as a selection of its own: a screen reader presents the
// focused box with its selection, and would otherwise say the text twice.
void changeSelectionAsFocusArrives(QWidget *widget, const std::function<void()> &change);

} // namespace velq::platform::detail
