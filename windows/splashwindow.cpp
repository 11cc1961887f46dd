#include "splashwindow.h"

#include "assets/shippedpictures.h"

#include <algorithm>
#include <cmath>

namespace velq::windows {

namespace {

constexpr const assets::ShippedPicture &shippedTitlePicture =
    assets::shippedPicture(assets::Picture::Title);

std::size_t index(SplashTimer timer)
{
    return static_cast<std::size_t>(timer);
}

// The row of splashLabels with that name; past the end for none.
constexpr std::size_t rowNamed(std::string_view name)
{
    return static_cast<std::size_t>(std::ranges::find(splashLabels, name, &SplashLabel::name) -
                                    splashLabels.begin());
}

// A label keeps clear of one created, and so shown, before it: by then that one has its face,
// its size and its place.
constexpr bool neighboursComeFirst()
{
    for (std::size_t row = 0; row < splashLabels.size(); ++row) {
        const std::string_view left = splashLabels[row].clearOf;
        if (!left.empty() && rowNamed(left) >= row)
            return false;
    }
    return true;
}
static_assert(neighboursComeFirst());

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
      m_titlePicture(m_window, "Image1",
                     {840, 120, platform::toTwips(shippedTitlePicture.width),
                      platform::toTwips(shippedTitlePicture.height)}),
      m_continueButton(m_window, "cmdContinue", {2400, 5280, 2055, 255}, "&Continue -->")
{
    m_continueButton.setEnabled(false);
    m_continueButton.onClick([this] { pressContinue(); });

    m_labels.reserve(splashLabels.size());
    for (const SplashLabel &row : splashLabels) {
        platform::Label &label = m_labels.emplace_back(
            m_window, row.name, platform::Rect{row.left, row.top, 0, 0}, row.caption);
        label.setColours(platform::colours::black, row.colour);
        label.setVisible(false);
    }

    for (const SplashTimerSetting &setting : splashTimers) {
        // Started by show(), so the first tick counts from the moment the window appears.
        auto &timer = m_timers[index(setting.timer)];
        timer = std::make_unique<platform::Timer>(m_window, setting.name,
                                                  pace.intervalMs[index(setting.timer)], false);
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
    m_titlePicture.load(m_folder.file(shippedTitlePicture.file));
    // Every label starts hidden and gets its font and size when it is first shown (apply):
    // fitting a text starts the font system, which would otherwise hold back the window's first
    // appearance.
    m_window.centre();
}

void SplashWindow::show()
{
    m_window.show();
    // Only the first timer runs from the start; the steps start the others.
    const SplashTimer first = splashTimers.front().timer;
    if (m_sequence.runningTimer() == first)
        timer(first).start();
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
    for (const SplashLabel &shown : step.shows) {
        platform::Label &label = m_labels[static_cast<std::size_t>(&shown - splashLabels.data())];
        if (label.isVisible())
            continue;
        label.setFont(shown.points, shown.bold, shown.italic);
        label.fitToCaption();
        if (!shown.clearOf.empty())
            label.keepClearOf(m_labels[rowNamed(shown.clearOf)]);
        label.setVisible(true);
    }
    if (step.stops)
        timer(*step.stops).stop();
    if (step.starts)
        timer(*step.starts).start();
    if (step.enablesContinue)
        m_continueButton.setEnabled(true);
    if (step.handsOver && m_handOver) {
        // The sequence hands over once; drop the callback so nothing can call it twice.
        const std::function<void()> handOver = std::move(m_handOver);
        m_handOver = nullptr;
        handOver();
    }
}

platform::Timer &SplashWindow::timer(SplashTimer which)
{
    return *m_timers[index(which)];
}

} // namespace velq::windows
