// A memory figure of a running process as the kernel gives it in /proc/<process>/status: what the
// window tests check for leaks and growth, and what the benchmarks report. Plain C++, so that a
// benchmark reads it without the window tests' support.
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

namespace velq::testing {

// In KiB ("VmRSS" resident now, "VmHWM" the peak since the last reset) of this process, or of the
// one whose id is `process`; -1 when it cannot be read.
inline long long memoryKiB(std::string_view figure, const std::string &process = "self")
{
    std::ifstream status("/proc/" + process + "/status");
    const std::string field = std::string(figure) + ':';
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field))
            return std::strtoll(line.c_str() + field.size(), nullptr, 10);
    }
    return -1;
}

} // namespace velq::testing
