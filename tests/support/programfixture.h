// The program as main() builds it, for the tests that go through the shell: on a folder of the
// test's choosing or of stand-in pictures, past the splash window (shortened) or held in it.
#pragma once

#include "guitestsupport.h"
#include "shell/shell.h"
#include "windows/categorywindowkind.h"
#include "windows/mainmenu.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QtTest>

#include <memory>
#include <string>

namespace velq::testing {

inline QString categoryWindowName(engine::Category category)
{
    const std::string_view name = windows::categoryWindowKind(category).name;
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

inline QString tileName(engine::Category category)
{
    const std::string_view name = windows::mainMenuTile(category).name;
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

struct ProgramFixture {
    // On a folder of the test's choosing.
    explicit ProgramFixture(const std::string &folder,
                            windows::SplashPace pace = windows::SplashPace::scaled(0.001))
        : folder(folder), shell(alerts, platform::ProgramFolder(folder), pace)
    {
        shell.start();
    }
    // On a folder of its own, with the stand-in pictures or without them, and no read-me until
    // the test writes one.
    explicit ProgramFixture(PictureFolder::Contents contents)
        : pictures(std::make_unique<PictureFolder>(contents)), folder(pictures->path()),
          shell(alerts, platform::ProgramFolder(folder), windows::SplashPace::scaled(0.001))
    {
        shell.start();
    }

    QString readMe() const { return QString::fromStdString(folder) + "/ReadMe.txt"; }
    void writeReadMe(const QByteArray &bytes) const
    {
        QFile file(readMe());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // False when the splash window did not hand over in time.
    bool reachMainMenu() const
    {
        return QTest::qWaitFor([] { return frmIndex() && frmIndex()->isVisible(); }, 10000);
    }

    static QWidget *frmIndex() { return topLevel("frmIndex"); }
    static QWidget *tile(engine::Category category)
    {
        return frmIndex()->findChild<QWidget *>(tileName(category));
    }

    // As a click on its tile does it; the window, or null when none opened.
    static QWidget *open(engine::Category category)
    {
        QTest::mouseClick(tile(category), Qt::LeftButton);
        QWidget *window = topLevel(categoryWindowName(category));
        return window && window->isVisible() ? window : nullptr;
    }

    static QAction *action(QWidget *window, const char *name)
    {
        return window->findChild<QAction *>(name);
    }

    // Still working: the identity pair converts, and Main Menu leads back to the main menu.
    static bool convertsAndGoesBack(QWidget *categoryWindow)
    {
        auto *from = fromList(categoryWindow);
        auto *to = toList(categoryWindow);
        from->setCurrentIndex(0);
        to->setCurrentIndex(0);
        inputBox(categoryWindow)->setText("7");
        QTest::mouseClick(convertPicture(categoryWindow), Qt::LeftButton);
        const bool converted = outputBox(categoryWindow)->text() == QLatin1String("7");
        leave(categoryWindow);
        settle();
        return converted && frmIndex()->isVisible();
    }

    // The Main Menu command of a category window.
    static void leave(QWidget *categoryWindow) { action(categoryWindow, "mnuMainMenu")->trigger(); }

    std::unique_ptr<PictureFolder> pictures; // when the fixture made the folder
    std::string folder;
    RecordingAlerts alerts;
    shell::Shell shell;
};

} // namespace velq::testing
