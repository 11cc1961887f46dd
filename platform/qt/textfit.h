// The face the windows' controls are drawn in, and whether a text fits the box that shows it.
// Qt-aware, so only the platform layer and the window tests include it.
#pragma once

// The boxes that fit their texts keep their faces and colours under a style sheet as well, and
// find both here.

#include <QFont>
#include <QSize>
#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace velq::platform::detail {

// Liberation Sans at 8 points: its widths are those of the classic 8-point dialog face the
// layout's boxes were sized for, so the layout's proportions hold whatever font the desktop
// prefers; a user who wants bigger text scales the whole program with the desktop.
QFont windowFont();

// Room, in logical pixels, for the single line of a line edit of the given size: the style's
// contents rectangle less the text margins and the line edit's own margin of 2 on either side.
int textRoom(const QLineEdit &edit, QSize size);
int textRoom(const QLineEdit &edit); // at its present size
// The room in the edit field of an editable combo box, left of its arrow.
int textRoom(const QComboBox &combo);
int textRoom(const QPushButton &button);

// The width a line edit needs to show the text whole: its advance, rounded up, and the caret.
int textWidth(const QFont &font, const QString &text);

// Whether the line edit shows its whole text, or else puts its caret at the start so that the
// text's beginning is in view.
void showStart(QLineEdit &edit);

// Makes the window's font smaller, a pixel at a time and not below 9 pixels, until every box on
// it shows its texts whole: its own text, a combo box's list entries, a button's caption and the
// texts a box keeps room for. The text margins a style sets inside line edits are first cut to 2
// pixels a side; a style with wide padding still may get a smaller size.
void fitFontToBoxes(QWidget &window);

// A line edit's property with the texts (a QStringList) it must always have room for.
inline constexpr char roomForProperty[] = "velqRoomFor";

} // namespace velq::platform::detail
