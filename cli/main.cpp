// velq-convert: the conversion engine on the command line.
#include "commandline.h"

#include <csignal>
#include <iostream>
#include <string_view>
#include <vector>

#include <unistd.h>

int main(int argc, char **argv)
{
    // A reader that goes away early should end the run with a write failure, not a signal.
    std::signal(SIGPIPE, SIG_IGN);
    std::ios::sync_with_stdio(false);
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return velq::cli::runCommandLine(arguments, std::cout, std::cerr, STDIN_FILENO);
}
