// Reading the read-me file for the help window, in a temporary program folder.
#include "platform/readmefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace velq::platform {
namespace {

// Permissions mean nothing to root, and the tests often run as root: check them in a child
// process that has given up its rights.
bool asUnprivilegedUser(const std::function<bool()> &check)
{
    if (geteuid() != 0)
        return check();
    const pid_t child = fork();
    if (child == 0) {
        const bool dropped = setegid(65534) == 0 && seteuid(65534) == 0;
        _exit(dropped && check() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

constexpr auto openFolder = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                            QFileDevice::ExeOwner | QFileDevice::ReadOther | QFileDevice::ExeOther;
constexpr auto readOnlyFolder =
    QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther | QFileDevice::ExeOther;

QString read(const QString &path, const ReadMeFileOptions &options = {})
{
    return QString::fromStdString(readReadMeText(path.toStdString(), options));
}

class ReadMeFileTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    QString path() const { return folder.filePath(QStringLiteral("ReadMe.txt")); }
    void write(const QByteArray &bytes) const
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

TEST_F(ReadMeFileTest, CreatesAMissingFileEmptyAndShowsNothing)
{
    EXPECT_EQ(read(path()), QString());
    EXPECT_TRUE(QFile::exists(path()));
    EXPECT_EQ(QFileInfo(path()).size(), 0);
    EXPECT_EQ(read(path()), QString());
}

TEST_F(ReadMeFileTest, ShowsTheCurrentBytesUnchangedEachTime)
{
    write("  Line one\r\nLine two\n\tlast");
    EXPECT_EQ(read(path()), QStringLiteral("  Line one\r\nLine two\n\tlast"));
    write("changed");
    EXPECT_EQ(read(path()), QStringLiteral("changed"));
}

QByteArray encoded(QStringConverter::Encoding encoding, const QString &text)
{
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

// How the bytes of a read-me file are told apart: by a byte-order mark, which is never shown,
// and without one as the system's 8-bit text.
TEST_F(ReadMeFileTest, ReadsEachEncodingAsItsMarkOrItsBytesSay)
{
    using Encoding = QStringConverter::Encoding;
    // Characters beyond one UTF-16 unit too, so that surrogate pairs are read whole.
    const QString text = QString::fromUtf8("VELQ caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8C\xA1\r\nend");
    struct Case {
        const char *what;
        QByteArray bytes;
        QString shown;
    };
    const Case cases[] = {
        {"UTF-8", text.toUtf8(), text},
        {"UTF-8 with its mark", encoded(Encoding::Utf8, text), text},
        {"UTF-16 LE with its mark", encoded(Encoding::Utf16LE, text), text},
        {"UTF-16 BE with its mark", encoded(Encoding::Utf16BE, text), text},
        {"UTF-32 LE with its mark", encoded(Encoding::Utf32LE, text), text},
        {"UTF-32 BE with its mark", encoded(Encoding::Utf32BE, text), text},
        {"only a UTF-16 mark", "\xFF\xFE", QString()},
        {"UTF-16 LE with an unpaired surrogate", QByteArray("\xFF\xFEV\0\x3C\xD8!\0", 8),
         QStringLiteral("V\uFFFD!")},
        // A mark says UTF-8 for certain: a stray byte is a fault of the file, not another encoding.
        {"UTF-8 with its mark and a stray byte",
         "\xEF\xBB\xBF"
         "caf\xE9 ok",
         QStringLiteral("caf\uFFFD ok")},
        // Without a mark: UTF-8, where a byte that is not UTF-8 shows as U+FFFD...
        {"UTF-8 with one stray byte", "Caf\xC3\xA9 \xFF ok", QStringLiteral("Caf\u00E9 \uFFFD ok")},
        {"UTF-8 with a stray byte among several characters",
         "na\xC3\xAFve, \xE2\x82\xAC 5, \x80 caf\xC3\xA9",
         QStringLiteral("na\u00EFve, \u20AC 5, \uFFFD caf\u00E9")},
        {"UTF-8 with a character broken off", "caf\xC3\xA9 \xE2\x82!",
         QStringLiteral("caf\u00E9 \uFFFD\uFFFD!")},
        // ... unless the bytes that are not UTF-8 outnumber its characters: Windows-1252, where
        // an accented letter is one byte.
        {"Windows-1252", "caf\xE9 \x80 \x93", QStringLiteral("caf\u00E9 \u20AC \u201C")},
        {"Windows-1252 ending in an accented letter", "\xE9t\xE9 \xE0 caf\xE9",
         QStringLiteral("\u00E9t\u00E9 \u00E0 caf\u00E9")},
        // "\xDF\x93" happens to be a well-formed UTF-8 character.
        {"Windows-1252 that holds a UTF-8 character by chance",
         "\x84"
         "Fu\xDF\x93 f\xFCr B\xE4r",
         QStringLiteral("\u201EFu\u00DF\u201C f\u00FCr B\u00E4r")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        write(c.bytes);
        EXPECT_EQ(read(path()), c.shown);
    }
}

TEST_F(ReadMeFileTest, ExplainsInOneLineWhatCannotBeRead)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("ReadMe.txt")));
    const QString folderText = read(path());
    EXPECT_TRUE(
        folderText.startsWith(QStringLiteral("The help file ReadMe.txt could not be read")));
    EXPECT_FALSE(folderText.contains(QLatin1Char('\n')));
    ASSERT_TRUE(QDir(folder.path()).rmdir(QStringLiteral("ReadMe.txt")));

    write("secret");
    QFile::setPermissions(folder.path(), openFolder);
    QFile::setPermissions(path(), QFileDevice::WriteOwner);
    const QString file = path();
    EXPECT_TRUE(asUnprivilegedUser([&] {
        const QString text = read(file);
        return text.startsWith(QStringLiteral("The help file ReadMe.txt could not be read")) &&
               !text.contains(QStringLiteral("secret"));
    }));
}

TEST_F(ReadMeFileTest, SaysInOneLineThatTheFileIsMissingAndWritesNothingInAReadOnlyFolder)
{
    QFile::setPermissions(folder.path(), readOnlyFolder);
    const QString file = path();
    EXPECT_TRUE(asUnprivilegedUser([&] {
        return read(file) ==
               QStringLiteral("The help file ReadMe.txt could not be read: it is missing.");
    }));
    EXPECT_FALSE(QFile::exists(path()));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 0);
    QFile::setPermissions(folder.path(), openFolder);
}

// The cut never splits a character, in any encoding: one that straddles it is left out whole.
TEST_F(ReadMeFileTest, ShowsOnlyTheFirstPartOfAVeryLargeFileAndSaysSo)
{
    using Encoding = QStringConverter::Encoding;
    const QString thermometer = QString::fromUtf8("\xF0\x9F\x8C\xA1"); // two UTF-16 units
    struct Case {
        const char *what;
        QByteArray bytes;
        std::int64_t limit;
        QString shown;
    };
    const Case cases[] = {
        {"UTF-8, a character across the cut",
         QByteArray(9, 'a') + "\xE2\x82\xAC" + QByteArray(100, 'b'), 10, QString(9, u'a')},
        {"UTF-8, a character ending at the cut",
         QByteArray(7, 'a') + "\xE2\x82\xAC" + QByteArray(100, 'b'), 10,
         QString(7, u'a') + QChar(0x20AC)},
        {"UTF-16 LE, a surrogate pair across the cut",
         encoded(Encoding::Utf16LE, "aaa" + thermometer + QString(50, u'b')), 10, "aaa"},
        {"UTF-16 BE, the cut inside a unit", encoded(Encoding::Utf16BE, "aaa" + QString(50, u'b')),
         11, "aaab"},
        {"UTF-32 LE, the cut inside a unit", encoded(Encoding::Utf32LE, "a" + QString(50, u'b')),
         10, "a"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        write(c.bytes);
        EXPECT_EQ(read(path(), {.shownBytesLimit = c.limit}),
                  c.shown + QStringLiteral("\r\n\r\n[ReadMe.txt is %1 bytes long; only its first "
                                           "%2 bytes are shown.]")
                                .arg(c.bytes.size())
                                .arg(c.limit));
    }
}

// A pipe or a device in the file's place is never opened for reading: one would wait for a writer
// for ever, the others never end. Each is explained in one line, at once.
TEST_F(ReadMeFileTest, RefusesPipesAndDevicesAtOnceWithOneLine)
{
    struct Case {
        const char *what;
        std::function<bool(const QString &)> make;
    };
    const Case cases[] = {
        {"a FIFO", [](const QString &p) { return mkfifo(QFile::encodeName(p), 0600) == 0; }},
        {"a link to /dev/zero", [](const QString &p) { return QFile::link("/dev/zero", p); }},
        {"a link to /dev/urandom", [](const QString &p) { return QFile::link("/dev/urandom", p); }},
        {"a link to /dev/null", [](const QString &p) { return QFile::link("/dev/null", p); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.make(path()));
        EXPECT_EQ(read(path()), QStringLiteral("The help file ReadMe.txt could not be read: it is "
                                               "not an ordinary file."));
        ASSERT_TRUE(QFile::remove(path()));
    }
}

// Files the system makes up as they are read report a size of 0: the note says only what is known.
TEST_F(ReadMeFileTest, SaysHonestlyThatAFileOfUnknownSizeIsLongerThanWhatIsShown)
{
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/status"), path()));
    ASSERT_EQ(QFileInfo(path()).size(), 0);
    const QString text = read(path(), {.shownBytesLimit = 10});
    EXPECT_TRUE(text.endsWith(QStringLiteral(
        "\r\n\r\n[ReadMe.txt is longer than 10 bytes; only its first 10 bytes are shown.]")))
        << text.toStdString();
}

} // namespace
} // namespace velq::platform
