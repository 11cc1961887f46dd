// Opening the files that ship beside the program (pictures, ReadMe.txt) without ever waiting on
// them. Used inside the platform layer only.
#pragma once

#include <QFile>
#include <QString>

#include <memory>
#include <string>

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

} // namespace velq::platform::detail
