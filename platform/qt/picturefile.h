// Pictures that ship drawn for several screen densities: "cb.bmp" for the usual one, beside it
// "cb@1.5x.bmp" and "cb@2x.bmp" with 1.5 and 2 times as many pixels each way.
#pragma once

#include <QPixmap>
#include <QSize>
#include <QtGlobal>

#include <string>

namespace velq::platform::detail {

// Paths are file names as the system spells them (bytes, see ProgramFolder), never decoded.

// The file drawn for the density, or the plain one: the least dense drawing that is at least as
// dense as the screen (the densest for a denser screen), when it exists.
std::string pictureFileFor(const std::string &path, qreal devicePixelRatio);

// The one way a shipped picture is read, for the controls and the window icons alike: the file
// drawn for the density (pictureFileFor), or the plain file when the denser drawing cannot be
// read, decoded no larger than `largest` device pixels each way. A file that declares a huge
// picture costs the memory of its place on the screen, not of its own size. Null when the file
// is missing, not an ordinary file or not a picture that can be read.
QPixmap readPicture(const std::string &path, qreal devicePixelRatio, QSize largest);

} // namespace velq::platform::detail
