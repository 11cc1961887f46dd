#include "splashwindow.h"

#include "abouttext.h"

#include <algorithm>
#include <cmath>

namespace velq::shell {

namespace {

using platform::Colour;

constexpr Colour teal{0, 128, 128};
constexpr Colour cyan{0, 255, 255};
constexpr Colour green{0, 255, 0};
constexpr Colour red{255, 0, 0};
constexpr Colour blue{0, 0, 255};

struct LabelRow {
    std::string_view name;
    std::string_view caption;
    int left; // twips
    int top;
    Colour colour;
    int points;
    bool bold;
    bool italic;
};

// The labels as the window lays them out; the sequence decides when each appears.
constexpr std::array<LabelRow, 23> labelRows{{
    {"lOstrel", "Ostrel", 360, 3480, teal, 20, true, true},
    {"lPramm", "Pramm", 2280, 3480, teal, 20, true, true},
    {"lUnit", "Unit", 3360, 3480, teal, 20, true, true},
    {"lConverter", "Converter", 4320, 3480, teal, 20, true, true},
    {"lCDPBy", "Created, Designed, and Programmed By:", 600, 5640, cyan, 10, true, false},
    {"lAuthorName", creatorName, 5040, 5685, cyan, 9, false, true},
    {"lBetaTestedBy", "Beta Tested By:", 600, 5880, cyan, 10, true, false},
    {"lTesterName", testerName, 2520, 5910, cyan, 9, false, true},
    {"l1", "1", 1560, 4080, green, 12, true, false},
    {"lInch", "Inch", 1800, 4080, green, 12, true, false},
    {"lEquals", "=", 2520, 4080, green, 12, true, false},
    {"l254", "2.54", 2880, 4080, green, 12, true, false},
    {"lCentimeters", "Centimeters", 3600, 4080, green, 12, true, false},
    {"l12", "1", 1560, 4440, red, 12, true, false},
    {"lKilogram", "Kilogram", 1800, 4440, red, 12, true, false},
    {"lEquals2", "=", 3000, 4440, red, 12, true, false},
    {"l202", "2.2046", 3360, 4440, red, 12, true, false},
    {"lPounds", "Pounds", 4320, 4440, red, 12, true, false},
    {"l13", "1", 1560, 4800, blue, 12, true, false},
    {"lLiter", "Liter", 1800, 4800, blue, 12, true, false},
    {"lEquals3", "=", 2520, 4800, blue, 12, true, false},
    {"l105865", "1.05865", 2880, 4800, blue, 12, true, false},
    {"lQuarts", "Quarts", 3960, 4800, blue, 12, true, false},
}};

std::size_t index(SplashTimer timer)
{
    return static_cast<std::size_t>(timer);
}

} // namespace

SplashPace SplashPace::nominal()
{
    SplashPace pace{};
    for (const SplashTimerSetting &setting : splashTimers)
        pace.intervalMs[index(setting.timer)] = setting.intervalMs;
    return pace;
}

SplashPace SplashPace::scaled(double factor)
{
    SplashPace pace = nominal();
    // A zero interval would make a timer tick whenever the event loop is idle.
    for (int &ms : pace.intervalMs)
        ms = std::max(1, static_cast<int>(std::lround(ms * factor)));
    return pace;
}

SplashWindow::SplashWindow(const platform::ProgramFolder &folder, std::function<void()> handOver,
                           SplashPace pace)
    : m_folder(folder), m_handOver(std::move(handOver)),
      m_window({.name = "frmBegin",
                .caption = "VELQ   Ostrel Pramm Unit Converter",
                .client = {6690, 6450},
                .border = platform::Border::FixedSingle,
                .background = platform::colours::black}),
      m_image1(m_window, "Image1", {840, 120, 5070, 3135}),
      m_cmdContinue(m_window, "cmdContinue", {2400, 5280, 2055, 255}, "&Continue -->")
{
    m_cmdContinue.setEnabled(false);
    m_cmdContinue.onClick([this] { pressContinue(); });

    m_labels.reserve(labelRows.size());
    for (const LabelRow &row : labelRows) {
        platform::Label &label = m_labels.emplace_back(
            m_window, row.name, platform::Rect{row.left, row.top, 0, 0}, row.caption);
        label.setColours(platform::colours::black, row.colour);
        label.setVisible(false);
    }

    for (const SplashTimerSetting &setting : splashTimers) {
        // Started by show(), so the first tick counts from the moment the window appears.
        auto &timer = m_timers[index(setting.timer)];
        timer = std::make_unique<platform::Timer>(pace.intervalMs[index(setting.timer)], false);
        timer->onTick([this, which = setting.timer] { apply(m_sequence.tick(which)); });
    }

    // The window has no close button; a close request from the window system (Alt+F4) is
    // refused until Continue can be pressed, and presses it from then on.
    m_window.onCloseRequest([this] {
        if (m_sequence.continueEnabled())
            pressContinue();
    });
    m_window.onLoad([this] { load(); });
}

void SplashWindow::load()
{
    // A missing or unreadable picture leaves its area black; the sequence runs all the same.
    m_image1.load(m_folder.file("velqmain.JPG"));
    // titleStep and sampleStep start at 0 with the sequence.
    for (std::size_t i = 0; i < labelRows.size(); ++i) {
        const LabelRow &row = labelRows[i];
        m_labels[i].setFont(row.points, row.bold, row.italic);
        m_labels[i].fitToCaption();
    }
    m_window.centre();
}

void SplashWindow::show()
{
    m_window.show();
    for (const SplashTimerSetting &setting : splashTimers)
        if (setting.runningAtStart && m_sequence.isRunning(setting.timer))
            timer(setting.timer).start();
}

void SplashWindow::hide()
{
    m_window.hide();
}

void SplashWindow::pressContinue()
{
    apply(m_sequence.continuePressed());
}

void SplashWindow::apply(const SplashStep &step)
{
    for (std::string_view name : step.labelsShown)
        if (platform::Label *shown = label(name))
            shown->setVisible(true);
    for (SplashTimer which : step.timersStopped)
        timer(which).stop();
    for (SplashTimer which : step.timersStarted)
        timer(which).start();
    if (step.enableContinue)
        m_cmdContinue.setEnabled(true);
    if (step.handOver && m_handOver) {
        // The sequence hands over once; drop the callback so nothing can call it twice.
        const std::function<void()> handOver = std::move(m_handOver);
        m_handOver = nullptr;
        handOver();
    }
}

platform::Label *SplashWindow::label(std::string_view name)
{
    for (std::size_t i = 0; i < labelRows.size(); ++i)
        if (labelRows[i].name == name)
            return &m_labels[i];
    return nullptr;
}

platform::Timer &SplashWindow::timer(SplashTimer which)
{
    return *m_timers[index(which)];
}

const platform::Timer &SplashWindow::timer(SplashTimer which) const
{
    return *m_timers[index(which)];
}

bool SplashWindow::isTimerRunning(SplashTimer which) const
{
    return timer(which).isRunning();
}

int SplashWindow::timerInterval(SplashTimer which) const
{
    return timer(which).interval();
}

} // namespace velq::shell
