// The program as main() builds it, on a folder of the test's choosing, for the tests that go
// through the shell: past the splash window (shortened), or held in it.
#pragma once

#include "guitestsupport.h"
#include "shell/shell.h"
#include "windows/categorywindowspec.h"

#include <QAction>
#include <QtTest>

#include <string>

namespace velq::testing {

inline QString categoryWindowName(engine::Category category)
{
    const std::string_view name = windows::categoryWindowSpec(category).name;
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

inline const char *tileName(engine::Category category)
{
    switch (category) {
    case engine::Category::Distance:
        return "imgDistance";
    case engine::Category::Mass:
        return "imgMass";
    case engine::Category::Volume:
        return "imgVolume";
    case engine::Category::Area:
        return "imgArea";
    case engine::Category::Temperature:
        return "imgTemperature";
    case engine::Category::Velocity:
        return "imgVelocity";
    }
    return "";
}

struct ProgramFixture {
    explicit ProgramFixture(const std::string &folder,
                            shell::SplashPace pace = shell::SplashPace::scaled(0.001))
        : shell(alerts, platform::ProgramFolder(folder), pace)
    {
        shell.start();
    }

    // False when the splash window did not hand over in time.
    bool reachMainMenu() const
    {
        return QTest::qWaitFor([this] { return frmIndex() && frmIndex()->isVisible(); }, 10000);
    }

    static QWidget *frmIndex() { return topLevel("frmIndex"); }

    // As a click on its tile does it; the window, or null when none opened.
    static QWidget *open(engine::Category category)
    {
        QTest::mouseClick(frmIndex()->findChild<QWidget *>(tileName(category)), Qt::LeftButton);
        QWidget *window = topLevel(categoryWindowName(category));
        return window && window->isVisible() ? window : nullptr;
    }

    static QAction *action(QWidget *window, const char *name)
    {
        return window->findChild<QAction *>(name);
    }

    // Destroys what the way back to the main menu left for after the current event.
    static void settle()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    RecordingAlerts alerts;
    shell::Shell shell;
};

} // namespace velq::testing
