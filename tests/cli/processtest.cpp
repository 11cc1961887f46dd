// The built velq-convert as a script meets it: a process with pipes, exit statuses and streams.
#include "engine/category.h"
#include "tests/workedexamples.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <limits>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Where a run's standard output goes: a pipe the test reads, a pipe nobody reads any more, or
// a device that is always full.
enum class Output { Pipe, Closed, Full };

// How a run starts beyond its arguments: the standard descriptors it finds closed, as some
// launchers, cron jobs and su wrappers leave them, and the X display it is given (none, as from
// a text console, when empty).
struct Launch {
    std::vector<int> closed;
    std::string display;
};

// A running velq-convert (or velq) with its standard streams on pipes.
class Process {
public:
    explicit Process(std::vector<std::string> arguments, Output output = Output::Pipe,
                     const char *program = VELQ_CONVERT_PATH, const Launch &launch = {})
    {
        int input[2];
        int out[2];
        int err[2];
        if (::pipe(input) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0)
            throw std::runtime_error("pipe");
        // Closed before the fork, so that no write of the tool can race the reader's going away.
        if (output == Output::Closed) {
            ::close(out[0]);
            out[0] = -1;
        }
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(input[0], STDIN_FILENO);
            if (output == Output::Full) {
                if (const int full = ::open("/dev/full", O_WRONLY); full >= 0)
                    ::dup2(full, STDOUT_FILENO);
            } else {
                ::dup2(out[1], STDOUT_FILENO);
            }
            ::dup2(err[1], STDERR_FILENO);
            for (const int fd : {input[0], input[1], out[0], out[1], err[0], err[1]})
                if (fd >= 0)
                    ::close(fd);
            for (const int fd : launch.closed)
                ::close(fd);
            // As from a text console or an ssh session without X forwarding.
            ::unsetenv("DISPLAY");
            ::unsetenv("WAYLAND_DISPLAY");
            ::unsetenv("QT_QPA_PLATFORM");
            if (!launch.display.empty()) {
                ::setenv("DISPLAY", launch.display.c_str(), 1);
                // As cron or su start a program: Qt warns that the runtime folder is not set
                // as soon as it starts.
                ::unsetenv("XDG_RUNTIME_DIR");
            }
            // What a shell gives its commands, whatever the test runner ignores.
            ::signal(SIGPIPE, SIG_DFL);
            std::vector<char *> argv{const_cast<char *>(program)};
            for (std::string &argument : arguments)
                argv.push_back(argument.data());
            argv.push_back(nullptr);
            ::execv(program, argv.data());
            ::_exit(127);
        }
        ::close(input[0]);
        ::close(out[1]);
        ::close(err[1]);
        m_in = input[1];
        m_out = out[0];
        m_err = err[0];
    }

    ~Process()
    {
        // Closing the pipes has to come before the wait: a tool still reading then meets the end
        // of its input, and one blocked on a full pipe gets a write error or SIGPIPE. Otherwise a
        // test that stopped early could hang here.
        closeInput();
        for (const int fd : {m_out, m_err})
            if (fd >= 0)
                ::close(fd);
        // After wait() the number is -1, so a process is not waited for twice.
        if (m_pid > 0)
            ::waitpid(m_pid, nullptr, 0);
    }

    void write(std::string_view bytes)
    {
        while (!bytes.empty()) {
            // A pipe may take fewer bytes than offered, so the loop drops what was taken and
            // offers the rest. It blocks while the pipe is full and the tool is not reading.
            const ssize_t count = ::write(m_in, bytes.data(), bytes.size());
            if (count < 0 && errno == EINTR)
                continue;
            // A failed assertion leaves only this function, which is why it returns void; the
            // calling test runs on and is marked as failed.
            ASSERT_GT(count, 0);
            bytes.remove_prefix(static_cast<std::size_t>(count));
        }
    }

    // The tool may already have ended; only what it does about it matters.
    void writeIgnoringErrors(std::string_view bytes)
    {
        while (!bytes.empty()) {
            // Writing to a pipe without a reader raises SIGPIPE, which by default would end the
            // test program. The caller has to ignore that signal first, so that write returns -1
            // instead and the loop stops.
            const ssize_t count = ::write(m_in, bytes.data(), bytes.size());
            if (count <= 0)
                return;
            bytes.remove_prefix(static_cast<std::size_t>(count));
        }
    }

    void closeInput()
    {
        if (m_in >= 0)
            ::close(m_in);
        // Lets the destructor call this again after a test has closed the input itself.
        m_in = -1;
    }

    // Reads until `lines` line feeds have arrived, giving up after a generous wait so that a
    // tool that holds its answers back fails the test instead of hanging it.
    std::string readLines(int lines)
    {
        std::string text;
        // The result can hold more than the lines asked for, since one read takes whatever has
        // arrived, up to 4096 bytes. With no stream to read, the result is empty.
        while (m_out >= 0 && std::count(text.begin(), text.end(), '\n') < lines) {
            pollfd ready{m_out, POLLIN, 0};
            // The wait is 20 seconds for each piece, not for the whole text. Zero means that the
            // time ran out and a negative value that poll failed; both return what has been read
            // so far.
            if (::poll(&ready, 1, 20000) <= 0)
                break;
            char buffer[4096];
            const ssize_t count = ::read(m_out, buffer, sizeof buffer);
            if (count <= 0)
                break;
            text.append(buffer, static_cast<std::size_t>(count));
        }
        return text;
    }

    // The count asked for is out of reach, so reading ends only at the end of the stream, on an
    // error or when the wait runs out.
    std::string readAll() { return readLines(std::numeric_limits<int>::max()); }

    // Both streams to their ends, read side by side so that neither pipe can fill and stall
    // the tool; the same generous wait against a hang.
    std::pair<std::string, std::string> readBoth()
    {
        std::string texts[2];
        int fds[2] = {m_out, m_err};
        while (fds[0] >= 0 || fds[1] >= 0) {
            // poll skips a negative descriptor and reports no events for it, so a stream that has
            // ended no longer takes part while the other is read on.
            pollfd ready[2] = {{fds[0], POLLIN, 0}, {fds[1], POLLIN, 0}};
            if (::poll(ready, 2, 20000) <= 0)
                break;
            for (int i = 0; i < 2; ++i) {
                // Any event leads to a read, not only POLLIN: when the writer has gone, poll may
                // report just a hang-up, and it is the read returning 0 that marks the stream as
                // ended.
                if (fds[i] < 0 || ready[i].revents == 0)
                    continue;
                char buffer[4096];
                const ssize_t count = ::read(fds[i], buffer, sizeof buffer);
                if (count > 0)
                    texts[i].append(buffer, static_cast<std::size_t>(count));
                else
                    fds[i] = -1;
            }
        }
        return {texts[0], texts[1]};
    }

    // The exit status, or minus the signal that ended the process: a shell shows both an end
    // by SIGPIPE and exit(141) as 141, but other parents tell them apart.
    int wait()
    {
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
        return statusOf(status);
    }

    // The same, or nothing when the process has not ended by the deadline: it is killed then,
    // so that a hang fails the test instead of holding it up.
    std::optional<int> waitUntil(std::chrono::steady_clock::time_point deadline)
    {
        int status = 0;
        while (::waitpid(m_pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() >= deadline) {
                ::kill(m_pid, SIGKILL);
                ::waitpid(m_pid, nullptr, 0);
                m_pid = -1;
                return std::nullopt;
            }
            ::poll(nullptr, 0, 10);
        }
        m_pid = -1;
        return statusOf(status);
    }

    void kill() const { ::kill(m_pid, SIGKILL); }

private:
    static int statusOf(int status)
    {
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }

    pid_t m_pid = -1;
    int m_in = -1;
    int m_out = -1;
    int m_err = -1;
};

const std::string velocityRequest =
    R"({"category":"Velocity","from":"Mile(s)/Hour","to":"Kilometer(s)/Hour","input":"55"})";

TEST(ConvertProcess, AnswersEachBatchLineBeforeItsInputEnds)
{
    Process tool({"--batch"});
    // The input stays open while each answer is read, so a tool that saved its output until the
    // end would run into the time limit and return an empty text. Three rounds show that this
    // holds beyond the first line.
    for (int round = 0; round < 3; ++round) {
        tool.write(velocityRequest + "\n");
        EXPECT_EQ(tool.readLines(1), "{\"output\":\"88.51392\"}\n");
    }
    tool.closeInput();
    EXPECT_EQ(tool.readAll(), "");
    EXPECT_EQ(tool.wait(), 0);
}

TEST(ConvertProcess, SurvivesAnyBytesAndAnswersEveryLineWithJson)
{
    std::ostringstream input;
    // The count of 3 is needed because a plain literal would end at its first NUL. The line of x's
    // is 3145728 bytes long, three times the limit of a batch line, and the 5000 braces nest
    // without ever closing.
    input << std::string("\0\0\0", 3) << '\n'
          << "\xff\xfe\xfd\n"
          << std::string(3 << 20, 'x') << '\n'
          << std::string(5000, '{') << '\n'
          << "{\"category\":\"Mass\",\"from\":\"\\ud800\",\"to\":\"b\",\"input\":\"1\"}\n"
          << velocityRequest; // no final line feed
    Process tool({"--batch"});
    // Nothing reads the answers while this writes, which works because six short lines fit into
    // the output pipe.
    tool.write(input.str());
    tool.closeInput();
    const std::string out = tool.readAll();
    EXPECT_EQ(tool.wait(), 0);

    std::istringstream lines(out);
    std::vector<nlohmann::json> answers;
    // Each line is parsed by itself, and parse throws on anything but valid JSON, so a stray or
    // broken line fails the test.
    for (std::string line; std::getline(lines, line);)
        answers.push_back(nlohmann::json::parse(line));
    // Six lines went in, the unfinished one included, and none is blank. The assertion has to stop
    // the test before answers[5] is read from a shorter list.
    ASSERT_EQ(answers.size(), 6u) << out;
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_TRUE(answers[i].contains("error")) << answers[i];
    EXPECT_EQ(answers[5], nlohmann::json({{"output", "88.51392"}}));
}

TEST(ConvertProcess, ExitStatusTellsSuccessMessageAndUsageApart)
{
    // Half a kilometer an hour divided by 1.609344 gives 0.310685596, so a number may start with
    // its point. The second input is no number: Area empties the output before it complains, hence
    // the lone line feed with status 1. Two arguments are a usage error, status 2, with nothing on
    // standard output.
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string out;
    } cases[] = {
        {{"Velocity", "Kilometer(s)/Hour", "Mile(s)/Hour", ".5"}, 0, "0.310685596\n"},
        {{"Area", "Square Feet", "Acre(s)", "(Input Units Here)"}, 1, "\n"},
        {{"Area", "Square Feet"}, 2, ""},
    };
    for (const auto &c : cases) {
        Process tool(c.arguments);
        tool.closeInput();
        EXPECT_EQ(tool.readAll(), c.out);
        EXPECT_EQ(tool.wait(), c.status);
    }
}

std::string manyRequests()
{
    std::string many;
    // One request with its line feed is 84 bytes, so this makes 1680000 bytes, far more than a
    // Linux pipe holds by default. The tool is thus still being fed when its first write to a
    // closed output fails.
    for (int i = 0; i < 20000; ++i)
        many += velocityRequest + "\n";
    return many;
}

const std::string chooseBoth = "You must choose both Units from the Choices\n";
const std::string diskFull = "velq-convert: cannot write the output: No space left on device\n";

// A whole command line as a shell runs it: what it prints on each stream and how it ends.
struct CommandLineCase {
    // The case name ends up in the test's name, so it may hold only letters and digits.
    const char *name;
    std::vector<std::string> arguments;
    std::string input;
    Output output;
    std::string out;
    std::string err;
    int status;
    // Runs velq in place of velq-convert. This and the next member come last and have defaults, so
    // the other cases can leave them out.
    bool desktopProgram = false;
    // Compares only the start of the output, for the help text whose rest is not fixed here.
    bool outIsPrefix = false;
};

// The program a case runs: velq or velq-convert; none where velq was not built.
const char *programOf(bool desktopProgram)
{
#ifdef VELQ_PATH
    return desktopProgram ? VELQ_PATH : VELQ_CONVERT_PATH;
#else
    return desktopProgram ? nullptr : VELQ_CONVERT_PATH;
#endif
}

class CommandLine : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, PrintsOnEachStreamAndEndsAsAShellExpects)
{
    const CommandLineCase &c = GetParam();
    const char *program = programOf(c.desktopProgram);
    if (!program)
        GTEST_SKIP() << "built without the desktop program";
    ::signal(SIGPIPE, SIG_IGN);
    Process tool(c.arguments, c.output, program);
    tool.writeIgnoringErrors(c.input);
    tool.closeInput();
    const auto [out, err] = tool.readBoth();
    if (c.outIsPrefix)
        EXPECT_TRUE(out.starts_with(c.out)) << out;
    else
        EXPECT_EQ(out, c.out);
    EXPECT_EQ(err, c.err);
    EXPECT_EQ(tool.wait(), c.status);
}

// -SIGPIPE is how wait() reports an end by that signal, unlike a full disk, where the tool lives
// on to print its complaint and exits with 1. After "--" the -40 is an ordinary value: -40 times
// 9/5 plus 32 is -40 again. A hint quotes names with brackets, which a shell would otherwise
// interpret, and leaves Fahrenheight bare. A mistyped unit ends with 1, as the window's message
// does, but a mistyped category is a usage error and ends with 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLine,
    testing::Values(
        CommandLineCase{
            "Version", {"--version"}, "", Output::Pipe, "velq-convert " VELQ_VERSION "\n", "", 0},
        CommandLineCase{"DoubleDashEndsOptions",
                        {"--", "Temperature", "Celsius", "Fahrenheight", "-40"},
                        "",
                        Output::Pipe,
                        "-40\n",
                        "",
                        0},
        CommandLineCase{"DoubleDashLeavesNoOptionToTake",
                        {"--", "--list"},
                        "",
                        Output::Pipe,
                        "",
                        "velq-convert: expected CATEGORY FROM TO VALUE, got 1 argument (see "
                        "velq-convert --help)\n",
                        2},
        CommandLineCase{"NearestUnitFollowsTheWindowsMessage",
                        {"Temperature", "Fahrenheit", "Celsius", "98.6"},
                        "",
                        Output::Pipe,
                        "",
                        chooseBoth + "velq-convert: did you mean Fahrenheight?\n",
                        1},
        CommandLineCase{"NearestUnitsQuotedForTheShell",
                        {"Velocity", "miles/hour", "Kilometers/Hour", "55"},
                        "",
                        Output::Pipe,
                        "",
                        chooseBoth + "velq-convert: did you mean 'Mile(s)/Hour'?\n" +
                            "velq-convert: did you mean 'Kilometer(s)/Hour'?\n",
                        1},
        CommandLineCase{"PluralLeftOut",
                        {"Volume", "Ounce(s)", "Pint", "1"},
                        "",
                        Output::Pipe,
                        "",
                        chooseBoth + "velq-convert: did you mean 'Pint(s)'?\n",
                        1},
        CommandLineCase{"NoUnitNearEnough",
                        {"Mass", "Stone", "Gram(s)", "1"},
                        "",
                        Output::Pipe,
                        "",
                        chooseBoth,
                        1},
        CommandLineCase{"NearestCategory",
                        {"Temprature", "Celsius", "Kelvin", "1"},
                        "",
                        Output::Pipe,
                        "",
                        "velq-convert: unknown category \"Temprature\"; velq-convert --list shows "
                        "the categories\nvelq-convert: did you mean Temperature?\n",
                        2},
        // Ended by SIGPIPE, as other filters end when their reader goes away.
        CommandLineCase{
            "ClosedPipeAfterBatch", {"--batch"}, manyRequests(), Output::Closed, "", "", -SIGPIPE},
        CommandLineCase{"ClosedPipeAfterList", {"--list"}, "", Output::Closed, "", "", -SIGPIPE},
        CommandLineCase{"FullDiskAfterList", {"--list"}, "", Output::Full, "", diskFull, 1},
        CommandLineCase{"FullDiskAfterBatch",
                        {"--batch"},
                        velocityRequest + "\n",
                        Output::Full,
                        "",
                        diskFull,
                        1},
        CommandLineCase{"FullDiskAfterConversion",
                        {"Velocity", "Mile(s)/Hour", "Kilometer(s)/Hour", "55"},
                        "",
                        Output::Full,
                        "",
                        diskFull,
                        1},
        CommandLineCase{"DesktopProgramVersionWithoutADisplay",
                        {"--version"},
                        "",
                        Output::Pipe,
                        "velq " VELQ_VERSION "\n",
                        "",
                        0,
                        true},
        CommandLineCase{"DesktopProgramHelpWithoutADisplay",
                        {"--help"},
                        "",
                        Output::Pipe,
                        "Usage: velq ",
                        "",
                        0,
                        true,
                        true},
        CommandLineCase{"DesktopProgramOnAFullDisk",
                        {"--version"},
                        "",
                        Output::Full,
                        "",
                        "velq: cannot write the output: No space left on device\n",
                        1,
                        true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ConvertProcess, GivesTheWorkedExamplesThroughTheBatchMode)
{
    std::string requests;
    std::string expected;
    for (const auto &e : velq::testing::workedExamples) {
        const std::string category(velq::engine::categoryName(e.category));
        // dump() escapes the names as JSON needs and writes the object on one line, which the
        // batch mode relies on, since a line feed ends a request.
        requests +=
            nlohmann::json{
                {"category", category}, {"from", e.from}, {"to", e.to}, {"input", e.input}}
                .dump() +
            "\n";
        // The output is pasted in without escaping, so the examples may hold only texts that JSON
        // takes as they are. Requests and answers are built in the same order, because the batch
        // mode answers in the order of its lines.
        expected += std::string("{\"output\":\"") + e.output + "\"}\n";
    }
    Process tool({"--batch"});
    // All requests are written before any answer is read, so the answers together have to fit into
    // the output pipe; a much longer table of examples would need reading in between.
    tool.write(requests);
    tool.closeInput();
    EXPECT_EQ(tool.readAll(), expected);
    EXPECT_EQ(tool.wait(), 0);
}

// A private Xvfb server for the runs of velq that connect to X, started once for the suite.
class PrivateXServer {
public:
    PrivateXServer()
    {
        int ready[2];
        if (::pipe2(ready, O_CLOEXEC) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            // -displayfd: Xvfb picks a free display and writes its number once clients can
            // connect. -noreset: it stays up between the runs, each its only client.
            ::fcntl(ready[1], F_SETFD, 0);
            const int null = ::open("/dev/null", O_RDWR);
            for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
                ::dup2(null, fd);
            const std::string fd = std::to_string(ready[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24",
                     "-nolisten", "tcp", "-noreset", static_cast<char *>(nullptr));
            ::_exit(127);
        }
        ::close(ready[1]);
        std::string number;
        while (!number.ends_with('\n')) {
            pollfd readable{ready[0], POLLIN, 0};
            char digit;
            if (::poll(&readable, 1, 30000) <= 0 || ::read(ready[0], &digit, 1) != 1)
                break;
            number += digit;
        }
        ::close(ready[0]);
        if (number.ends_with('\n'))
            m_display = ":" + number.substr(0, number.size() - 1);
    }

    ~PrivateXServer()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }

    // Empty when Xvfb is not installed or did not start.
    const std::string &display() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_display;
};

// Generous: a hang is what is looked for, and the machines that run this are busy building.
constexpr std::chrono::seconds hangDeadline{60};

// A run started with some of its standard descriptors closed: the descriptors it then opens
// itself (velq's X connection, a picture file) must not take their numbers, or what it writes
// to standard error goes into them. Its other streams say just what they say otherwise.
struct ClosedStreamsCase {
    const char *name;
    std::vector<int> closed;
    std::vector<std::string> arguments;
    int status;
    std::string out;
    std::string err;
    bool desktopProgram = false;
    bool onX = false;
};

class ClosedStandardStreams : public testing::TestWithParam<ClosedStreamsCase> {
protected:
    static void TearDownTestSuite()
    {
        delete s_xServer;
        s_xServer = nullptr;
    }
    // Started for the first run that needs it.
    static const std::string &xDisplay()
    {
        if (!s_xServer)
            s_xServer = new PrivateXServer;
        return s_xServer->display();
    }

private:
    static inline PrivateXServer *s_xServer = nullptr;
};

TEST_P(ClosedStandardStreams, RunAsWithThemOpenAndNeverHang)
{
    const ClosedStreamsCase &c = GetParam();
    const char *program = programOf(c.desktopProgram);
    if (!program)
        GTEST_SKIP() << "built without the desktop program";
    if (c.onX && xDisplay().empty())
        GTEST_SKIP() << "Xvfb is not installed (scripts/setup-deps test installs it)";
    ::signal(SIGPIPE, SIG_IGN);
    const auto deadline = std::chrono::steady_clock::now() + hangDeadline;
    Process tool(c.arguments, Output::Pipe, program, {c.closed, c.onX ? xDisplay() : ""});
    tool.closeInput();
    const auto [out, err] = tool.readBoth();
    const std::optional<int> status = tool.waitUntil(deadline);
    ASSERT_TRUE(status) << "still running after " << hangDeadline.count() << " s";
    EXPECT_EQ(*status, c.status);
    EXPECT_EQ(out, c.out);
    // Qt may say more before velq's own line, the runtime folder's warning among it.
    if (c.desktopProgram)
        EXPECT_TRUE(err.ends_with(c.err)) << err;
    else
        EXPECT_EQ(err, c.err);
}

const std::string velqUsage = "velq: unknown option \"--foo\" (see velq --help)\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, ClosedStandardStreams,
    testing::Values(
        // Closed input is an empty one.
        ClosedStreamsCase{"BatchInput", {0}, {"--batch"}, 0, "", ""},
        ClosedStreamsCase{"ConversionOutput",
                          {1},
                          {"Velocity", "Mile(s)/Hour", "Kilometer(s)/Hour", "55"},
                          0,
                          "",
                          ""},
        ClosedStreamsCase{
            "ConversionError", {2}, {"Distance", "Feet", "Yard(s)", "six"}, 1, "\n", ""},
        ClosedStreamsCase{"AllThreeOnASuccess",
                          {0, 1, 2},
                          {"Velocity", "Mile(s)/Hour", "Kilometer(s)/Hour", "55"},
                          0,
                          "",
                          ""},
        ClosedStreamsCase{
            "AllThreeOnAMessage", {0, 1, 2}, {"Temperature", "Kelvin", "Rankin", "1"}, 1, "", ""},
        ClosedStreamsCase{"AllThreeOnAUsageError", {0, 1, 2}, {"Time"}, 2, "", ""},
        ClosedStreamsCase{"DesktopProgramVersionOutput", {1}, {"--version"}, 0, "", "", true},
        // Qt's X connection is made before velq looks at what is left of the command line, and
        // its usage line follows Qt's warning about the runtime folder.
        ClosedStreamsCase{"DesktopProgramOnXInput", {0}, {"--foo"}, 2, "", velqUsage, true, true},
        ClosedStreamsCase{"DesktopProgramOnXOutput", {1}, {"--foo"}, 2, "", velqUsage, true, true},
        ClosedStreamsCase{"DesktopProgramOnXError", {2}, {"--foo"}, 2, "", "", true, true},
        ClosedStreamsCase{
            "DesktopProgramOnXAllThree", {0, 1, 2}, {"--foo"}, 2, "", "", true, true}),
    [](const auto &info) { return std::string(info.param.name); });

// The whole start, as a launcher that closed standard error starts velq: its first window
// shows on the X server.
TEST_F(ClosedStandardStreams, DesktopProgramShowsItsWindowWithStandardErrorClosed)
{
#ifndef VELQ_PATH
    GTEST_SKIP() << "built without the desktop program";
#else
    constexpr const char *xdotool = "/usr/bin/xdotool";
    if (xDisplay().empty() || ::access(xdotool, X_OK) != 0)
        GTEST_SKIP() << "Xvfb or xdotool is not installed (scripts/setup-deps test)";
    const Launch onX{{}, xDisplay()};
    Process velq({}, Output::Pipe, VELQ_PATH, {{STDERR_FILENO}, xDisplay()});
    velq.closeInput();
    const auto deadline = std::chrono::steady_clock::now() + hangDeadline;
    bool shown = false;
    while (!shown && std::chrono::steady_clock::now() < deadline) {
        // The class is velq's windows' alone; Qt's hidden helper windows have none.
        Process search({"search", "--onlyvisible", "--class", "^velq$"}, Output::Pipe, xdotool,
                       onX);
        search.closeInput();
        shown = !search.readAll().empty();
        search.wait();
        if (!shown)
            ::poll(nullptr, 0, 100);
    }
    velq.kill();
    EXPECT_TRUE(shown) << "no window of velq's shown after " << hangDeadline.count() << " s";
    EXPECT_EQ(velq.readAll(), "");
#endif
}

} // namespace
