// The --batch mode of velq-convert.
#include "batch.h"

#include "engine/unicodetext.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <optional>

namespace velq::cli {

namespace {

using engine::Category;
using engine::Icon;
using engine::Outcome;

// The request's members, by their place in memberNames.
enum Member : std::size_t { categoryMember, fromMember, toMember, inputMember, memberCount };
// The order must match enum Member: a member's number serves as its index here, as its slot in the
// arrays of texts and as its bit in parseRequestFast. It also decides which missing member
// parseRequestJson reports first.
constexpr std::array<std::string_view, memberCount> memberNames = {"category", "from", "to",
                                                                   "input"};

// Printable ASCII except the quote and the backslash: what a string may hold on the fast path.
constexpr std::array<bool, 256> plainCharacters = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x7f; ++c)
        plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return plain;
}();

// Exactly the four blanks JSON allows. A wider test such as std::isspace would let the fast reader
// accept a form feed between tokens, which the general reader rejects.
bool isJsonBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The member each length of key can name, or memberCount. The names differ in length, so a key
// is compared with one name at most.
constexpr auto memberOfLength = [] {
    constexpr std::size_t longest =
        std::ranges::max(memberNames, {}, &std::string_view::size).size();
    // The longest name is "category" with 8 characters, so the table has slots 0 to 8. Slots 8, 4,
    // 2 and 5 name a member, and the others keep memberCount.
    std::array<std::size_t, longest + 1> members{};
    members.fill(memberCount);
    for (std::size_t member = 0; member < memberCount; ++member)
        members[memberNames[member].size()] = member;
    return members;
}();
// With two names of one length the later would overwrite the earlier in the table, and the earlier
// member's key would no longer be recognised. Reading each name back finds that at compile time.
static_assert(
    [] {
        for (std::size_t member = 0; member < memberCount; ++member)
            if (memberOfLength[memberNames[member].size()] != member)
                return false;
        return true;
    }(),
    "two members whose names have the same length need another way to tell keys apart");

// The member a key names, or memberCount.
std::size_t memberIndex(std::string_view key)
{
    if (key.size() >= memberOfLength.size())
        return memberCount;
    const std::size_t member = memberOfLength[key.size()];
    // Equal length is not enough: "form" lands on the slot of "from" and is turned away by the
    // comparison.
    return member != memberCount && key == memberNames[member] ? member : memberCount;
}

// A cursor that moves forward over one line without copying it. A failed call may leave m_pos
// advanced, so the caller gives up on the line instead of trying another token. The strings it
// hands out point into the text, which has to outlive them.
class FastReader {
public:
    explicit FastReader(std::string_view text) : m_text(text) {}

    void skipBlanks()
    {
        while (m_pos < m_text.size() && isJsonBlank(m_text[m_pos]))
            ++m_pos;
    }

    bool take(char c)
    {
        skipBlanks();
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    // A string of printable ASCII without escapes; anything else is left to the general reader.
    bool plainString(std::string_view &value)
    {
        if (!take('"'))
            return false;
        const std::size_t start = m_pos;
        // One look-up a byte: the loop runs over every character scripts send.
        const auto *bytes = reinterpret_cast<const unsigned char *>(m_text.data());
        const std::size_t size = m_text.size();
        // The bytes are read as unsigned, so 0x80 and above index the upper half of the table
        // instead of turning into negative indexes.
        while (m_pos < size && plainCharacters[bytes[m_pos]])
            ++m_pos;
        // The loop stops at the end, at a quote, or at a character such as a backslash; just the
        // quote closes a plain string. Testing for the end first avoids reading past it.
        if (m_pos == size || bytes[m_pos] != '"')
            return false;
        value = m_text.substr(start, m_pos - start);
        ++m_pos;
        return true;
    }

    bool atEnd()
    {
        skipBlanks();
        return m_pos == m_text.size();
    }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

std::string inQuotes(std::string_view name)
{
    std::string text = "\"";
    text += name;
    text += '"';
    return text;
}

std::string_view iconName(Icon icon)
{
    switch (icon) {
    case Icon::Exclamation:
        return "exclamation";
    case Icon::Critical:
        return "critical";
    case Icon::Information:
        return "information";
    }
    return "exclamation";
}

// The length of a line without the carriage return of a CRLF ending, which belongs to the
// ending and not to the request: a line meets the limit alike whichever way it ends.
std::size_t contentLength(std::string_view line)
{
    return line.size() - (line.ends_with('\r') ? 1 : 0);
}

void appendError(std::string &out, std::string_view text)
{
    out += "{\"error\":";
    engine::appendJsonString(out, text);
    out += "}\n";
}

} // namespace

bool parseRequestFast(std::string_view line, RequestView &request)
{
    FastReader reader(line);
    if (!reader.take('{'))
        return false;
    std::array<std::string_view, memberCount> values;
    unsigned seen = 0;
    // Four rounds that each accept a member not seen before leave no room for a missing one, so no
    // separate check for that follows.
    for (std::size_t member = 0; member < memberCount; ++member) {
        if (member > 0 && !reader.take(','))
            return false;
        std::string_view key;
        if (!reader.plainString(key))
            return false;
        const std::size_t index = memberIndex(key);
        // Unknown and repeated members are rare; the general reader owns their meaning.
        if (index == memberCount || (seen & (1u << index)) != 0)
            return false;
        seen |= 1u << index;
        if (!reader.take(':') || !reader.plainString(values[index]))
            return false;
    }
    if (!reader.take('}') || !reader.atEnd())
        return false;
    const auto category = engine::categoryFromName(values[categoryMember]);
    if (!category)
        return false;
    // Set last, so a declined line leaves the caller's request as it was. The three texts view
    // `line`.
    request = {*category, values[fromMember], values[toMember], values[inputMember]};
    return true;
}

std::variant<RequestView, RequestError>
parseRequestJson(std::string_view line, std::size_t lineNumber, std::string &storage)
{
    const std::string atLine = "not valid JSON at line " + std::to_string(lineNumber);
    // The JSON library takes a NUL byte for the end of its input and would read a request up
    // to it, answering a line whose rest is garbage; JSON allows no raw NUL anywhere.
    if (const auto nul = line.find('\0'); nul != std::string_view::npos)
        return RequestError{atLine + ", column " + std::to_string(nul + 1) + ": NUL byte"};
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(line);
    } catch (const nlohmann::json::parse_error &error) {
        // The library was given this line alone and calls it line 1 ("[json.exception.
        // parse_error.101] parse error at line 1, column 5: syntax error ..."): the input's own
        // line takes its place, and the column, counted in bytes as the library counts it, stays.
        std::string_view what = error.what();
        if (const auto detail = what.find(": "); detail != std::string_view::npos)
            what.remove_prefix(detail + 2);
        return RequestError{atLine + ", column " + std::to_string(error.byte) + ": " +
                            std::string(what)};
    } catch (const nlohmann::json::exception &error) {
        // A number beyond the range of a double, which the library reports without a place.
        std::string_view what = error.what();
        // Drop the library's "[json.exception.out_of_range.406] " tag.
        if (const auto tagEnd = what.find("] ");
            !what.empty() && what[0] == '[' && tagEnd != std::string_view::npos)
            what.remove_prefix(tagEnd + 2);
        return RequestError{atLine + ": " + std::string(what)};
    }
    if (!document.is_object())
        return RequestError{"a request must be a JSON object"};

    std::array<const std::string *, memberCount> texts{};
    for (std::size_t index = 0; index < memberCount; ++index) {
        const auto member = document.find(memberNames[index]);
        if (member == document.end())
            return RequestError{"missing member " + inQuotes(memberNames[index])};
        if (!member->is_string())
            return RequestError{"member " + inQuotes(memberNames[index]) + " must be a string"};
        texts[index] = member->get_ptr<const std::string *>();
    }
    const auto category = engine::categoryFromName(*texts[categoryMember]);
    if (!category)
        return RequestError{"unknown category " + inQuotes(*texts[categoryMember])};

    const std::string &from = *texts[fromMember];
    const std::string &to = *texts[toMember];
    storage = from;
    storage += to;
    storage += *texts[inputMember];
    const std::string_view all = storage;
    return RequestView{*category, all.substr(0, from.size()), all.substr(from.size(), to.size()),
                       all.substr(from.size() + to.size())};
}

void appendOutcomeJson(std::string &out, const Outcome &outcome)
{
    using namespace std::string_view_literals;
    out += '{';
    if (outcome.output) {
        // A result text holds only digits, '.', '-', '+' and 'E': nothing to escape.
        out += "\"output\":\""sv;
        out += outcome.output->view();
        out += '"';
    }
    if (outcome.message) {
        if (outcome.output)
            out += ',';
        out += "\"message\":"sv;
        engine::appendJsonString(out, outcome.message->text);
        out += ",\"icon\":\""sv;
        out += iconName(outcome.message->icon);
        out += "\",\"title\":"sv;
        engine::appendJsonString(out, outcome.message->title);
    }
    out += "}\n"sv;
}

void processBatchLine(std::string_view line, std::size_t lineNumber, std::string &out)
{
    // The '\r' of a CRLF ending is the ending's: an error's column never counts it.
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    if (line.find_first_not_of(" \t\r") == std::string_view::npos)
        return;

    RequestView request;
    if (parseRequestFast(line, request)) {
        appendOutcomeJson(
            out, engine::convert(request.category, request.from, request.to, request.input));
        return;
    }
    std::string storage;
    const auto parsed = parseRequestJson(line, lineNumber, storage);
    if (const auto *error = std::get_if<RequestError>(&parsed)) {
        appendError(out, error->text);
        return;
    }
    const auto &slow = std::get<RequestView>(parsed);
    appendOutcomeJson(out, engine::convert(slow.category, slow.from, slow.to, slow.input));
}

void BatchProcessor::feed(std::string_view chunk, std::string &out)
{
    static const std::string tooLong =
        "line longer than " + std::to_string(maxLineLength) + " bytes";
    while (!chunk.empty()) {
        const std::size_t newline = chunk.find('\n');
        if (newline == std::string_view::npos) {
            if (!m_discarding) {
                m_pending.append(chunk);
                // A carriage return at the end may be the first half of a CRLF.
                if (contentLength(m_pending) > maxLineLength) {
                    m_discarding = true;
                    m_pending = std::string();
                }
            }
            return;
        }
        const std::string_view piece = chunk.substr(0, newline);
        chunk.remove_prefix(newline + 1);
        ++m_lineNumber;
        if (m_discarding) {
            m_discarding = false;
            appendError(out, tooLong);
            continue;
        }
        std::string_view line = piece;
        if (!m_pending.empty()) {
            m_pending.append(piece);
            line = m_pending;
        }
        if (contentLength(line) > maxLineLength)
            appendError(out, tooLong);
        else
            processBatchLine(line, m_lineNumber, out);
        m_pending.clear();
    }
}

void BatchProcessor::finish(std::string &out)
{
    feed("\n", out);
    m_pending.clear();
    m_discarding = false;
    m_lineNumber = 0;
}

} // namespace velq::cli
