// frmBegin, the start-up window: a picture, the product name word by word, the credits, three
// sample conversions, then the hand-over to the main menu.
#pragma once

#include "platform/controls.h"
#include "platform/image.h"
#include "platform/programfolder.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "splashlayout.h"
#include "splashsequence.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace velq::windows {

// How long each splash timer waits, by SplashTimer. Tests run the sequence faster than life.
struct SplashPace {
    std::array<int, splashTimers.size()> intervalMs;

    static SplashPace nominal();
    static SplashPace scaled(double factor); // never below 1 ms
};

class SplashWindow {
public:
    // handOver runs once, when the sequence ends or Continue is pressed, with every splash timer
    // already stopped. It shows the main menu and has the window destroyed once the current
    // event is over, never from inside the call.
    SplashWindow(const platform::ProgramFolder &folder, std::function<void()> handOver,
                 SplashPace pace = SplashPace::nominal());

    void show(); // runs the Load, then starts the sequence
    void hide();

private:
    void load();
    void apply(const SplashStep &step);
    void pressContinue();
    platform::Timer &timer(SplashTimer which);

    platform::ProgramFolder m_folder;
    std::function<void()> m_handOver;
    SplashSequence m_sequence;

    platform::Window m_window;
    platform::Image m_titlePicture;        // Image1
    platform::Button m_continueButton;     // cmdContinue
    std::vector<platform::Label> m_labels; // by row of splashLabels
    // Declared last, so destroyed first: no tick can reach a control that is gone.
    std::array<std::unique_ptr<platform::Timer>, splashTimers.size()> m_timers;
};

} // namespace velq::windows
