// The folder that holds the program, and the files that ship beside it.
#pragma once

#include <string>
#include <string_view>

namespace velq::platform {

// Paths here are file names as the system spells them: bytes, which need not be UTF-8 (a folder
// named in Latin-1 on an old system), passed on to the files' readers unchanged.
class ProgramFolder {
public:
    // The folder of the running program, from its real location.
    ProgramFolder();
    // Another folder standing in for it (tests).
    explicit ProgramFolder(std::string path);

    const std::string &path() const { return m_path; }
    // The folder joined with the file name.
    std::string file(std::string_view name) const;

private:
    std::string m_path;
};

} // namespace velq::platform
