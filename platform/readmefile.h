// Reading the read-me file that ships beside the program, for the help window.
#pragma once

#include <cstdint>
#include <string>

class QByteArray;
class QString;

namespace velq::platform {

struct ReadMeFileOptions {
    // A text box of several MiB is slow to lay out; beyond this the rest is left out.
    std::int64_t shownBytesLimit = 4 * 1024 * 1024;
};

// The same for the windows, which see no Qt types: the path and the text in UTF-8.
std::string readReadMeText(const std::string &path, const ReadMeFileOptions &options = {});

// Reads the whole file as the system's 8-bit text: UTF-8 when the bytes are valid UTF-8,
// otherwise Windows-1252. Line ends and blanks stay as they are.
// A missing file is created empty (when the folder lets us) and reads as the empty text.
// A file that exists but cannot be read gives a one-line explanation instead of its text.
QString readReadMeFile(const QString &path, const ReadMeFileOptions &options = {});

// Exposed for tests: the decoding rule above.
QString decodeSystemText(const QByteArray &bytes);

} // namespace velq::platform
