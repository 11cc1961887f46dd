// The command line of velq-convert.
#include "commandline.h"

#include "batch.h"
#include "engine/category.h"

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

namespace velq::cli {

namespace {

using engine::Category;

constexpr std::string_view usageText =
    R"usage(Usage: velq-convert CATEGORY FROM TO VALUE
       velq-convert --list [CATEGORY]
       velq-convert --batch
       velq-convert --help

Converts a value between units the way a VELQ category window does.

  velq-convert CATEGORY FROM TO VALUE
      Prints the text the output box would receive. When the window would show
      a message box, prints the message on standard error and exits with
      status 1 (after the output text, possibly an empty line, when the window
      would also change its output box).

  velq-convert --list [CATEGORY]
      Lists the categories, or the unit names of one category in list order.

  velq-convert --batch
      Reads one JSON request per line from standard input, such as
        {"category": "Distance", "from": "Feet", "to": "Yard(s)", "input": "6"}
      and writes one JSON answer per line, in the same order: "output" when
      the output box would receive a new text, and "message", "icon"
      ("exclamation", "critical" or "information") and "title" when a message
      box would follow. A line that is not such a request is answered with
      {"error": "..."} and the batch goes on. Empty lines and lines of blanks
      get no answer; members other than the four are ignored.

  velq-convert --help
      Shows this text.

Category names match without regard to case. Unit names must be written
exactly as the windows list them (see --list).

Exit status: 0 on success, 1 when a message box would be shown or on a read
or write failure, 2 on a usage error.
)usage";

int usageError(std::ostream &err, std::string_view problem)
{
    err << "velq-convert: " << problem << " (see velq-convert --help)\n";
    return static_cast<int>(ExitStatus::UsageError);
}

int unknownCategory(std::ostream &err, std::string_view name)
{
    err << "velq-convert: unknown category \"" << name
        << "\"; velq-convert --list shows the categories\n";
    return static_cast<int>(ExitStatus::UsageError);
}

int writeFailure(std::ostream &err)
{
    err << "velq-convert: cannot write the output\n";
    return static_cast<int>(ExitStatus::Failure);
}

int list(std::span<const std::string_view> arguments, std::ostream &out, std::ostream &err)
{
    if (arguments.size() > 1)
        return usageError(err, "--list takes at most one CATEGORY");
    if (arguments.empty()) {
        for (const Category category : engine::allCategories)
            out << engine::categoryName(category) << '\n';
    } else {
        const auto category = engine::categoryFromName(arguments[0]);
        if (!category)
            return unknownCategory(err, arguments[0]);
        for (const std::string_view unit : engine::unitList(*category))
            out << unit << '\n';
    }
    out.flush();
    return out ? static_cast<int>(ExitStatus::Success) : writeFailure(err);
}

int convertOne(std::span<const std::string_view> arguments, std::ostream &out, std::ostream &err)
{
    const auto category = engine::categoryFromName(arguments[0]);
    if (!category)
        return unknownCategory(err, arguments[0]);
    const engine::Outcome outcome =
        engine::convert(*category, arguments[1], arguments[2], arguments[3]);
    if (outcome.output)
        out << outcome.output->view() << '\n';
    out.flush();
    if (!out)
        return writeFailure(err);
    if (outcome.message) {
        err << outcome.message->text << '\n';
        return static_cast<int>(ExitStatus::Failure);
    }
    return static_cast<int>(ExitStatus::Success);
}

int batch(std::ostream &out, std::ostream &err, int inputFd)
{
    BatchProcessor processor;
    std::vector<char> buffer(1 << 16);
    std::string answers;
    answers.reserve(1 << 18);
    for (;;) {
        const ssize_t count = ::read(inputFd, buffer.data(), buffer.size());
        if (count < 0) {
            if (errno == EINTR)
                continue;
            err << "velq-convert: cannot read the input: " << std::strerror(errno) << '\n';
            return static_cast<int>(ExitStatus::Failure);
        }
        if (count == 0)
            processor.finish(answers);
        else
            processor.feed({buffer.data(), static_cast<std::size_t>(count)}, answers);
        out.write(answers.data(), static_cast<std::streamsize>(answers.size()));
        out.flush();
        if (!out)
            return writeFailure(err);
        answers.clear();
        if (count == 0)
            return static_cast<int>(ExitStatus::Success);
    }
}

} // namespace

int runCommandLine(std::span<const std::string_view> arguments, std::ostream &out,
                   std::ostream &err, int inputFd)
{
    if (arguments.empty())
        return usageError(err, "missing arguments");
    const std::string_view first = arguments[0];
    if (first == "--help" || first == "-h") {
        if (arguments.size() > 1)
            return usageError(err, "--help takes no arguments");
        out << usageText;
        out.flush();
        return out ? static_cast<int>(ExitStatus::Success) : writeFailure(err);
    }
    if (first == "--list")
        return list(arguments.subspan(1), out, err);
    if (first == "--batch") {
        if (arguments.size() > 1)
            return usageError(err, "--batch takes no arguments");
        return batch(out, err, inputFd);
    }
    // A category never begins with '-'; a VALUE such as '-5' may, so only the first argument
    // is taken for an option.
    if (first.starts_with('-'))
        return usageError(err, "unknown option \"" + std::string(first) + "\"");
    if (arguments.size() != 4)
        return usageError(err, "expected CATEGORY FROM TO VALUE, got " +
                                   std::to_string(arguments.size()) + " argument" +
                                   (arguments.size() == 1 ? "" : "s"));
    return convertOne(arguments, out, err);
}

} // namespace velq::cli
