// The controls a window is laid out with. Each lives on one Window, at a place given in twips, and
// must not outlive it; the window's destruction takes the controls' widgets with it.
#pragma once

#include "geometry.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace velq::platform {

class Window;
// Stands for the control's widget, which its window owns (platform/qt/windowparts.h).
class WidgetHandle;

class Control {
public:
    void setVisible(bool visible);
    bool isVisible() const;
    void setEnabled(bool enabled);
    void setFocus();
    // What a screen reader says for the control: its name, and what it is for.
    void setAccessibleText(std::string_view name, std::string_view description);

    // The keyboard visits the controls in the order of the list, from its first.
    static void setTabOrder(std::initializer_list<Control *> controls);

protected:
    Control(WidgetHandle *widget, std::string_view name, Rect place);

    WidgetHandle *m_widget; // owned by the window
};

// The character codes of TextBox::onKeyPress that are no printable character. Ctrl+letter is the
// letter's place in the alphabet, so the editing commands come as the Ctrl+letter they stand for.
inline constexpr int keySelectAll = 1; // Ctrl+A
inline constexpr int keyCopy = 3;      // Ctrl+C
inline constexpr int keyBackspace = 8; // Ctrl+H too
inline constexpr int keyEnter = 13;
inline constexpr int keyPaste = 22; // Ctrl+V
inline constexpr int keyCut = 24;   // Ctrl+X
inline constexpr int keyRedo = 25;  // Ctrl+Y
inline constexpr int keyUndo = 26;  // Ctrl+Z
inline constexpr int keyEscape = 27;
inline constexpr int keyDeleteWord = 127; // Ctrl+Backspace: the classic box types DEL there

// A single-line text box.
class TextBox final : public Control {
public:
    TextBox(Window &window, std::string_view name, Rect place);

    std::string text() const;
    // Cut to the maximum length; a text too long for the box shows from its start, and a disabled
    // box always does.
    void setText(std::string_view text);
    void setMaxLength(int length);
    // The window's font is chosen so that each of these texts fits the box whole.
    void reserveRoomFor(std::initializer_list<std::string_view> texts);
    void selectAll();
    void setColours(Colour background, Colour text); // kept when the box is disabled
    // Refuses typing and pasting but keeps its text readable; a disabled box that is also
    // read-only is reported to screen readers as a read-only text rather than an unavailable one.
    void setReadOnly(bool readOnly);
    // From now on, each text the program sets is told to a screen reader as it appears, so
    // that a result is heard although the focus is elsewhere; an empty text is not told.
    void announceNewText();

    // Every typed character arrives here, as its character code, before it is inserted:
    // digits and letters by their code, Backspace, Enter and Escape as keyBackspace, keyEnter and
    // keyEscape, Ctrl+letter 1 to 26. The box's editing commands on other keys come as the
    // Ctrl+letter they stand for (Shift+Insert as keyPaste, Ctrl+Insert as keyCopy, Shift+Delete
    // as keyCut), Ctrl+Backspace as keyDeleteWord; none of them acts then unless its code is
    // passed on unchanged. Setting the code to 0 drops the character; another
    // code is inserted instead. Keys that type nothing (arrows, Home, End, Delete) edit as usual.
    // Every other way a character reaches the box but setText arrives here as well, one
    // character at a time, as if typed: a key that types several, what a dead key, the compose
    // key or an input method finishes, text dropped on the box, and an assistive tool's edits.
    void onKeyPress(std::function<void(int &keyAscii)> handler);
    // Runs each time the focus enters the box from elsewhere in its window (Tab, a click, a
    // command), after the box has placed caret and selection where they were (the box itself
    // never selects on focus); not when its window merely gets the keyboard back from a message
    // box, a menu or another program.
    void onGotFocus(std::function<void()> handler);
};

// An editable drop-down combo box: the text can be chosen from the list or typed.
class ComboBox final : public Control {
public:
    ComboBox(Window &window, std::string_view name, Rect place);

    // Appends to the list and leaves the text and the (empty) choice as they were.
    void addItem(std::string_view item);
    std::string text() const;
    void setText(std::string_view text);
};

// A picture that takes mouse clicks. MouseDown (any button), MouseUp, then Click (the left button
// released over the picture), in that order.
class Picture : public Control {
public:
    Picture(Window &window, std::string_view name, Rect place);

    // BMP or JPEG, fitted to the picture's size. When the file is missing or unreadable the
    // picture shows a plain frame with the placeholder words instead and keeps its place, size
    // and clicks; returns whether the file was loaded.
    bool load(const std::string &path);
    void setPlaceholder(std::string_view words);

    void setBorder(bool shown); // a single line round the picture

    void onMouseDown(std::function<void()> handler);
    void onMouseUp(std::function<void()> handler);
    void onClick(std::function<void()> handler);

protected:
    // A picture that only shows (Image): it takes no clicks and, without its file, shows no
    // placeholder either.
    struct ShowOnly {};
    Picture(Window &window, std::string_view name, Rect place, ShowOnly);
};

class Label final : public Control {
public:
    Label(Window &window, std::string_view name, Rect place, std::string_view caption);

    void setColours(Colour background, Colour text);
    void setFont(int points, bool bold, bool italic);
    void fitToCaption();
    // A word of a line of single-word labels moves right, if it must, to start where the label
    // to its left ends, so that no face's wider letters run the two words together.
    void keepClearOf(const Label &left);
};

class Button final : public Control {
public:
    Button(Window &window, std::string_view name, Rect place, std::string_view caption);

    void onClick(std::function<void()> handler);
};

} // namespace velq::platform
