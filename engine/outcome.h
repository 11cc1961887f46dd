// What a convert request hands back to the window: a new output text, then a message box.
#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace velq::engine {

enum class Icon { Exclamation, Critical, Information };

// Every message of the engine is a constant of the program, so a view is enough.
struct Message {
    std::string_view text;
    Icon icon = Icon::Exclamation;
    std::string_view title = "Error";

    friend bool operator==(const Message &, const Message &) = default;
};

// A result text (resulttext.h) with room to spare; a fixed buffer keeps the convert request
// free of heap allocation.
class OutputText {
public:
    static constexpr std::size_t capacity = 31;

    OutputText() = default;
    explicit OutputText(std::string_view text) : m_size(std::min(text.size(), capacity))
    {
        std::copy_n(text.data(), m_size, m_chars.data());
    }

    std::string_view view() const { return {m_chars.data(), m_size}; }

    friend bool operator==(const OutputText &a, const OutputText &b)
    {
        return a.view() == b.view();
    }

private:
    std::array<char, capacity> m_chars{};
    std::size_t m_size = 0;
};

// Applied in order: first the output box takes `output` (when present, possibly empty),
// then `message` is shown (when present).
struct Outcome {
    std::optional<OutputText> output;
    std::optional<Message> message;
};

namespace messages {
inline constexpr std::string_view chooseBothUnits = "You must choose both Units from the Choices";
inline constexpr std::string_view lettersNotAllowed = "Letters are not allowed in the Input Box";
inline constexpr std::string_view rankinKelvin =
    "Conversion between Rankin and Kelvin and vice versa are not possible";
// A factor rule whose input or product lies beyond the double range shows this instead of
// "inf". The output box keeps its text.
inline constexpr std::string_view numberTooLarge =
    "The number is too large to convert. Please enter a smaller number.";
} // namespace messages

} // namespace velq::engine
