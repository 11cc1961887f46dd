// The faces and colours a window's widgets were given, kept under an application style sheet.
// Qt-aware, so only the platform layer and the window tests include it.
#pragma once

class QColor;
class QFont;
class QWidget;

namespace velq::platform::detail {

// Gives a window, or a widget on it with a face of its own (a start-up window's word), the face
// and keeps it there. An application style sheet, which a platform theme may set (qt6ct's
// "stylesheets="), would otherwise replace the font of every widget it names; while one is in
// force, the window's own style sheet states the face again, as a style sheet nearer the widget
// comes first. Message boxes and menus keep the desktop's font, as they size themselves to it.
void setFace(QWidget &widget, const QFont &font);
// The face given by setFace, else the widget's font.
QFont faceOf(const QWidget &widget);
// Keeps the colours a widget on a window was given in its palette, as setFace keeps its face.
void keepColours(QWidget &widget, const QColor &background, const QColor &text);
// States the window's faces and colours again: for a window's style change, which is how an
// application style sheet that comes later (a platform theme sets its own once the program runs)
// makes itself known.
void holdLook(QWidget &window);

} // namespace velq::platform::detail
