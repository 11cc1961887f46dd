// The --batch mode of velq-convert: one JSON request per line in, one JSON answer per line out.
#pragma once

#include "engine/category.h"
#include "engine/outcome.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace velq::cli {

// A request whose texts view either the input line (fast path) or a parsed JSON document.
struct RequestView {
    engine::Category category = engine::Category::Distance;
    std::string_view from;
    std::string_view to;
    std::string_view input;

    friend bool operator==(const RequestView &, const RequestView &) = default;
};

// Why a line is not a request; the text goes to the answer's "error" member.
struct RequestError {
    std::string text;

    friend bool operator==(const RequestError &, const RequestError &) = default;
};

// The hand-written reader for the shape scripts send: one object with exactly the four members,
// in any order, whose values are strings of printable ASCII without escapes. Declines
// (returns false) on anything else, so that every other line takes the general reader and both
// readers can never disagree about a line they both accept. It earns its place: a line through
// it costs a small part of what the general reader costs, as scripts/run-benchmarks
// --instructions measures.
bool parseRequestFast(std::string_view line, RequestView &request);

// The general reader (nlohmann-json). `storage` owns the texts the request views; unknown
// members are ignored so that scripts may tag their lines. A line that is not JSON is an error
// that names `lineNumber`, the line's place in the input (from 1), and the column.
std::variant<RequestView, RequestError>
parseRequestJson(std::string_view line, std::size_t lineNumber, std::string &storage);

// Appends the answer line (with its '\n') for one outcome.
void appendOutcomeJson(std::string &out, const engine::Outcome &outcome);

// Appends the answer line for one input line, which holds no '\n' and is line `lineNumber` of
// the input; a '\r' at its end is the rest of a CRLF ending, not part of the request. Lines
// that are empty or hold only blanks (space, tab, carriage return) get no answer at all.
void processBatchLine(std::string_view line, std::size_t lineNumber, std::string &out);

// Splits a byte stream into lines as it arrives, at each '\n', and numbers them from 1. Each
// chunk's complete lines are answered at once, so a caller that writes `out` after every chunk
// streams; a line longer than maxLineLength is not buffered but answered with an error when its
// end comes. The '\r' of a CRLF ending does not count toward the limit.
class BatchProcessor {
public:
    static constexpr std::size_t maxLineLength = 1 << 20;

    void feed(std::string_view chunk, std::string &out);
    // The last line may lack its '\n'. The processor then starts again at line 1.
    void finish(std::string &out);
    // The bytes kept of a line whose end has not come yet; never more than maxLineLength,
    // plus a '\r' that may begin a CRLF.
    std::size_t heldBytes() const { return m_pending.size(); }

private:
    std::string m_pending;
    bool m_discarding = false;
    std::size_t m_lineNumber = 0;
};

} // namespace velq::cli
