// Reading the read-me file for the help window, in a temporary program folder.
#include "platform/readmefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

TEST_F(ReadMeFileTest, DecodesUtf8AndFallsBackToWindows1252)
{
    write("caf\xC3\xA9 \xE2\x82\xAC");
    EXPECT_EQ(read(path()), QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC"));
    write("caf\xE9 \x80 \x93");
    EXPECT_EQ(read(path()), QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9C"));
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

TEST_F(ReadMeFileTest, ShowsOnlyTheFirstPartOfAVeryLargeFileAndSaysSo)
{
    // A three-byte character straddles the limit: it is left out whole, not cut in half.
    write(QByteArray(9, 'a') + "\xE2\x82\xAC" + QByteArray(100, 'b'));
    const QString text = read(path(), {.shownBytesLimit = 10});
    EXPECT_TRUE(text.startsWith(QString(9, QLatin1Char('a')) + QStringLiteral("\r\n\r\n[")));
    EXPECT_TRUE(text.contains(QStringLiteral("112 bytes")));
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
