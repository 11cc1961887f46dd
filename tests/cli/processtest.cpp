// The built velq-convert as a script meets it: a process with pipes, exit statuses and streams.
#include "engine/category.h"
#include "tests/workedexamples.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A running velq-convert with its standard input and output on pipes (its complaints are
// checked in-process, so standard error goes nowhere).
class Process {
public:
    explicit Process(std::vector<std::string> arguments)
    {
        int input[2];
        int output[2];
        if (::pipe(input) != 0 || ::pipe(output) != 0)
            throw std::runtime_error("pipe");
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(input[0], STDIN_FILENO);
            ::dup2(output[1], STDOUT_FILENO);
            if (const int null = ::open("/dev/null", O_WRONLY); null >= 0)
                ::dup2(null, STDERR_FILENO);
            ::close(input[0]);
            ::close(input[1]);
            ::close(output[0]);
            ::close(output[1]);
            std::vector<char *> argv{const_cast<char *>(VELQ_CONVERT_PATH)};
            for (std::string &argument : arguments)
                argv.push_back(argument.data());
            argv.push_back(nullptr);
            ::execv(VELQ_CONVERT_PATH, argv.data());
            ::_exit(127);
        }
        ::close(input[0]);
        ::close(output[1]);
        m_in = input[1];
        m_out = output[0];
    }

    ~Process()
    {
        closeInput();
        if (m_out >= 0)
            ::close(m_out);
        if (m_pid > 0)
            ::waitpid(m_pid, nullptr, 0);
    }

    void write(std::string_view bytes)
    {
        while (!bytes.empty()) {
            const ssize_t count = ::write(m_in, bytes.data(), bytes.size());
            if (count < 0 && errno == EINTR)
                continue;
            ASSERT_GT(count, 0);
            bytes.remove_prefix(static_cast<std::size_t>(count));
        }
    }

    // The tool may already have ended; only what it does about it matters.
    void writeIgnoringErrors(std::string_view bytes)
    {
        while (!bytes.empty()) {
            const ssize_t count = ::write(m_in, bytes.data(), bytes.size());
            if (count <= 0)
                return;
            bytes.remove_prefix(static_cast<std::size_t>(count));
        }
    }

    void closeOutput()
    {
        ::close(m_out);
        m_out = -1;
    }

    void closeInput()
    {
        if (m_in >= 0)
            ::close(m_in);
        m_in = -1;
    }

    // Reads until `lines` line feeds have arrived, giving up after a generous wait so that a
    // tool that holds its answers back fails the test instead of hanging it.
    std::string readLines(int lines)
    {
        std::string text;
        while (std::count(text.begin(), text.end(), '\n') < lines) {
            pollfd ready{m_out, POLLIN, 0};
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

    std::string readAll() { return readLines(std::numeric_limits<int>::max()); }

    int wait()
    {
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    pid_t m_pid = -1;
    int m_in = -1;
    int m_out = -1;
};

const std::string velocityRequest =
    R"({"category":"Velocity","from":"Mile(s)/Hour","to":"Kilometer(s)/Hour","input":"55"})";

TEST(ConvertProcess, AnswersEachBatchLineBeforeItsInputEnds)
{
    Process tool({"--batch"});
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
    input << std::string("\0\0\0", 3) << '\n'
          << "\xff\xfe\xfd\n"
          << std::string(3 << 20, 'x') << '\n'
          << std::string(5000, '{') << '\n'
          << "{\"category\":\"Mass\",\"from\":\"\\ud800\",\"to\":\"b\",\"input\":\"1\"}\n"
          << velocityRequest; // no final line feed
    Process tool({"--batch"});
    tool.write(input.str());
    tool.closeInput();
    const std::string out = tool.readAll();
    EXPECT_EQ(tool.wait(), 0);

    std::istringstream lines(out);
    std::vector<nlohmann::json> answers;
    for (std::string line; std::getline(lines, line);)
        answers.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(answers.size(), 6u) << out;
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_TRUE(answers[i].contains("error")) << answers[i];
    EXPECT_EQ(answers[5], nlohmann::json({{"output", "88.51392"}}));
}

TEST(ConvertProcess, ExitStatusTellsSuccessMessageAndUsageApart)
{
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

TEST(ConvertProcess, EndsWithAWriteFailureNotASignalWhenItsReaderGoesAway)
{
    ::signal(SIGPIPE, SIG_IGN);
    Process tool({"--batch"});
    tool.closeOutput();
    std::string many;
    for (int i = 0; i < 20000; ++i)
        many += velocityRequest + "\n";
    tool.writeIgnoringErrors(many);
    tool.closeInput();
    EXPECT_EQ(tool.wait(), 1);
}

TEST(ConvertProcess, GivesTheWorkedExamplesThroughTheBatchMode)
{
    std::string requests;
    std::string expected;
    for (const auto &e : velq::testing::workedExamples) {
        const std::string category(velq::engine::categoryName(e.category));
        requests +=
            nlohmann::json{
                {"category", category}, {"from", e.from}, {"to", e.to}, {"input", e.input}}
                .dump() +
            "\n";
        expected += std::string("{\"output\":\"") + e.output + "\"}\n";
    }
    Process tool({"--batch"});
    tool.write(requests);
    tool.closeInput();
    EXPECT_EQ(tool.readAll(), expected);
    EXPECT_EQ(tool.wait(), 0);
}

} // namespace
