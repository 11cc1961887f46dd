// Linux file names are bytes: the files beside the program are found whatever bytes the name of
// its folder holds, UTF-8 or not.
#include "platform/programfolder.h"
#include "programfixture.h"

#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <cstdio>

#include <unistd.h>

using namespace velq;
using engine::Category;
using testing::ProgramFixture;

namespace {

// The pictures and the read-me of the program in a folder of any name: a colour for each kind of
// picture, so that each shows it was read.
QRgb anyFolderColour(const char *picture)
{
    const QByteArray name(picture);
    return name == "cb.bmp"         ? qRgb(0, 160, 0)
           : name == "velqmain.JPG" ? qRgb(200, 40, 40)
           : name == "velq.png"     ? qRgb(250, 200, 0)
           : name == "velq@2x.png"  ? qRgb(120, 0, 160)
                                    : qRgb(32, 96, 192);
}
const QByteArray anyFolderHelp = "VELQ help\r\nread from a folder of any name";

} // namespace

class ProgramFolderTest : public testing::GuiTest {
    Q_OBJECT

private slots:
    void programFileIsTheFolderJoinedWithTheName()
    {
        QCOMPARE(platform::ProgramFolder("/opt/velq").file("velqmain.JPG"),
                 std::string("/opt/velq/velqmain.JPG"));
        QCOMPARE(platform::ProgramFolder().path(),
                 QCoreApplication::applicationDirPath().toStdString());
    }

    // A copy of this test program in such a folder runs
    // fromAFolderOfAnyName there, since its real location is what tells it its folder.
    void filesBesideTheProgramAreFoundWhateverBytesItsFolderNameHolds_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("Latin-1 café") << QByteArray("caf\xE9");
        QTest::newRow("a lone 0xFF") << QByteArray("\xFF");
        QTest::newRow("a line feed") << QByteArray("two\nlines");
        QTest::newRow("spaces") << QByteArray(" with  spaces ");
        QTest::newRow("a leading dash") << QByteArray("-velq");
    }
    void filesBesideTheProgramAreFoundWhateverBytesItsFolderNameHolds()
    {
        QFETCH(QByteArray, name);
        QTemporaryDir root;
        // Made under a plain name, then renamed: Qt's file classes take names as text, which
        // cannot spell every name.
        const QString plain = root.filePath("plain");
        QVERIFY(QDir().mkdir(plain));
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), plain + "/programfoldertest"));
        for (const assets::ShippedPicture &picture : assets::shippedPictures) {
            QImage image(testing::shownSize(picture), QImage::Format_RGB32);
            image.fill(anyFolderColour(qPrintable(testing::fileName(picture))));
            QVERIFY(
                image.save(plain + '/' + testing::fileName(picture), testing::formatName(picture)));
        }
        // The window icon's drawing for dense screens is looked for by its name too.
        QImage denseIcon(64, 64, QImage::Format_RGB32);
        denseIcon.fill(anyFolderColour("velq@2x.png"));
        QVERIFY(denseIcon.save(plain + "/velq@2x.png", "PNG"));
        QFile readMe(plain + "/ReadMe.txt");
        QVERIFY(readMe.open(QIODevice::WriteOnly));
        readMe.write(anyFolderHelp);
        readMe.close();
        const QByteArray folder =
            QFile::encodeName(QFileInfo(root.path()).canonicalFilePath()) + '/' + name;
        QVERIFY(::rename(QFile::encodeName(plain).constData(), folder.constData()) == 0);
        // Back under its plain name at the end, which the temporary folder can remove.
        const auto renameBack = qScopeGuard(
            [&] { ::rename(folder.constData(), QFile::encodeName(plain).constData()); });

        QProcessEnvironment environment;
        environment.insert("VELQ_FAULT_FOLDER_HEX", QString::fromLatin1(folder.toHex()));
        // QProcess too takes the program's name as text: the child enters the folder by its bytes.
        const testing::ChildRun run = testing::runInChild(
            "./programfoldertest", "fromAFolderOfAnyName", environment, [&folder] {
                if (::chdir(folder.constData()) != 0)
                    _exit(126);
            });
        QVERIFY2(run.passed &&
                     run.output.contains("PASS   : ProgramFolderTest::fromAFolderOfAnyName()"),
                 run.output.constData());
    }

    // The half of the test above that runs in the copy.
    void fromAFolderOfAnyName()
    {
        const QByteArray expected = qgetenv("VELQ_FAULT_FOLDER_HEX");
        if (expected.isEmpty())
            QSKIP("runs only as the copy made by the test of folder names");
        const std::string folder = platform::ProgramFolder().path();
        QCOMPARE(QByteArray::fromStdString(folder).toHex(), expected);

        ProgramFixture program(folder);
        QVERIFY(testing::similar(
            testing::pixelAt(testing::topLevel("frmBegin")->findChild<QWidget *>("Image1"),
                             {100, 100}),
            anyFolderColour("velqmain.JPG")));
        QVERIFY(program.reachMainMenu());
        for (Category category : engine::allCategories)
            QVERIFY2(testing::similar(testing::pixelAt(ProgramFixture::tile(category), {3, 3}),
                                      anyFolderColour("distance.jpg")),
                     engine::categoryName(category).data());
        QWidget *window = ProgramFixture::open(Category::Volume);
        QVERIFY(window);
        QCOMPARE(testing::pixelAt(testing::convertPicture(window), {3, 3}),
                 anyFolderColour("cb.bmp"));
        QCOMPARE(window->windowIcon().pixmap(32).toImage().pixel(3, 3),
                 anyFolderColour("velq.png"));
        QCOMPARE(window->windowIcon().pixmap(64).toImage().pixel(3, 3),
                 anyFolderColour("velq@2x.png"));
        m_guard.stop();
        const testing::HelpVisit visit =
            testing::visitHelp([window] { ProgramFixture::action(window, "mnuHelp")->trigger(); });
        QVERIFY(visit.opened);
        QCOMPARE(visit.text, QString::fromLatin1(anyFolderHelp));
        QVERIFY(ProgramFixture::convertsAndGoesBack(window));
    }
};

QTEST_MAIN(ProgramFolderTest)
#include "programfoldertest.moc"
