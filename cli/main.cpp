// velq-convert: the conversion engine on the command line.
#include "commandline.h"
#include "posix/standardstreams.h"

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string_view>
#include <vector>

#include <unistd.h>

int main(int argc, char **argv)
{
    if (!velq::posix::openClosedStandardStreams()) {
        // Said only where standard error is open; a closed one stays closed and silent.
        std::fputs("velq-convert: cannot open /dev/null in place of a closed standard stream\n",
                   stderr);
        return static_cast<int>(velq::cli::ExitStatus::Failure);
    }
    // Writes to a reader that has gone away fail with EPIPE instead of ending the process at
    // once, so that the output is left in a known state; runCommandLine then says so.
    std::signal(SIGPIPE, SIG_IGN);
    std::ios::sync_with_stdio(false);
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const int status = velq::cli::runCommandLine(arguments, std::cout, std::cerr, STDIN_FILENO);
    if (status == static_cast<int>(velq::cli::ExitStatus::ReaderGone)) {
        // The way `seq 1000000 | head -1` ends seq, so that shells and pipefail see the same.
        std::signal(SIGPIPE, SIG_DFL);
        std::raise(SIGPIPE);
    }
    return status;
}
