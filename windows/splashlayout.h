// The start-up window's layout: its labels (caption, place, colour, face, and the phase of the
// sequence each appears in) and its timers (name and interval), as tables the window builds its
// controls from and the sequence steps through.
#pragma once

#include "abouttext.h"
#include "platform/geometry.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace velq::windows {

// The splash timers by what each one waits for, in the order the sequence runs them.
enum class SplashTimer { TitleAndCredits, PauseBeforeSamples, SampleWords, HoldBeforeMainMenu };

struct SplashTimerSetting {
    SplashTimer timer;
    std::string_view name; // the timer object's name
    int intervalMs;
};

// The first runs from the start; each of the others is started by the step before it.
inline constexpr auto splashTimers = std::to_array<SplashTimerSetting>({
    {SplashTimer::TitleAndCredits, "Timer2", 800}, // the product words one a tick, then the credits
    {SplashTimer::PauseBeforeSamples, "Timer5", 600},
    {SplashTimer::SampleWords, "Timer3", 400},
    {SplashTimer::HoldBeforeMainMenu, "Timer4", 2500},
});
// One row per timer, in the order of the enum, which the window keeps its timers by.
static_assert(std::ranges::all_of(splashTimers,
                                  [](const SplashTimerSetting &row) {
                                      return &row ==
                                             &splashTimers[static_cast<std::size_t>(row.timer)];
                                  }) &&
              static_cast<std::size_t>(SplashTimer::HoldBeforeMainMenu) + 1 == splashTimers.size());

// When a label appears: the product words one per tick, the credits together, then the sample
// words one per tick.
enum class SplashPhase { Title, Credits, Samples };

struct SplashLabel {
    std::string_view name;
    SplashPhase phase;
    std::string_view caption;
    int left; // twips
    int top;
    platform::Colour colour;
    int points;
    bool bold;
    bool italic;
    // The label to its left on its line, which it keeps clear of; none for a line's first word.
    std::string_view clearOf = {};
};

namespace detail {
using enum SplashPhase;
inline constexpr platform::Colour teal{0, 128, 128};
inline constexpr platform::Colour cyan{0, 255, 255};
inline constexpr platform::Colour green{0, 255, 0};
inline constexpr platform::Colour red{255, 0, 0};
inline constexpr platform::Colour blue{0, 0, 255};

// In the order the window creates them; within the title and the samples, the order they appear.
inline constexpr auto splashLabels = std::to_array<SplashLabel>({
    // clang-format off
    {"lOstrel",       Title,   "Ostrel",                                360,  3480, teal,  20, true,  true},
    {"lPramm",        Title,   "Pramm",                                 2280, 3480, teal,  20, true,  true, "lOstrel"},
    {"lUnit",         Title,   "Unit",                                  3360, 3480, teal,  20, true,  true, "lPramm"},
    {"lConverter",    Title,   "Converter",                             4320, 3480, teal,  20, true,  true, "lUnit"},
    {"lCDPBy",        Credits, "Created, Designed, and Programmed By:", 600,  5640, cyan,  10, true,  false},
    {"lAuthorName",   Credits, creatorName,                             5040, 5685, cyan,  9,  false, true, "lCDPBy"},
    {"lBetaTestedBy", Credits, "Beta Tested By:",                       600,  5880, cyan,  10, true,  false},
    {"lTesterName",   Credits, testerName,                              2520, 5910, cyan,  9,  false, true, "lBetaTestedBy"},
    {"l1",            Samples, "1",                                     1560, 4080, green, 12, true,  false},
    {"lInch",         Samples, "Inch",                                  1800, 4080, green, 12, true,  false, "l1"},
    {"lEquals",       Samples, "=",                                     2520, 4080, green, 12, true,  false, "lInch"},
    {"l254",          Samples, "2.54",                                  2880, 4080, green, 12, true,  false, "lEquals"},
    {"lCentimeters",  Samples, "Centimeters",                           3600, 4080, green, 12, true,  false, "l254"},
    {"l12",           Samples, "1",                                     1560, 4440, red,   12, true,  false},
    {"lKilogram",     Samples, "Kilogram",                              1800, 4440, red,   12, true,  false, "l12"},
    {"lEquals2",      Samples, "=",                                     3000, 4440, red,   12, true,  false, "lKilogram"},
    {"l202",          Samples, "2.2046",                                3360, 4440, red,   12, true,  false, "lEquals2"},
    {"lPounds",       Samples, "Pounds",                                4320, 4440, red,   12, true,  false, "l202"},
    {"l13",           Samples, "1",                                     1560, 4800, blue,  12, true,  false},
    {"lLiter",        Samples, "Liter",                                 1800, 4800, blue,  12, true,  false, "l13"},
    {"lEquals3",      Samples, "=",                                     2520, 4800, blue,  12, true,  false, "lLiter"},
    {"l105865",       Samples, "1.05865",                               2880, 4800, blue,  12, true,  false, "lEquals3"},
    {"lQuarts",       Samples, "Quarts",                                3960, 4800, blue,  12, true,  false, "l105865"},
    // clang-format on
});
} // namespace detail

using detail::splashLabels;

} // namespace velq::windows
