// The main menu and the ways between it and the category windows, with the real shell.
#include "programfixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QtTest>

using namespace velq;
using engine::Category;
using testing::PictureFolder;
using testing::ProgramFixture;

Q_DECLARE_METATYPE(engine::Category)

namespace {

struct Tile {
    const char *name;
    Category category;
    QRect geometry; // pixels
    const char *accessibleName;
};

const Tile tiles[] = {
    {"imgDistance", Category::Distance, {24, 32, 230, 70}, "Distance conversions"},
    {"imgMass", Category::Mass, {24, 120, 230, 70}, "Mass conversions"},
    {"imgVolume", Category::Volume, {24, 208, 230, 70}, "Volume conversions"},
    {"imgArea", Category::Area, {280, 32, 230, 70}, "Area conversions"},
    {"imgTemperature", Category::Temperature, {280, 120, 230, 70}, "Temperature conversions"},
    {"imgVelocity", Category::Velocity, {280, 208, 230, 70}, "Velocity conversions"},
};

} // namespace

class ShellTest : public testing::GuiTest {
    Q_OBJECT

private slots:
    void mainMenuOpensWithItsSixTilesAndMenus()
    {
        const ProgramFixture program(PictureFolder::Contents::Pictures);
        QVERIFY(program.reachMainMenu());
        QWidget *index = ProgramFixture::frmIndex();
        QVERIFY(index->isVisible());
        QCOMPARE(index->windowTitle(), QString("VELQ   (Ostrel Pramm Unit Converter)"));
        QCOMPARE(testing::clientAreaOf(index)->size(), QSize(537, 362));
        QCOMPARE(index->minimumSize(), index->maximumSize());
        for (const Tile &tile : tiles) {
            QWidget *widget = ProgramFixture::tile(tile.category);
            QCOMPARE(widget->objectName(), QString(tile.name));
            QCOMPARE(widget->geometry(), tile.geometry);
            QCOMPARE(widget->accessibleName(), QString(tile.accessibleName));
            QVERIFY(
                testing::similar(testing::pixelAt(widget, {100, 30}), PictureFolder::tileColour));
        }

        QStringList bar;
        for (QAction *action : index->findChild<QMenuBar *>()->actions())
            bar << action->objectName() + '=' + action->text();
        QCOMPARE(bar, QStringList({"mnuExit=E&xit", "mnuHelp=&Help", "mnuAbout=A&bout"}));
        QStringList about;
        for (QAction *action : index->findChild<QMenu *>("mnuAbout")->actions())
            about << action->objectName() + '=' + action->text() + '=' +
                         action->shortcut().toString();
        QCOMPARE(about,
                 QStringList({"mnuAboutProgram=&Program=Ctrl+P", "mnuAuthor=A&uthor=Ctrl+U"}));
    }

    void aboutShortcutsWorkWithoutOpeningTheMenu()
    {
        const ProgramFixture program(PictureFolder::Contents::Pictures);
        QVERIFY(program.reachMainMenu());
        QWidget *index = ProgramFixture::frmIndex();
        QVERIFY(QTest::qWaitForWindowActive(index));
        QSignalSpy programBox(index->findChild<QAction *>("mnuAboutProgram"), &QAction::triggered);
        QSignalSpy author(index->findChild<QAction *>("mnuAuthor"), &QAction::triggered);
        QTest::keyClick(index, Qt::Key_P, Qt::ControlModifier);
        QTest::keyClick(index, Qt::Key_U, Qt::ControlModifier);
        QCOMPARE(programBox.count(), 1);
        QCOMPARE(author.count(), 1);
    }

    void eachTileOpensItsWindowAndTheMainMenuComesBackWhereItWas_data()
    {
        QTest::addColumn<int>("tile");
        for (int i = 0; i < 6; ++i)
            QTest::newRow(tiles[i].name) << i;
    }
    void eachTileOpensItsWindowAndTheMainMenuComesBackWhereItWas()
    {
        QFETCH(int, tile);
        ProgramFixture program(PictureFolder::Contents::Pictures);
        QVERIFY(program.reachMainMenu());
        QWidget *index = ProgramFixture::frmIndex();
        const QPoint place(index->pos() + QPoint(7, 5));
        index->move(place); // wherever the user left it

        QWidget *window = ProgramFixture::open(tiles[tile].category);
        QVERIFY(window && window->isVisible());
        QVERIFY(!index->isVisible());
        QCOMPARE(testing::fromList(window)->count(),
                 qsizetype(engine::unitList(tiles[tile].category).size()));

        ProgramFixture::leave(window);
        QVERIFY(index->isVisible());
        QCOMPARE(index->pos(), place);
        QVERIFY(!window->isVisible());
        QTRY_VERIFY(!testing::topLevel(testing::categoryWindowName(tiles[tile].category)));
    }

    void tileLooksPressedWhileTheButtonIsDownAndOpensOnlyOnTheRelease()
    {
        ProgramFixture program(PictureFolder::Contents::Pictures);
        QVERIFY(program.reachMainMenu());
        QWidget *tile = ProgramFixture::tile(Category::Volume);
        QTest::mousePress(tile, Qt::LeftButton);
        QCOMPARE(testing::pixelAt(tile, {0, 0}), qRgb(0, 0, 0));
        QVERIFY(!testing::topLevel("frmVolume"));
        QTest::mouseRelease(tile, Qt::LeftButton);
        QVERIFY(testing::topLevel("frmVolume")->isVisible());
        QVERIFY(testing::pixelAt(tile, {0, 0}) != qRgb(0, 0, 0));
    }

    void mainMenuCommandRebuildsTheWindowNextTime()
    {
        ProgramFixture program(PictureFolder::Contents::Pictures);
        QVERIFY(program.reachMainMenu());
        QWidget *first = ProgramFixture::open(Category::Distance);
        QVERIFY(first);
        testing::inputBox(first)->setText("3");
        testing::fromList(first)->setCurrentIndex(1);
        testing::toList(first)->setCurrentIndex(2);
        QTest::mouseClick(testing::convertPicture(first), Qt::LeftButton);
        QVERIFY(testing::outputBox(first)->text() != "(Output Comes Here)");
        ProgramFixture::leave(first);
        QTRY_VERIFY(!testing::topLevel("frmDistance"));

        QWidget *second = ProgramFixture::open(Category::Distance);
        QVERIFY(second);
        QCOMPARE(testing::inputBox(second)->text(), QString("(Input Units Here)"));
        QCOMPARE(testing::outputBox(second)->text(), QString("(Output Comes Here)"));
        for (const QComboBox *combo : {testing::fromList(second), testing::toList(second)}) {
            QCOMPARE(combo->currentText(), QString("(Choose One)"));
            QCOMPARE(combo->count(), qsizetype(engine::unitList(Category::Distance).size()));
        }
    }

    void programStartsAndStaysOpenWithItsShippedPictures()
    {
        QProcess velq;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        velq.setProcessEnvironment(environment);
        velq.start(QStringLiteral(VELQ_PROGRAM_DIR "/velq"), {});
        QVERIFY(velq.waitForStarted());
        // Up once it waits in its event loop for the user, its window shown; where the kernel
        // does not say what a process waits in, the deadline stands in for that.
        const QString wchan = QString("/proc/%1/wchan").arg(velq.processId());
        const auto waitsForEvents = [&wchan] {
            QFile file(wchan);
            return file.open(QIODevice::ReadOnly) && file.readAll().contains("poll");
        };
        const bool settled = QTest::qWaitFor(
            [&] { return velq.state() != QProcess::Running || waitsForEvents(); }, 10000);
        QCOMPARE(velq.state(), QProcess::Running); // still running: a window is open
        if (!settled) {
            // Only a kernel that names no wait ("0", or nothing to read) excuses the deadline.
            QFile file(wchan);
            const QByteArray waitsIn =
                file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
            QVERIFY2(waitsIn.isEmpty() || waitsIn == "0",
                     ("velq did not reach its event loop within 10 s; it waits in " + waitsIn)
                         .constData());
        }
        velq.kill();
        velq.waitForFinished();
        // The drawing tool drew every picture of the table, at every density the table names.
        for (const assets::ShippedPicture &picture : assets::shippedPictures) {
            for (std::size_t i = 0; i < assets::densities.size(); ++i) {
                if (!picture.isDrawnFor(i))
                    continue;
                const QString file =
                    QString::fromStdString(assets::fileFor(picture, assets::densities[i]));
                QVERIFY2(!QImage(QStringLiteral(VELQ_PROGRAM_DIR "/") + file).isNull(),
                         qPrintable(file));
            }
        }
    }
};

QTEST_MAIN(ShellTest)
#include "shelltest.moc"
