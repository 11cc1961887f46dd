// The command line of velq-convert.
#include "commandline.h"

#include "batch.h"
#include "engine/category.h"
#include "engine/unicodetext.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

namespace velq::cli {

namespace {

using engine::Category;

// The raw string needs its own delimiter: with none, the )" inside "Yard(s)" in the batch example
// would end the text there.
constexpr std::string_view usageText =
    R"usage(Usage: velq-convert [--] CATEGORY FROM TO VALUE
       velq-convert --list [CATEGORY]
       velq-convert --batch
       velq-convert --help
       velq-convert --version

Converts a value between units the way a VELQ category window does.

  velq-convert CATEGORY FROM TO VALUE
      Prints the text the output box would receive. When the window would show
      a message box, prints the message on standard error and exits with
      status 1 (after the output text, possibly an empty line, when the window
      would also change its output box). A "--" before CATEGORY ends the
      options, so that no argument after it is taken for one.

  velq-convert --list [CATEGORY]
      Lists the categories, or the unit names of one category in list order.

  velq-convert --batch
      Reads one JSON request per line from standard input, such as
        {"category": "Distance", "from": "Feet", "to": "Yard(s)", "input": "6"}
      and writes one JSON answer per line, in the same order: "output" when
      the output box would receive a new text, and "message", "icon"
      ("exclamation", "critical" or "information") and "title" when a message
      box would follow. A line that is not such a request is answered with
      {"error": "..."} and the batch goes on. Lines end with LF or CRLF and
      hold at most 1048576 bytes, the CR not counted. Empty lines and lines of
      blanks get no answer; members other than the four are ignored.

  velq-convert --help
      Shows this text.

  velq-convert --version
      Shows the version.

Category names match without regard to case. Unit names must be written
exactly as the windows list them (see --list); for a name that is not in the
list, the nearest spellings follow the message on standard error.

Exit status: 0 on success, 1 when a message box would be shown or on a read
or write failure, 2 on a usage error. When the reader of standard output goes
away, the tool ends quietly, as other filters do (141 in a shell).
)usage";

// A text the user gave, in quotes for a message: as the JSON string literal --batch answers
// would hold, so that an escape sequence, a C1 control, DEL or a line break in it shows as an
// escape instead of acting on the terminal, and bytes that are not UTF-8 show as \ufffd.
std::string quoted(std::string_view userText)
{
    std::string literal;
    engine::appendJsonString(literal, userText);
    return literal;
}

int usageError(std::ostream &err, std::string_view problem)
{
    err << "velq-convert: " << problem << " (see velq-convert --help)\n";
    return static_cast<int>(ExitStatus::UsageError);
}

// Letters and digits only, in lower case, so that "miles/hour" and "Mile(s)/Hour" meet.
std::string spellingKey(std::string_view name)
{
    std::string key;
    // The casts to unsigned char are needed because the character functions are undefined for
    // negative values, which bytes outside ASCII can be where char is signed.
    for (const char c : name)
        if (std::isalnum(static_cast<unsigned char>(c)))
            key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

// Edits (insertions, deletions, substitutions, swaps of neighbours) from a to b.
std::size_t editDistance(std::string_view a, std::string_view b)
{
    // d[i][j] is the cost of turning the first i characters of a into the first j of b. Row and
    // column 0 stand for the empty prefix, hence the extra one in both sizes and the plain counts
    // they are filled with.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j)
        d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t substitution = d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, substitution});
            // A swap of neighbours costs one edit on top of the prefixes before the pair: "fete"
            // for "feet" gives d[2][2] + 1 = 1, where substitutions alone would need 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

// The names closest to `typed`, all of them when several are as close; none when even the
// closest needs more edits than a slip of the fingers would make.
std::vector<std::string_view> nearestNames(std::string_view typed,
                                           std::span<const std::string_view> names)
{
    const std::string key = spellingKey(typed);
    std::vector<std::string_view> nearest;
    // Has no meaning while `nearest` is empty, which is why the comparison below tests for that
    // first.
    std::size_t best = 0;
    for (const std::string_view name : names) {
        const std::string nameKey = spellingKey(name);
        // One edit, plus one for each full four characters of the name's key: "feet" allows 2, so
        // "foot" still finds it, and "mileshour" allows 3.
        const std::size_t limit = 1 + nameKey.size() / 4;
        // The length difference alone needs that many edits; this also keeps a huge argument
        // from costing a huge table.
        if (key.size() > nameKey.size() + limit)
            continue;
        const std::size_t distance = editDistance(key, nameKey);
        if (distance > limit)
            continue;
        if (nearest.empty() || distance < best) {
            nearest.assign({name});
            best = distance;
        } else if (distance == best) {
            nearest.push_back(name);
        }
    }
    return nearest;
}

// As it would be typed at a shell prompt: 'Mile(s)/Hour', but Fahrenheight bare.
std::string shellWord(std::string_view name)
{
    // An empty name has to be quoted, since nothing bare at a prompt stands for an empty argument.
    const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || std::strchr("_-./,:+=@%", c);
    });
    if (plain)
        return std::string(name);
    std::string quoted = "'";
    // A single quote can't be written between single quotes, so it closes them, adds an escaped
    // quote and opens them again: a'b becomes 'a'\''b'.
    for (const char c : name)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

void suggest(std::ostream &err, std::string_view typed, std::span<const std::string_view> names)
{
    const std::vector<std::string_view> nearest = nearestNames(typed, names);
    if (nearest.empty())
        return;
    err << "velq-convert: did you mean ";
    for (std::size_t i = 0; i < nearest.size(); ++i) {
        if (i > 0)
            err << (i + 1 == nearest.size() ? " or " : ", ");
        err << shellWord(nearest[i]);
    }
    err << "?\n";
}

std::vector<std::string_view> categoryNames()
{
    std::vector<std::string_view> names;
    for (const Category category : engine::allCategories)
        names.push_back(engine::categoryName(category));
    return names;
}

int unknownCategory(std::ostream &err, std::string_view name)
{
    err << "velq-convert: unknown category " << quoted(name)
        << "; velq-convert --list shows the categories\n";
    suggest(err, name, categoryNames());
    return static_cast<int>(ExitStatus::UsageError);
}

// A reader that has gone away is no failure of the tool's: `velq-convert --batch | head -1`
// has got what it asked for, so nothing is said and the status is the one a shell gives a
// program that its reader's departure ended.
int writeFailure(std::ostream &err, int error)
{
    if (error == EPIPE)
        return static_cast<int>(ExitStatus::ReaderGone);
    err << "velq-convert: cannot write the output";
    // errno is still 0 when the stream failed without a system error; strerror would then print a
    // text that reads like success.
    if (error != 0)
        err << ": " << std::strerror(error);
    err << '\n';
    return static_cast<int>(ExitStatus::Failure);
}

// Flushes `out` and reports its failure with the reason the system gave, which callers clear
// errno for before they write so that an older error is not taken for it.
int finishOutput(std::ostream &out, std::ostream &err)
{
    // Buffered text may not reach the system until now, so a failure such as a full disk can first
    // show here. errno is read right after, before another call can change it.
    out.flush();
    return out ? static_cast<int>(ExitStatus::Success) : writeFailure(err, errno);
}

int list(std::span<const std::string_view> arguments, std::ostream &out, std::ostream &err)
{
    if (arguments.size() > 1)
        return usageError(err, "--list takes at most one CATEGORY");
    // Cleared before the first write, as finishOutput expects. An unknown category returns before
    // anything is written to `out`.
    errno = 0;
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
    return finishOutput(out, err);
}

// Needs exactly four arguments, which runCommandLine checks before the call. An outcome can hold
// both an output and a message, so neither branch below excludes the other.
int convertOne(std::span<const std::string_view> arguments, std::ostream &out, std::ostream &err)
{
    const auto category = engine::categoryFromName(arguments[0]);
    if (!category)
        return unknownCategory(err, arguments[0]);
    const engine::Outcome outcome =
        engine::convert(*category, arguments[1], arguments[2], arguments[3]);
    errno = 0;
    if (outcome.output)
        out << outcome.output->view() << '\n';
    // Flushed before the message so the two come in that order when both streams go to one
    // terminal. When this fails, the write error is reported in place of the message.
    if (const int status = finishOutput(out, err); status != 0)
        return status;
    if (outcome.message) {
        err << outcome.message->text << '\n';
        // The message stays the window's; the hint below it is the tool's own.
        const auto units = engine::unitList(*category);
        // The hint depends on the names alone: a message shown for another reason, with both units
        // in the list, gets none. The comparison is exact, so a name in the wrong case leads to a
        // hint.
        if (std::find(units.begin(), units.end(), arguments[1]) == units.end())
            suggest(err, arguments[1], units);
        // The same wrong name given for both units brings one hint, not two.
        if (arguments[2] != arguments[1] &&
            std::find(units.begin(), units.end(), arguments[2]) == units.end())
            suggest(err, arguments[2], units);
        return static_cast<int>(ExitStatus::Failure);
    }
    return static_cast<int>(ExitStatus::Success);
}

// Reads blocks until the input ends, writing and flushing the answers for each before reading the
// next, so a program that sends a line and waits for its answer is not left hanging. Blocks may
// cut a line anywhere; the processor keeps the unfinished part from one round to the next.
int batch(std::ostream &out, std::ostream &err, int inputFd)
{
    BatchProcessor processor;
    std::vector<char> buffer(1 << 16);
    std::string answers;
    answers.reserve(1 << 18);
    for (;;) {
        const ssize_t count = ::read(inputFd, buffer.data(), buffer.size());
        if (count < 0) {
            // A signal interrupted the read before any data came, so nothing is lost by trying
            // again.
            if (errno == EINTR)
                continue;
            err << "velq-convert: cannot read the input: " << std::strerror(errno) << '\n';
            return static_cast<int>(ExitStatus::Failure);
        }
        // A count of 0 means the end of input. finish may still add an answer for a last line
        // without a newline, so the loop goes on to write before it returns below.
        if (count == 0)
            processor.finish(answers);
        else
            processor.feed({buffer.data(), static_cast<std::size_t>(count)}, answers);
        // read may have set errno earlier, as after EINTR; a left-over value would be given as the
        // reason for a write failure.
        errno = 0;
        out.write(answers.data(), static_cast<std::streamsize>(answers.size()));
        if (const int status = finishOutput(out, err); status != 0)
            return status;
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
        errno = 0;
        out << usageText;
        return finishOutput(out, err);
    }
    if (first == "--version") {
        if (arguments.size() > 1)
            return usageError(err, "--version takes no arguments");
        errno = 0;
        out << "velq-convert " VELQ_VERSION "\n";
        return finishOutput(out, err);
    }
    if (first == "--list")
        return list(arguments.subspan(1), out, err);
    if (first == "--batch") {
        if (arguments.size() > 1)
            return usageError(err, "--batch takes no arguments");
        return batch(out, err, inputFd);
    }
    // A category never begins with '-'; a VALUE such as '-5' may, so only the first argument
    // is taken for an option, and "--" there leaves none to take.
    if (first == "--")
        arguments = arguments.subspan(1);
    else if (first.starts_with('-'))
        return usageError(err, "unknown option " + quoted(first));
    if (arguments.size() != 4)
        return usageError(err, "expected CATEGORY FROM TO VALUE, got " +
                                   std::to_string(arguments.size()) + " argument" +
                                   (arguments.size() == 1 ? "" : "s"));
    return convertOne(arguments, out, err);
}

} // namespace velq::cli
