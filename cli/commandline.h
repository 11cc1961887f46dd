// The command line of velq-convert, apart from main() so that tests can run it in-process.
#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace velq::cli {

// Exit statuses of velq-convert: Failure covers both a message box and a read or write failure.
// ReaderGone is what a shell reports for a program ended by SIGPIPE; main() ends the process by
// that signal itself when it can, as other filters end.
enum class ExitStatus { Success = 0, Failure = 1, UsageError = 2, ReaderGone = 141 };

// Runs velq-convert with `arguments` (the program name left out). --batch reads its requests
// from `inputFd` and writes its answers to `out` after every chunk it reads, so a script that
// talks to it through a pipe gets each answer without waiting for the end of its input.
// Read and write failures end the run with status 1 (Failure), except a reader that went away
// (EPIPE), which ends it quietly with ReaderGone.
int runCommandLine(std::span<const std::string_view> arguments, std::ostream &out,
                   std::ostream &err, int inputFd);

} // namespace velq::cli
