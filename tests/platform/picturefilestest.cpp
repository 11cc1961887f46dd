// The pictures beside the program as the running program reads them: missing, damaged or special
// files leave placeholders of the same size that still work, large ones cost no more than their
// place on the screen, and a file's ending does not have to tell its format.
#include "platform/qt/picturefile.h"
#include "processmemory.h"
#include "programfixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>

#include <sys/stat.h>

using namespace velq;
using assets::Picture;
using assets::shippedPicture;
using engine::Category;
using testing::ProgramFixture;

namespace {

enum class Damage {
    Missing,
    NotAPicture,
    Garbage,
    ZeroBytes,
    Truncated,
    Fifo,
    LinkToDevZero,
    LinkToDevUrandom,
    Folder,
    OneLongLine,
};

// Puts the damaged file where the program looks for the picture `name`.
bool damagePicture(const QTemporaryDir &dir, const assets::ShippedPicture &picture, Damage damage)
{
    const QString path = dir.filePath(testing::fileName(picture));
    QFile::remove(path);
    QFile file(path);
    switch (damage) {
    case Damage::Missing:
        return true;
    case Damage::NotAPicture:
        return file.open(QIODevice::WriteOnly) && file.write("not a picture") > 0;
    case Damage::Garbage:
        return file.open(QIODevice::WriteOnly) &&
               file.write(QByteArray("\xff\xd8\xff\xe0 BM garbage \x89PNG").repeated(50)) > 0;
    case Damage::ZeroBytes:
        return file.open(QIODevice::WriteOnly);
    case Damage::Truncated: {
        const QByteArray bytes = testing::pictureBytes(picture);
        return file.open(QIODevice::WriteOnly) && file.write(bytes.first(bytes.size() / 2)) > 0;
    }
    case Damage::Fifo:
        return mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    case Damage::LinkToDevZero:
        return QFile::link("/dev/zero", path);
    case Damage::LinkToDevUrandom:
        return QFile::link("/dev/urandom", path);
    case Damage::Folder:
        return QDir(dir.path()).mkdir(testing::fileName(picture));
    case Damage::OneLongLine:
        return file.open(QIODevice::WriteOnly) &&
               file.write(QByteArray("VELQ help on one line. ").repeated((4 << 20) / 23)) > 0;
    }
    return false;
}

bool resetPeakResident()
{
    QFile clearRefs("/proc/self/clear_refs");
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

constexpr QRgb largePictureColour = qRgb(0xc0, 0x80, 0x30);

// A large picture of one colour, written a row at a time where the format allows, so that the
// test itself never holds the whole picture.
bool writeLargePicture(const QString &path, QSize size, const QByteArray &format)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (format == "BMP") {
        // A bottom-up 24-bit BMP: 14-byte file header, 40-byte information header, padded rows.
        const qint64 row = (qint64(size.width()) * 3 + 3) & ~qint64(3);
        const qint64 pixelBytes = row * size.height();
        QByteArray header(54, '\0');
        const auto put = [&header](int at, quint32 value, int bytes) {
            for (int i = 0; i < bytes; ++i)
                header[at + i] = char((value >> (8 * i)) & 0xff);
        };
        header[0] = 'B';
        header[1] = 'M';
        put(2, quint32(54 + pixelBytes), 4);
        put(10, 54, 4);
        put(14, 40, 4);
        put(18, quint32(size.width()), 4);
        put(22, quint32(size.height()), 4);
        put(26, 1, 2);
        put(28, 24, 2);
        put(34, quint32(pixelBytes), 4);
        const char pixel[] = {char(qBlue(largePictureColour)), char(qGreen(largePictureColour)),
                              char(qRed(largePictureColour))};
        QByteArray line = QByteArray(pixel, 3).repeated(size.width());
        line.resize(row, '\0');
        if (file.write(header) != header.size())
            return false;
        for (int y = 0; y < size.height(); ++y)
            if (file.write(line) != row)
                return false;
        return true;
    }
    // Few bits a pixel keep the picture small in memory; the reader counts its pixels all the
    // same. Qt 6.4 reads a PNG of one bit a pixel at a smaller size as white, so a PNG has eight.
    QImage picture(size, format == "PNG" ? QImage::Format_Indexed8 : QImage::Format_Mono);
    picture.setColorTable({largePictureColour, largePictureColour});
    picture.fill(0);
    return picture.save(&file, format.constData());
}

bool isPlaceholder(QWidget *picture)
{
    return testing::pixelAt(picture, {0, 0}) == qRgb(128, 128, 128) &&
           testing::pixelAt(picture, {3, 3}) == qRgb(192, 192, 192);
}

} // namespace

Q_DECLARE_METATYPE(Damage)

class PictureFilesTest : public testing::GuiTest {
    Q_OBJECT

private slots:
    // Every picture at once, or one at a time for the special files, which must never freeze the
    // program: where a picture cannot be read, the splash shows black and the tiles and the
    // Convert picture their framed placeholders, at the picture's size, and each still works.
    void damagedPicturesLeavePlaceholdersOfTheSameSizeThatStillWork_data()
    {
        QTest::addColumn<QStringList>("damaged");
        QTest::addColumn<Damage>("damage");
        QStringList every;
        for (const assets::ShippedPicture &picture : assets::shippedPictures)
            every << testing::fileName(picture);
        const std::pair<const char *, Damage> everyPicture[] = {
            {"missing", Damage::Missing},       {"not a picture", Damage::NotAPicture},
            {"garbage bytes", Damage::Garbage}, {"a zero-byte file", Damage::ZeroBytes},
            {"cut in half", Damage::Truncated},
        };
        for (const auto &[what, damage] : everyPicture)
            QTest::addRow("every picture %s", what) << every << damage;
        const std::pair<const char *, Damage> special[] = {
            {"FIFO", Damage::Fifo},
            {"link to /dev/zero", Damage::LinkToDevZero},
            {"link to /dev/urandom", Damage::LinkToDevUrandom},
            {"folder", Damage::Folder},
            {"one 4 MiB line", Damage::OneLongLine},
        };
        for (const QString &name : every)
            for (const auto &[what, damage] : special)
                QTest::addRow("%s as %s", qPrintable(name), what) << QStringList(name) << damage;
    }
    void damagedPicturesLeavePlaceholdersOfTheSameSizeThatStillWork()
    {
        QFETCH(QStringList, damaged);
        QFETCH(Damage, damage);
        QTemporaryDir dir;
        for (const assets::ShippedPicture &picture : assets::shippedPictures) {
            QFile file(dir.filePath(testing::fileName(picture)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(testing::pictureBytes(picture));
            file.close();
            if (damaged.contains(testing::fileName(picture)))
                QVERIFY(damagePicture(dir, picture, damage));
        }
        // A half file may still give the top of its picture; the others can give nothing.
        const auto placeholder = [&](Picture picture) {
            return damage != Damage::Truncated &&
                   damaged.contains(testing::fileName(shippedPicture(picture)));
        };
        const testing::HangWatch watch(QTest::currentDataTag(), std::chrono::seconds(60));

        ProgramFixture program(dir.path().toStdString());
        QWidget *frmBegin = testing::topLevel("frmBegin");
        QCOMPARE(frmBegin->findChild<QWidget *>("Image1")->geometry(),
                 QRect(QPoint(56, 8), testing::shownSize(shippedPicture(Picture::Title))));
        if (placeholder(Picture::Title)) {
            const QImage shown = frmBegin->grab().toImage();
            for (QPoint point : {QPoint(57, 9), QPoint(225, 112), QPoint(392, 215)})
                QCOMPARE(shown.pixel(point), qRgb(0, 0, 0));
        }
        QVERIFY(program.reachMainMenu());
        QCOMPARE(ProgramFixture::tile(Category::Temperature)->geometry(), QRect(280, 120, 230, 70));

        for (const Category category : engine::allCategories) {
            const Picture file = windows::mainMenuTile(category).picture;
            QWidget *tile = ProgramFixture::tile(category);
            QCOMPARE(tile->size(), testing::shownSize(shippedPicture(file)));
            if (placeholder(file))
                QVERIFY2(isPlaceholder(tile), qPrintable(testing::fileName(shippedPicture(file))));
            QWidget *window = ProgramFixture::open(category);
            QVERIFY2(window, engine::categoryName(category).data());
            QWidget *image1 = testing::convertPicture(window);
            QCOMPARE(image1->geometry(),
                     QRect(QPoint(128, 59), testing::shownSize(shippedPicture(Picture::Convert))));
            if (placeholder(Picture::Convert))
                QVERIFY(isPlaceholder(image1));
            QVERIFY(ProgramFixture::convertsAndGoesBack(window));
        }

        m_guard.stop();
        const testing::HelpVisit visit = testing::visitHelp(
            [] { ProgramFixture::action(ProgramFixture::frmIndex(), "mnuHelp")->trigger(); });
        QVERIFY(visit.opened);
        QVERIFY(visit.closed);
        QCOMPARE(visit.text, QString()); // no read-me beside the program
        QCOMPARE(program.alerts.events.size(), std::size_t(0));
    }

    // Most picture readers decode every pixel before a picture can be made smaller, and the
    // Convert picture is read at every opening of a category window: beyond 2048 x 2048 decoded
    // pixels such a picture shows its placeholder instead (a 5700 x 5700 BMP held 161 MB and took
    // a second at each opening). The JPEG reader decodes at an eighth of the size each way, so a
    // JPEG is refused only beyond 16384 x 16384, whether its ending or its contents tell the
    // format.
    void picturesTooLargeToReadAtTheirPlaceShowThePlaceholder_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<bool>("shown");
        const QString convert = QStringLiteral("cb.bmp");
        const QString tile = QStringLiteral("velocity.jpg");
        QTest::newRow("BMP 5700 x 5700")
            << convert << QSize(5700, 5700) << QByteArray("BMP") << false;
        QTest::newRow("BMP 2049 x 2048")
            << convert << QSize(2049, 2048) << QByteArray("BMP") << false;
        QTest::newRow("BMP 2048 x 2048")
            << convert << QSize(2048, 2048) << QByteArray("BMP") << true;
        QTest::newRow("PNG 5700 x 5700")
            << convert << QSize(5700, 5700) << QByteArray("PNG") << false;
        QTest::newRow("PNG 2048 x 2049")
            << convert << QSize(2048, 2049) << QByteArray("PNG") << false;
        QTest::newRow("PNG 2048 x 2048")
            << convert << QSize(2048, 2048) << QByteArray("PNG") << true;
        QTest::newRow("JPEG 16384 x 16385 named .jpg")
            << tile << QSize(16384, 16385) << QByteArray("JPEG") << false;
        QTest::newRow("JPEG 16384 x 16384 named .jpg")
            << tile << QSize(16384, 16384) << QByteArray("JPEG") << true;
        QTest::newRow("JPEG 16384 x 16384 named .bmp")
            << convert << QSize(16384, 16384) << QByteArray("JPEG") << true;
    }
    void picturesTooLargeToReadAtTheirPlaceShowThePlaceholder()
    {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        QFETCH(QByteArray, format);
        QFETCH(bool, shown);
        QTemporaryDir dir;
        QVERIFY(writeLargePicture(dir.filePath(file), size, format));
        ProgramFixture program(dir.path().toStdString());
        QVERIFY(program.reachMainMenu());
        QWidget *picture = ProgramFixture::tile(Category::Velocity);
        QWidget *window = nullptr;
        if (file == "cb.bmp") {
            window = ProgramFixture::open(Category::Velocity);
            QVERIFY(window);
            picture = testing::convertPicture(window);
            QCOMPARE(picture->size(), QSize(75, 25));
        }
        if (shown)
            QVERIFY(testing::similar(testing::pixelAt(picture, {3, 3}), largePictureColour));
        else
            QVERIFY(isPlaceholder(picture));
        if (!window)
            window = ProgramFixture::open(Category::Velocity);
        QVERIFY(ProgramFixture::convertsAndGoesBack(window));
    }

    // A picture is read no larger than its place each way, whichever of its sides passes it:
    // a long strip costs the pixels of its place, as a large square does, and one that fits is
    // read as it is.
    void picturesAreReadNoLargerThanTheirPlaceEachWay_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QSize>("held");
        QTest::newRow("JPEG wider and taller")
            << QSize(4000, 4000) << QByteArray("JPEG") << QSize(75, 25);
        QTest::newRow("JPEG wider only") << QSize(4000, 10) << QByteArray("JPEG") << QSize(75, 10);
        QTest::newRow("JPEG taller only") << QSize(10, 4000) << QByteArray("JPEG") << QSize(10, 25);
        QTest::newRow("BMP wider only") << QSize(2000, 20) << QByteArray("BMP") << QSize(75, 20);
        QTest::newRow("PNG taller only") << QSize(60, 2000) << QByteArray("PNG") << QSize(60, 25);
        QTest::newRow("BMP within its place")
            << QSize(60, 20) << QByteArray("BMP") << QSize(60, 20);
    }
    void picturesAreReadNoLargerThanTheirPlaceEachWay()
    {
        QFETCH(QSize, size);
        QFETCH(QByteArray, format);
        QFETCH(QSize, held);
        QTemporaryDir dir;
        const QString path = dir.filePath("picture." + format.toLower());
        QVERIFY(writeLargePicture(path, size, format));
        const QPixmap read = platform::detail::readPicture(path.toStdString(), 1.0, QSize(75, 25));
        QCOMPARE(read.size(), held);
        QVERIFY(testing::similar(read.toImage().pixel(held.width() / 2, held.height() / 2),
                                 largePictureColour));
    }

    // A picture saved under another format's ending (a JPEG named .bmp) still shows.
    void picturesWhoseEndingDoesNotTellTheirFormatStillShow()
    {
        QTemporaryDir dir;
        for (const assets::ShippedPicture &picture : assets::shippedPictures) {
            QImage image(testing::shownSize(picture), QImage::Format_RGB32);
            image.fill(qRgb(200, 0, 0));
            const char *other = testing::formatName(picture) == "JPEG" ? "BMP" : "JPEG";
            QVERIFY(image.save(dir.filePath(testing::fileName(picture)), other));
        }
        ProgramFixture program(dir.path().toStdString());
        QVERIFY(program.reachMainMenu());
        QVERIFY(testing::similar(testing::pixelAt(ProgramFixture::tile(Category::Area), {3, 3}),
                                 qRgb(200, 0, 0)));
        QWidget *window = ProgramFixture::open(Category::Area);
        QVERIFY(window);
        QVERIFY(testing::similar(testing::pixelAt(testing::convertPicture(window), {3, 3}),
                                 qRgb(200, 0, 0)));
        ProgramFixture::leave(window);
    }

    // Pictures are read at the size they are shown: files that declare 5000 x 5000 pixels cost
    // about what the shipped ones do, not 100 MB each.
    void oversizedPicturesCostTheMemoryOfTheirPlaceOnTheScreen()
    {
        QTemporaryDir dir;
        {
            QImage huge(5000, 5000, QImage::Format_Grayscale8);
            for (int y = 0; y < huge.height(); ++y)
                std::memset(huge.scanLine(y), y % 256, size_t(huge.bytesPerLine()));
            for (const assets::ShippedPicture &picture : assets::shippedPictures)
                QVERIFY(huge.save(dir.filePath(testing::fileName(picture)), "JPEG"));
        }
        if (!resetPeakResident())
            QSKIP("the system cannot reset the peak of resident memory");
        const qint64 before = testing::memoryKiB("VmHWM");

        ProgramFixture program(dir.path().toStdString());
        QVERIFY(program.reachMainMenu());
        QWidget *window = ProgramFixture::open(Category::Volume);
        QVERIFY(window);
        QWidget *image1 = testing::convertPicture(window);
        QCOMPARE(image1->size(), QSize(75, 25));
        // Shown, not left as the placeholder with its grey frame.
        QVERIFY(testing::pixelAt(image1, {0, 0}) != qRgb(128, 128, 128));
        const qint64 grown = testing::memoryKiB("VmHWM") - before;
        qInfo("peak resident memory grew by %lld KiB", grown);
        // Read whole, the eight pictures would hold 800 MB.
        QVERIFY2(grown < 200 * 1024, qPrintable(QString::number(grown) + " KiB"));
        ProgramFixture::leave(window);
    }
};

QTEST_MAIN(PictureFilesTest)
#include "picturefilestest.moc"
