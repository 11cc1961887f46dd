// velq-convert --batch: the line readers, the answers and the streaming of a byte stream.
#include "cli/batch.h"
#include "engine/unicodetext.h"
#include "terminaltext.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using velq::cli::BatchProcessor;
using velq::cli::RequestView;
using namespace std::string_literals;

std::string answer(std::string_view line)
{
    std::string out;
    velq::cli::processBatchLine(line, 1, out);
    return out;
}

// The line is a request without its line feed, while the answer is the complete output with its
// closing line feed. The name becomes the last part of the test's name, so it has to be unique in
// the list and may hold no blanks or punctuation.
struct AnswerCase {
    const char *name;
    std::string line;
    std::string answer;
};

class BatchAnswers : public testing::TestWithParam<AnswerCase> {};

// The comparison is byte for byte: the order of the members, the lack of blanks between them and
// the final line feed are all part of what is expected.
TEST_P(BatchAnswers, HoldOnlyWhatTheWindowWouldShow)
{
    EXPECT_EQ(answer(GetParam().line), GetParam().answer);
}

// This is the tail of an answer object, without its opening brace, so a case can put either "{" or
// an empty "output" member before it. The text for the missing units below is a whole object and
// only needs its line feed.
const std::string letters =
    R"j("message":"Letters are not allowed in the Input Box","icon":"critical","title":"Error"})j";
const std::string chooseBoth =
    R"j({"message":"You must choose both Units from the Choices","icon":"exclamation","title":"Error"})j";

INSTANTIATE_TEST_SUITE_P(
    Cases, BatchAnswers,
    testing::Values(
        AnswerCase{
            "FactorRule",
            R"j({"category": "Velocity", "from": "Mile(s)/Hour", "to": "Kilometer(s)/Hour", "input": "55"})j",
            "{\"output\":\"88.51392\"}\n"},
        AnswerCase{
            "FormulaRoutine",
            R"j({"category":"temperature","from":"Fahrenheight","to":"Celsius","input":"98.6"})j",
            "{\"output\":\"37\"}\n"},
        AnswerCase{"ClearFirstFailureEmptiesTheOutputThenComplains",
                   R"j({"category":"Distance","from":"Feet","to":"Yard(s)","input":"six"})j",
                   "{\"output\":\"\"," + letters + "\n"},
        AnswerCase{"ParseFirstFailureOnlyComplains",
                   R"j({"category":"Temperature","from":"Celsius","to":"Kelvin","input":""})j",
                   "{" + letters + "\n"},
        AnswerCase{
            "Refusal", R"j({"category":"Temperature","from":"Rankin","to":"Kelvin","input":"1"})j",
            R"j({"message":"Conversion between Rankin and Kelvin and vice versa are not possible","icon":"exclamation","title":"Error"})j"
            "\n"},
        AnswerCase{"PairWithoutEntry",
                   R"j({"category":"Mass","from":"(Choose One)","to":"Gram(s)","input":"1"})j",
                   chooseBoth + "\n"},
        AnswerCase{
            "MembersInAnyOrderAndOthersIgnored",
            R"j({"id": 7, "input":"100","to":"Mile(s)/Hour","from":"Kilometer(s)/Hour","category":"VELOCITY"})j",
            "{\"output\":\"62.1371192\"}\n"},
        AnswerCase{
            "EscapedTexts",
            R"j({"category":"Velocity","from":"Mile(s)\/Hour","to":"Kilometer(s)\u002fHour","input":"\u0036\u0030"})j",
            "{\"output\":\"96.56064\"}\n"},
        AnswerCase{"CarriageReturnBeforeTheLineFeed",
                   "{\"category\":\"Velocity\",\"from\":\"Mile(s)/Hour\",\"to\":\"Mile(s)/"
                   "Hour\",\"input\":\"007\"}\r",
                   "{\"output\":\"7\"}\n"},
        AnswerCase{"BlankLineIsSkipped", " \t\r", ""},
        AnswerCase{"UnknownCategory", R"j({"category":"Time","from":"a","to":"b","input":"1"})j",
                   "{\"error\":\"unknown category \\\"Time\\\"\"}\n"},
        AnswerCase{"MissingMember", R"j({"category":"Mass","from":"a","to":"b"})j",
                   "{\"error\":\"missing member \\\"input\\\"\"}\n"},
        AnswerCase{"InputMustBeText", R"j({"category":"Mass","from":"a","to":"b","input":6})j",
                   "{\"error\":\"member \\\"input\\\" must be a string\"}\n"},
        AnswerCase{"NotAnObject", R"j(["Mass","a","b","1"])j",
                   "{\"error\":\"a request must be a JSON object\"}\n"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(BatchAnswers, AreValidJsonWhateverBytesTheLineHolds)
{
    // The s suffix on the first text keeps its NUL byte and what follows; a plain literal would be
    // cut there on conversion to std::string. The others bring invalid UTF-8, control characters,
    // a lone surrogate, 100000 open brackets that would strain a recursive parser, and 1e400,
    // which is beyond the range of a double.
    const std::vector<std::string> junk = {
        "{\"category\":\"Mass\0\",\"from\":1}"s,
        "\xff\xfe{\"a\":\"\xc3\x28\"}",
        "not json at all \x01\x7f\"\\",
        "{\"category\":\"Velocity\",\"from\":\"Mile(s)/Hour\",\"to\":\"Mile(s)/"
        "Hour\",\"input\":\"\\u0000\\ud800\"}",
        std::string(100000, '['),
        "{\"category\":\"Velocity\",\"from\":\"Mile(s)/Hour\",\"to\":\"Mile(s)/"
        "Hour\",\"input\":\"1e400\"}",
    };
    for (const std::string &line : junk) {
        const std::string out = answer(line);
        // This has to stop the test before the next check: for an empty string find() returns npos
        // and size() - 1 wraps round to the same value, so the comparison would pass.
        ASSERT_FALSE(out.empty());
        // The first line feed has to be the last byte, so the answer is exactly one line, whatever
        // was echoed from the junk into it.
        EXPECT_EQ(out.find('\n'), out.size() - 1);
        EXPECT_TRUE(nlohmann::json::accept(out)) << out;
    }
}

// A NUL byte is no JSON blank: whatever follows it, the line is not one request, and a line
// that reads as a request up to the NUL must not be answered as that request.
TEST(BatchAnswers, ALineWithANulByteIsAnError)
{
    const std::string valid =
        R"j({"category":"Velocity","from":"Mile(s)/Hour","to":"Mile(s)/Hour","input":"1"})j";
    // The NUL stands after the request with garbage behind it, as the very last byte, before the
    // request, right after the opening brace (substr(1) drops the original one) and inside the
    // input text. The s suffix covers all the adjacent literals it ends, so no NUL cuts a text
    // short.
    for (const std::string &line :
         {valid + "\0 garbage {{{"s, valid + "\0"s, "\0"s + valid, "{\0"s + valid.substr(1),
          R"j({"category":"Velocity","from":"Mile(s)/Hour","to":"Mile(s)/Hour","input":"1)j"
          "\0\"}"s}) {
        const std::string out = answer(line);
        ASSERT_FALSE(out.empty());
        // parse throws on invalid JSON, which fails the test, so the two checks below run on a
        // well-formed reply.
        const auto reply = nlohmann::json::parse(out);
        EXPECT_TRUE(reply.contains("error")) << out;
        EXPECT_FALSE(reply.contains("output")) << out;
    }
}

// What a request held comes back in an error ("unknown category", the library's "last read"),
// and the answer may well be read on a terminal: none of its control characters may reach it.
TEST(BatchAnswers, ShowNoControlCharacterOfTheRequest)
{
    const struct {
        const char *name;
        std::string raw;     // the bytes themselves
        std::string escaped; // as a JSON escape in a request, where JSON has one
    } kinds[] = {
        {"escape sequence", "\x1b]0;owned\x07\x1b[2J", R"j(\u001b]0;owned\u0007\u001b[2J)j"},
        {"C1 controls",
         "\xc2\x9b"
         "2J\xc2\x85\xc2\x9d",
         R"j(\u009b2J\u0085\u009d)j"},
        {"DEL", "a\x7f\x7f", R"j(a\u007f\u007f)j"},
        {"carriage return", "Mass\rTime", R"j(Mass\rTime)j"},
        {"a C1 byte that is no UTF-8",
         "\x9b"
         "2J",
         ""},
        {"invalid UTF-8", "\xff\xfe\xc3", ""},
    };
    for (const auto &kind : kinds) {
        std::vector<std::string> lines = {
            R"j({"category":")j" + kind.raw + R"j(","from":"a","to":"b","input":"1"})j",
            "{\"category\":" + kind.raw + "}",
            kind.raw,
        };
        if (!kind.escaped.empty())
            lines.push_back(R"j({"category":")j" + kind.escaped +
                            R"j(","from":"a","to":"b","input":"1"})j");
        for (const std::string &line : lines) {
            SCOPED_TRACE(kind.name + (": " + line));
            const std::string out = answer(line);
            EXPECT_EQ(velq::testing::firstRawControl(out), std::string::npos) << out;
            const auto reply = nlohmann::json::parse(out);
            EXPECT_EQ(reply.size(), 1u);
            EXPECT_TRUE(reply.contains("error"));
        }
        // The escapes keep the text: the category comes back as it was asked for.
        if (!kind.escaped.empty()) {
            EXPECT_EQ(nlohmann::json::parse(answer(lines.back()))["error"],
                      "unknown category \"" + kind.raw + "\"")
                << kind.name;
        }
    }
}

TEST(JsonString, EscapesControlCharactersAndReplacesInvalidUtf8)
{
    const struct {
        std::string text;
        std::string literal;
    } cases[] = {
        {"88.51392", R"j("88.51392")j"},
        {"say \"hi\"\\", R"j("say \"hi\"\\")j"},
        {std::string("a\0b\n\t\x1f", 6), R"j("a\u0000b\n\t\u001f")j"},
        {"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", "\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\""},
        // A lone continuation byte, an overlong '/', a surrogate and a cut-off sequence.
        {"\x80|\xc0\xaf|\xed\xa0\x80|\xe2\x82",
         R"j("\ufffd|\ufffd\ufffd|\ufffd\ufffd\ufffd|\ufffd\ufffd")j"},
        // Three- and four-byte sequences at the edges of what they may encode: an overlong
        // form, a surrogate, or past U+10FFFF is no character, each byte replaced; the first and
        // last characters each lead byte may start stay as they are.
        {"\xe0\x80\x80|\xe0\x9f\xbf|\xe0\xa0\x80", R"j("\ufffd\ufffd\ufffd|\ufffd\ufffd\ufffd|)j"
                                                   "\xe0\xa0\x80\""},
        {"\xed\x9f\xbf|\xed\xa0\x80|\xed\xbf\xbf", "\"\xed\x9f\xbf|"
                                                   R"j(\ufffd\ufffd\ufffd|\ufffd\ufffd\ufffd")j"},
        {"\xf0\x80\x80\x80|\xf0\x8f\xbf\xbf|\xf0\x90\x80\x80",
         R"j("\ufffd\ufffd\ufffd\ufffd|\ufffd\ufffd\ufffd\ufffd|)j"
         "\xf0\x90\x80\x80\""},
        {"\xf4\x8f\xbf\xbf|\xf4\x90\x80\x80", "\"\xf4\x8f\xbf\xbf|"
                                              R"j(\ufffd\ufffd\ufffd\ufffd")j"},
        // Bytes that begin no character however they are followed: C1, which could only begin
        // an overlong form, and F5 to FF, which could only begin code points past U+10FFFF.
        {"\xc1\xbf|\xf5\x80\x80\x80|\xf7\xbf\xbf\xbf|\xff",
         R"j("\ufffd\ufffd|\ufffd\ufffd\ufffd\ufffd|\ufffd\ufffd\ufffd\ufffd|\ufffd")j"},
        // What a terminal would act on: an escape sequence, DEL, and the C1 controls (NEL, CSI,
        // APC) but not the no-break space that follows them.
        {"\x1b[2J\x7f|\xc2\x80\xc2\x85\xc2\x9b\xc2\x9f\xc2\xa0",
         "\"\\u001b[2J\\u007f|\\u0080\\u0085\\u009b\\u009f\xc2\xa0\""},
    };
    for (const auto &c : cases) {
        std::string out;
        velq::engine::appendJsonString(out, c.text);
        EXPECT_EQ(out, c.literal);
        EXPECT_TRUE(nlohmann::json::accept(out)) << out;
    }
}

TEST(RequestReaders, AgreeOnEveryLineTheFastReaderTakes)
{
    const std::string lines[] = {
        R"j({"category": "Distance", "from": "Feet", "to": "Yard(s)", "input": "6"})j",
        R"j(  {"input":"","to":"b","from":"a","category":"mass"}  )j",
        "{\t\"category\" :\"Area\",\r\n\"from\": \"Square Feet\", \"to\":\"Acre(s)\",\"input\":\" "
        "1 000 \"}",
    };
    for (const std::string &line : lines) {
        RequestView fast;
        ASSERT_TRUE(velq::cli::parseRequestFast(line, fast)) << line;
        std::string storage;
        const auto general = velq::cli::parseRequestJson(line, 1, storage);
        ASSERT_TRUE(std::holds_alternative<RequestView>(general)) << line;
        EXPECT_EQ(std::get<RequestView>(general), fast) << line;
    }
}

TEST(RequestReaders, FastReaderLeavesEverythingElseToTheGeneralOne)
{
    // A refusal by the fast reader is no verdict on the line. The escaped texts, the accented
    // letter, the extra "id" and the repeated "from" are valid JSON that the general reader can
    // still take; the unknown category, the number as input, the trailing text and the missing
    // member are errors it has to word.
    const std::string lines[] = {
        R"j({"category":"Mass","from":"a","to":"b","input":"1\"2"})j",
        R"j({"category":"Mass","from":"a","to":"b","input":"\u0031"})j",
        "{\"category\":\"Mass\",\"from\":\"\xc3\xa9\",\"to\":\"b\",\"input\":\"1\"}",
        R"j({"category":"Mass","from":"a","to":"b","input":"1","id":"x"})j",
        R"j({"category":"Mass","from":"a","from":"b","input":"1"})j",
        R"j({"category":"Mass","from":"a","to":"b","input":1})j",
        R"j({"category":"Time","from":"a","to":"b","input":"1"})j",
        R"j({"category":"Mass","from":"a","to":"b","input":"1"} x)j",
        R"j({"category":"Mass","from":"a","to":"b","input":"1",})j",
        R"j({"category":"Mass","from":"a","to":"b"})j",
        // A misspelt member as long as the one it stands for.
        R"j({"categorx":"Mass","from":"a","to":"b","input":"1"})j",
        R"j({"category":"Mass","form":"a","to":"b","input":"1"})j",
        R"j({"category":"Mass","from":"a","ot":"b","input":"1"})j",
        R"j({"category":"Mass","from":"a","to":"b","inptu":"1"})j",
    };
    for (const std::string &line : lines) {
        RequestView fast;
        EXPECT_FALSE(velq::cli::parseRequestFast(line, fast)) << line;
    }
}

// The fast reader looks at eight bytes at a time: a byte it must decline is found wherever it
// stands in a text, and texts of every length around a word's size are read whole.
TEST(RequestReaders, FastReaderFindsEveryByteItMustDeclineAtAnyPlace)
{
    // The text in front of "from" never changes, so its value starts at byte 27 of each line and
    // only its length moves the closing quote.
    auto line = [](const std::string &from) {
        return R"j({"category":"Mass","from":")j" + from + R"j(","to":"b","input":"1"})j";
    };
    // Lengths 0 to 24 cover up to three whole words of eight bytes and each possible remainder,
    // with 8, 16 and 24 leaving none.
    for (std::size_t length = 0; length <= 24; ++length) {
        const std::string plain(length, 'k');
        // The request's views point into the line, which must outlive them.
        const std::string whole = line(plain);
        RequestView fast;
        ASSERT_TRUE(velq::cli::parseRequestFast(whole, fast)) << length;
        EXPECT_EQ(fast.from, plain);
        for (std::size_t at = 0; at < length; ++at) {
            // These are the edges of what must be declined: control characters up to \x1f, the
            // last one before the blank, then \x7f, bytes with the top bit set, the backslash and
            // NUL. A quote is left out because it would end the text.
            for (const char bad : {'\x01', '\x1f', '\x7f', '\x80', '\xc3', '\\', '\0'}) {
                std::string from = plain;
                from[at] = bad;
                // The line built here is gone after the call, so fast must not be read afterwards;
                // its text was compared before this loop began.
                EXPECT_FALSE(velq::cli::parseRequestFast(line(from), fast))
                    << length << ' ' << at << ' ' << int(bad);
            }
        }
    }
}

TEST(RequestReaders, GeneralReaderKeepsTheLastOfARepeatedMember)
{
    std::string storage;
    const auto parsed = velq::cli::parseRequestJson(
        R"j({"category":"Mass","from":"a","to":"b","input":"1","from":"c"})j", 1, storage);
    ASSERT_TRUE(std::holds_alternative<RequestView>(parsed));
    EXPECT_EQ(std::get<RequestView>(parsed).from, "c");
}

// Four lines give three answers: the empty one is skipped, and the last has no line feed, so only
// finish() can bring its answer.
const std::string streamInput =
    "{\"category\":\"Velocity\",\"from\":\"Mile(s)/Hour\",\"to\":\"Kilometer(s)/"
    "Hour\",\"input\":\"55\"}\n"
    "\n"
    "oops\n"
    "{\"category\":\"Temperature\",\"from\":\"Kelvin\",\"to\":\"Celsius\",\"input\":\"0\"}";

// Gives the whole input in one call. finish() has to come last, since it answers a line still
// waiting for its line feed.
std::string feedAll(std::string_view input)
{
    BatchProcessor processor;
    std::string out;
    processor.feed(input, out);
    processor.finish(out);
    return out;
}

TEST(BatchStream, AnswersInOrderWhereverTheChunksSplitTheInput)
{
    const std::string whole = feedAll(streamInput);
    EXPECT_EQ(whole, "{\"output\":\"88.51392\"}\n"
                     "{\"error\":\"not valid JSON at line 3, column 1: syntax error while "
                     "parsing value - invalid literal; last read: 'o'\"}\n"
                     "{\"output\":\"-273.15\"}\n");
    for (std::size_t first = 0; first <= streamInput.size(); ++first) {
        for (std::size_t second = first; second <= streamInput.size(); second += 7) {
            BatchProcessor processor;
            std::string out;
            const std::string_view input = streamInput;
            processor.feed(input.substr(0, first), out);
            processor.feed(input.substr(first, second - first), out);
            processor.feed(input.substr(second), out);
            processor.finish(out);
            ASSERT_EQ(out, whole) << first << ' ' << second;
        }
    }
}

TEST(BatchStream, AnswersALineAsSoonAsItsEndArrives)
{
    BatchProcessor processor;
    std::string out;
    processor.feed(R"j({"category":"Velocity","from":"Mile(s)/Hour","to":"Mile(s)/Hour",)j", out);
    EXPECT_EQ(out, "");
    // This completes the object but not the line: without a line feed the processor keeps waiting,
    // as more text could still follow.
    processor.feed(R"j("input":"1"})j", out);
    EXPECT_EQ(out, "");
    processor.feed("\n{", out);
    EXPECT_EQ(out, "{\"output\":\"1\"}\n");
}

TEST(BatchStream, RefusesAnOverlongLineWithoutKeepingItAndGoesOn)
{
    const std::string next =
        R"j({"category":"Velocity","from":"Mile(s)/Hour","to":"Mile(s)/Hour","input":"2"})j";
    const std::string tooLong = "{\"error\":\"line longer than 1048576 bytes\"}\n";
    // One byte over the limit, and all blanks: the error expected for it shows that length is
    // judged before a blank line is skipped.
    const std::string huge(BatchProcessor::maxLineLength + 1, ' ');

    // Arriving in one piece, in many pieces, and as the unfinished last line.
    EXPECT_EQ(feedAll(huge + "\n" + next), tooLong + "{\"output\":\"2\"}\n");
    BatchProcessor processor;
    std::string out;
    // Forty pieces of 100000 bytes form one line of 4000000 bytes, past the limit of 1048576 from
    // the eleventh piece on. What is held must stay within the limit while the rest of the line
    // streams by.
    for (int i = 0; i < 40; ++i) {
        processor.feed(std::string_view(huge).substr(0, 100000), out);
        ASSERT_LE(processor.heldBytes(), BatchProcessor::maxLineLength) << i;
    }
    // The leading line feed ends the refused line, the next request is answered normally, and the
    // second overlong line is left unfinished for finish(). Each overlong line brings one error,
    // however many pieces it came in.
    processor.feed("\n" + next + "\n" + huge, out);
    processor.finish(out);
    EXPECT_EQ(out, tooLong + "{\"output\":\"2\"}\n" + tooLong);

    // A line of exactly the limit is still accepted, and being blank it is skipped without an
    // answer.
    const std::string longest(BatchProcessor::maxLineLength, ' ');
    EXPECT_EQ(feedAll(longest + "\n"), "");
}

// The limit is on what the line holds: the '\r' of a CRLF ending is the ending's, so a line
// answered with LF is answered with CRLF, wherever the chunks split it, the pair included.
TEST(BatchStream, MeasuresCrlfAndLfLinesAlikeAtTheLimit)
{
    const std::string request =
        R"j({"category":"Velocity","from":"Mile(s)/Hour","to":"Mile(s)/Hour","input":"2"})j";
    const std::string answered = "{\"output\":\"2\"}\n";
    const std::string tooLong = "{\"error\":\"line longer than 1048576 bytes\"}\n";
    const std::size_t limit = BatchProcessor::maxLineLength;
    const struct {
        std::size_t length; // of the line without its ending
        std::string ending;
        std::string answer;
    } cases[] = {
        {limit - 1, "\n", answered}, {limit - 1, "\r\n", answered}, {limit, "\n", answered},
        {limit, "\r\n", answered},   {limit + 1, "\n", tooLong},    {limit + 1, "\r\n", tooLong},
        {limit, "\r\r\n", tooLong}, // only the last '\r' is the ending's
        {limit, "\r", answered},    // the last line, without its '\n'
        {limit + 1, "\r", tooLong},
    };
    for (const auto &c : cases) {
        std::string line = request;
        line.resize(c.length, ' ');
        line += c.ending;
        // A line with its '\n' comes first and a request after it; one without comes last.
        const bool last = !c.ending.ends_with('\n');
        const std::string input = last ? request + "\n" + line : line + request + "\n";
        const std::string expected = last ? answered + c.answer : c.answer + answered;
        const std::size_t lineEnd = (last ? request.size() + 1 : 0) + line.size();
        // Whole; cut just before the last byte of the ending (between CR and LF); in 64 KiB
        // pieces.
        std::vector<std::size_t> pieces;
        for (std::size_t cut = 1 << 16; cut < input.size(); cut += 1 << 16)
            pieces.push_back(cut);
        const std::vector<std::size_t> cuts[] = {{}, {lineEnd - 1}, pieces};
        for (const auto &at : cuts) {
            BatchProcessor processor;
            std::string out;
            std::size_t from = 0;
            for (const std::size_t cut : at) {
                processor.feed(std::string_view(input).substr(from, cut - from), out);
                from = cut;
            }
            processor.feed(std::string_view(input).substr(from), out);
            processor.finish(out);
            EXPECT_EQ(out, expected) << c.length << " bytes and " << c.ending.size()
                                     << " of ending, cut in " << at.size() + 1;
        }
    }
}

// The JSON library numbers the lines of what it is given, which is one line each time: an
// error names the input's own line, counting blank, overlong and CRLF lines as lines.
TEST(BatchStream, NamesTheInputsOwnLineInAnError)
{
    const std::string request =
        R"j({"category":"Velocity","from":"Mile(s)/Hour","to":"Mile(s)/Hour","input":"2"})j";
    const std::string overlong(BatchProcessor::maxLineLength + 1, ' ');
    const struct {
        const char *name;
        std::string input;
        std::string error; // the answer's last line
    } cases[] = {
        {"first line", "oops\n",
         "not valid JSON at line 1, column 1: syntax error while parsing value - invalid "
         "literal; last read: 'o'"},
        {"after requests and blank lines", request + "\n\n \t\n{\"category\":}\n",
         "not valid JSON at line 4, column 13: syntax error while parsing value - unexpected "
         "'}'; expected '[', '{', or a literal"},
        {"CRLF lines", request + "\r\n\r\n" + request + "\r\n{\"category\"\r\n",
         "not valid JSON at line 4, column 12: syntax error while parsing object separator - "
         "unexpected end of input; expected ':'"},
        {"after an overlong line", overlong + "\n[1,]\n",
         "not valid JSON at line 2, column 4: syntax error while parsing value - unexpected "
         "']'; expected '[', '{', or a literal"},
        {"the last line, without its line feed", "\n\n\n\n\n\n\n\n\n\n{",
         "not valid JSON at line 11, column 2: syntax error while parsing object key - "
         "unexpected end of input; expected string literal"},
        // The library gives no place for this one; the line is enough to find it.
        {"a number beyond a double", "\n\n{\"input\": 1e400}\n",
         "not valid JSON at line 3: number overflow parsing '1e400'"},
        {"a NUL byte", "\n" + request + std::string("\0", 1) + "\n",
         "not valid JSON at line 2, column " + std::to_string(request.size() + 1) + ": NUL byte"},
    };
    for (const auto &c : cases) {
        const std::string out = feedAll(c.input);
        ASSERT_TRUE(out.ends_with("\n")) << c.name;
        const std::size_t lastLine = out.rfind('\n', out.size() - 2);
        const auto reply =
            nlohmann::json::parse(out.substr(lastLine == std::string::npos ? 0 : lastLine + 1));
        EXPECT_EQ(reply, nlohmann::json({{"error", c.error}})) << c.name;
    }
    // Each stream counts from its own start.
    BatchProcessor processor;
    std::string out;
    processor.feed("\n\n", out);
    processor.finish(out);
    processor.feed("oops\n", out);
    EXPECT_EQ(out, feedAll("oops\n"));
}

} // namespace
