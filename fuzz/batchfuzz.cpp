// velq-convert --batch on any bytes: both request readers agree wherever the fast one takes a
// line, every answer is one line of valid JSON of the documented shape, and the stream gives
// the same answers wherever its chunks split.
#include "cli/batch.h"
#include "fuzzcheck.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using velq::fuzz::check;

void checkAnswer(std::string_view line, const std::string &answer)
{
    if (answer.empty()) {
        check(line.find_first_not_of(" \t\r") == std::string_view::npos,
              "a request line got no answer", line);
        return;
    }
    check(answer.find('\n') == answer.size() - 1, "an answer is not exactly one line", line);
    check(nlohmann::json::accept(answer), "an answer is not valid JSON", line);
    // Valid JSON is valid UTF-8; what a terminal that shows the answer would act on is left:
    // a C0 control, DEL, or a C1 control (U+0080 to U+009F, 0xc2 0x80 to 0xc2 0x9f).
    for (std::size_t i = 0; i + 1 < answer.size(); ++i) {
        const auto byte = static_cast<unsigned char>(answer[i]);
        const auto next = static_cast<unsigned char>(answer[i + 1]);
        check(byte >= 0x20 && byte != 0x7f && !(byte == 0xc2 && next < 0xa0),
              "an answer holds a control character", line);
    }
    const auto json = nlohmann::json::parse(answer);
    check(json.is_object() && !json.empty(), "an answer is not a non-empty object", line);
    if (json.contains("error")) {
        check(json.size() == 1 && json["error"].is_string(), "an error answer holds more", line);
        return;
    }
    const bool message = json.contains("message");
    check(json.size() == (json.contains("output") ? 1u : 0u) + (message ? 3u : 0u),
          "an answer holds unknown members", line);
    for (const auto &[key, value] : json.items())
        check(value.is_string(), "an answer member is not a string", line);
    if (message) {
        const auto icon = json["icon"].get<std::string>();
        check(icon == "exclamation" || icon == "critical" || icon == "information",
              "an unknown icon", line);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);

    std::string expected;
    std::string_view rest = bytes;
    std::size_t lineNumber = 0;
    while (!rest.empty()) {
        ++lineNumber;
        const auto end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);

        velq::cli::RequestView fast;
        if (velq::cli::parseRequestFast(line, fast)) {
            std::string storage;
            const auto general = velq::cli::parseRequestJson(line, lineNumber, storage);
            check(std::holds_alternative<velq::cli::RequestView>(general) &&
                      std::get<velq::cli::RequestView>(general) == fast,
                  "the two request readers disagree", line);
        }
        std::string answer;
        velq::cli::processBatchLine(line, lineNumber, answer);
        checkAnswer(line, answer);
        expected += answer;
    }

    // Below the longest line the stream must answer exactly as line by line, however split.
    if (size > velq::cli::BatchProcessor::maxLineLength)
        return 0;
    velq::cli::BatchProcessor processor;
    std::string streamed;
    const std::size_t split = size == 0 ? 0 : data[0] % (size + 1);
    processor.feed(bytes.substr(0, split), streamed);
    processor.feed(bytes.substr(split), streamed);
    processor.finish(streamed);
    check(streamed == expected, "the stream answered differently from line by line", bytes);
    return 0;
}
