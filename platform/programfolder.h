// The folder that holds the program, and the files that ship beside it.
#pragma once

#include <string>
#include <string_view>

namespace velq::platform {

class ProgramFolder {
public:
    // The folder of the running program.
    ProgramFolder();
    // Another folder standing in for it (tests).
    explicit ProgramFolder(std::string path);

    const std::string &path() const { return m_path; }
    // The folder joined with the file name by the platform's own separator.
    std::string file(std::string_view name) const;

private:
    std::string m_path;
};

} // namespace velq::platform
