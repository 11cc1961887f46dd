// Reading the read-me file that ships beside the program, for the help window.
#pragma once

#include <cstdint>
#include <string>

namespace velq::platform {

struct ReadMeFileOptions {
    // A text box of several MiB is slow to lay out; beyond this the rest is left out.
    std::int64_t shownBytesLimit = 4 * 1024 * 1024;
};

// Reads the whole file: in the encoding its byte-order mark names (UTF-8, UTF-16 or UTF-32, the
// mark left out), or without one as UTF-8 with U+FFFD for the bytes that are not UTF-8, unless
// those outnumber its characters beyond ASCII: then as Windows-1252. Returned in UTF-8; line ends
// and blanks stay as they are.
// A missing file is created empty and reads as the empty text. A file that exists but cannot be
// read, is not an ordinary file, or is missing where the folder does not let it be created,
// gives a one-line explanation instead of its text.
// `path` is a file name as the system spells it (bytes, see ProgramFolder).
std::string readReadMeText(const std::string &path, const ReadMeFileOptions &options = {});

} // namespace velq::platform
