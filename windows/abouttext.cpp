#include "abouttext.h"

#include <initializer_list>

namespace velq::windows {

namespace {
std::string paragraphs(std::initializer_list<std::string_view> parts)
{
    std::string text;
    for (std::string_view part : parts) {
        if (!text.empty())
            text += "\r\n\r\n";
        text += part;
    }
    return text;
}
} // namespace

std::string aboutProgramText()
{
    // The last paragraph ends without a full stop, as it always has.
    return paragraphs({
        "VELQ (Ostrel Pramm Unit Converter) was created to aid you in converting between US "
        "Measurements and Metric Measurements.",
        "It was designed to be simple and easy to understand, yet still give you all the power "
        "you want when converting.",
        "VELQ is accurate to four decimal places in all conversions, much more than most people "
        "need.",
        "If you find a defect in VELQ (I don't think there is any) please contact me to let me "
        "know. You can find out how to contact me in the \"About--Author\" submenu",
    });
}

std::string aboutAuthorText()
{
    // The contact points are reserved example addresses: they reach no one.
    const std::string introduction =
        "My name is " + std::string(creatorName) +
        " and I am 19 years old. I am a computer programmer and have written many programs. "
        "None of them are complicated; all of them are simple and useful.";
    return paragraphs({
        introduction,
        "You can find my other programs at http://www.example.org/velq/ and you can send your "
        "questions or comments about VELQ to velq@example.org.",
        "Thank you, and enjoy VELQ!",
    });
}

} // namespace velq::windows
