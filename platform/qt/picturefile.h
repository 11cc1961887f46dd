// Pictures that ship drawn for several screen densities: "cb.bmp" for the usual one, beside it
// "cb@1.5x.bmp" and "cb@2x.bmp" with 1.5 and 2 times as many pixels each way.
#pragma once

#include <QPixmap>
#include <QtGlobal>

#include <string>

class QWidget;

namespace velq::platform {

// Paths are file names as the system spells them (bytes, see ProgramFolder).

// The file drawn for the density, or the plain one: the least dense drawing that is at least as
// dense as the screen (the densest for a denser screen), when it exists.
std::string pictureFileFor(const std::string &path, qreal devicePixelRatio);

// The picture for a control on its screen: that file, read as every shipped picture is, or the
// plain file when the denser drawing cannot be read. A null pixmap when neither can be read.
QPixmap loadPicture(const std::string &path, const QWidget &control);

} // namespace velq::platform
