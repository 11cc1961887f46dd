// Opening the files that ship beside the program (pictures, ReadMe.txt) without ever waiting on
// them. Used inside the platform layer only.
#pragma once

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <memory>
#include <string>

class QWidget;

namespace velq::platform::detail {

struct ShippedFile {
    enum class State { Open, Missing, Folder, NotOrdinary, Failed };
    State state = State::Failed;
    std::unique_ptr<QFile> file; // open for reading when state is Open
    qint64 size = 0;             // as the file system reports it when opened
    QString error;               // the system's words, in lower case, when state is Failed
};

// Paths are file names as the system spells them (bytes, see ProgramFolder), never decoded.

// Opens an ordinary file for reading. A FIFO, a device or a socket of that name is refused before
// anything can block on it, so a special file beside the program can never freeze a window.
ShippedFile openShippedFile(const std::string &path);

// Whether an ordinary file of that name exists.
bool isOrdinaryFile(const std::string &path);

// Creates the file empty, when no file of that name exists and the folder lets it be made.
bool createEmptyFile(const std::string &path);

// A picture file decoded no larger than `largest` (device pixels): a file that declares a huge
// picture costs the memory of its place on the screen, not of its own size. Null when the file
// is missing, not an ordinary file or not a picture that can be read.
QImage readShippedPicture(const std::string &path, QSize largest);

// The picture for a control, at most as large as the control on its screen.
QPixmap shownPicture(const std::string &path, const QWidget &control);

} // namespace velq::platform::detail
