// The widget of a TextBox: a line edit whose every way in for a character meets the box's key
// handler, and which keeps caret and selection across focus changes.
#pragma once

#include <QLineEdit>
#include <QString>

#include <functional>
#include <optional>

class QDropEvent;
class QEvent;
class QFocusEvent;
class QInputMethodEvent;
class QKeyEvent;
class QWidget;

namespace velq::platform::detail {

class LineEdit final : public QLineEdit {
public:
    explicit LineEdit(QWidget *parent);

    std::function<void(int &)> onKeyPress;
    std::function<void()> onGotFocus;

    // A text the program sets leaves the caret where setting it puts it, even when it is the
    // text the box held as the focus left (a Paste of the same text while in a unit list).
    void setTextByProgram(const QString &text);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    struct Place {
        QString text;
        int cursor;
        int start;
        int length;
    };

    void typeCharacters(const QString &text);
    void insertCharacter(int code);
    void updateSelectionColours();
    Place current() const;
    void restore(const Place &place);

    bool m_holdsWindowFocus = false;
    bool m_settingSelectionColours = false;
    std::optional<Place> m_left;
};

} // namespace velq::platform::detail
