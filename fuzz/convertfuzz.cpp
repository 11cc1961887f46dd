// The convert request on any request. The input is "CATEGORY\nFROM\nTO\nINPUT" (the input may
// hold further line feeds); a first line that is no category picks one by its length, so every
// table is reached. The dictionary convert.dict holds the unit names.
#include "engine/category.h"
#include "engine/resulttext.h"
#include "fuzzcheck.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

using namespace velq::engine;

// Cuts the first line off rest, which moves past the line feed. Without one, the whole remainder
// is the line and later calls return empty views.
std::string_view nextLine(std::string_view &rest)
{
    const auto end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    return line;
}

bool isUnit(Category category, std::string_view name)
{
    // The list is kept in a local so that both iterators come from the same object. Names must
    // match exactly, including case.
    const auto units = unitList(category);
    return std::find(units.begin(), units.end(), name) != units.end();
}

bool sameOutcome(const Outcome &a, const Outcome &b)
{
    // An absent part matches only an absent part.
    return a.output == b.output && a.message == b.message;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using velq::fuzz::check;
    const std::string_view request(reinterpret_cast<const char *>(data), size);
    std::string_view rest = request;
    const std::string_view name = nextLine(rest);
    const std::string_view from = nextLine(rest);
    const std::string_view to = nextLine(rest);
    const std::string_view input = rest;
    const Category category =
        categoryFromName(name).value_or(allCategories[name.size() % allCategories.size()]);

    const Outcome outcome = convert(category, from, to, input);
    check(outcome.output || outcome.message, "the outcome is empty", request);
    check(sameOutcome(outcome, convert(category, from, to, input)),
          "the same request gave two outcomes", request);

    if (!isUnit(category, from) || !isUnit(category, to))
        check(!outcome.output && outcome.message &&
                  outcome.message->text == messages::chooseBothUnits,
              "a pair outside the unit list did not ask for both units", request);

    if (outcome.output) {
        const std::string_view text = outcome.output->view();
        check(text.size() <= outputBoxLength, "the output text does not fit the output box",
              request);
        check(text.find_first_not_of("0123456789.-+E") == std::string_view::npos,
              "the output text holds more than a number", request);
        check(text != "-0", "negative zero shows its sign", request);
        if (!text.empty()) {
            double value = 0;
            const auto [end, error] =
                std::from_chars(text.data(), text.data() + text.size(), value);
            check(error == std::errc() && end == text.data() + text.size() && std::isfinite(value),
                  "the output text does not read back as a finite number", request);
        }
        if (outcome.message)
            check(text.empty() && outcome.message->text == messages::lettersNotAllowed,
                  "only a clear-first routine leaves a text beside its message", request);
    }

    if (outcome.message) {
        const Message &message = *outcome.message;
        constexpr std::array<std::string_view, 4> known = {
            messages::chooseBothUnits, messages::lettersNotAllowed, messages::rankinKelvin,
            messages::numberTooLarge};
        check(std::find(known.begin(), known.end(), message.text) != known.end(),
              "an unknown message", request);
        check(message.title == "Error", "a message without the title \"Error\"", request);
        const Icon expected =
            message.text == messages::lettersNotAllowed ? Icon::Critical : Icon::Exclamation;
        check(message.icon == expected, "a message with the wrong icon", request);
        if (message.text == messages::rankinKelvin)
            check(category == Category::Temperature, "a refusal outside Temperature", request);
    }
    return 0;
}
