// A category window opened and left again and again, as the main menu does at every visit, on a
// program folder of the caller's choosing: the time of each opening, and the peak resident
// memory of the whole run (what a huge picture beside the program costs).
//   velq_bench_category_window_opening PROGRAM_FOLDER [OPENINGS]
// Run it on the offscreen platform, or under /usr/bin/time -v for the kernel's own peak figure.
#include "platform/alerts.h"
#include "platform/application.h"
#include "platform/programfolder.h"
#include "windows/categorywindow.h"
#include "windows/categorywindowkind.h"

#include "processmemory.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

class QuietAlerts final : public velq::platform::Alerts {
public:
    void messageBox(std::string_view, velq::platform::MessageIcon, std::string_view) override {}
    void beep() override {}
};

class StayingNavigator final : public velq::windows::Navigator {
public:
    void returnToMainMenu() override {}
    void showHelp() override {}
};

} // namespace

int main(int argc, char **argv)
{
    velq::platform::Application application(argc, argv);
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s PROGRAM_FOLDER [OPENINGS]\n", argv[0]);
        return 2;
    }
    const int openings = argc == 3 ? std::max(1, std::atoi(argv[2])) : 10;
    QuietAlerts alerts;
    StayingNavigator navigator;
    const auto &kind = velq::windows::categoryWindowKind(velq::engine::Category::Velocity);

    std::vector<double> milliseconds;
    for (int i = 0; i < openings; ++i) {
        QElapsedTimer clock;
        clock.start();
        {
            velq::windows::CategoryWindow window(
                kind, {alerts, navigator, velq::platform::ProgramFolder(argv[1])});
            window.show();
            QCoreApplication::processEvents();
            milliseconds.push_back(double(clock.nsecsElapsed()) / 1e6);
            window.hide();
        }
        QCoreApplication::processEvents();
    }
    std::vector<double> sorted = milliseconds;
    std::sort(sorted.begin(), sorted.end());
    std::printf("openings %d: first %.1f ms, median %.1f ms, slowest %.1f ms; peak resident "
                "memory %lld KiB\n",
                openings, milliseconds.front(), sorted[sorted.size() / 2], sorted.back(),
                velq::testing::memoryKiB("VmHWM"));
    return 0;
}
