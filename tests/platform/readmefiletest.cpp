// Reading the read-me file for the help window, in a temporary program folder.
#include "platform/readmefile.h"
#include "tests/unprivileged.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace velq::platform {
namespace {

// Checks what an unprivileged user meets, in a child process when this one is root's.
bool asUnprivilegedUser(const std::function<bool()> &check)
{
    if (geteuid() != 0)
        return check();
    const pid_t child = fork();
    if (child == 0)
        _exit(velq::testing::becomeUnprivilegedUser() && check() ? 0 : 1);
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
        {"UTF-16 LE ending in half a surrogate pair", QByteArray("\xFF\xFEV\0\x3C\xD8", 6),
         QStringLiteral("V\uFFFD")},
        // A mark says UTF-8 for certain: a stray byte is a fault of the file, not another encoding.
        {"UTF-8 with its mark and a stray byte",
         "\xEF\xBB\xBF"
         "caf\xE9 ok",
         QStringLiteral("caf\uFFFD ok")},
        // The mark decides before the bytes are weighed, even where they would say otherwise:
        // these read as Windows-1252 without the mark...
        {"UTF-8 with its mark, whose bytes alone would read as Windows-1252",
         "\xEF\xBB\xBF"
         "caf\xE9 na\xEFve, \xE0 bient\xF4t",
         QStringLiteral("caf\uFFFD na\uFFFDve, \uFFFD bient\uFFFDt")},
        // ... and these as UTF-8: U+C3A9 is "\xC3\xA9" in UTF-16 BE, an "é" in UTF-8.
        {"UTF-16 BE with its mark, whose bytes alone would read as UTF-8",
         encoded(Encoding::Utf16BE, QString(3, QChar(0xC3A9))), QString(3, QChar(0xC3A9))},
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
        // Bytes that begin no UTF-8 character, whatever follows them, are faults: À and Á (the
        // overlong leads 0xC0 and 0xC1) and õ to ÿ (0xF5 to 0xFF, beyond U+10FFFF) before bytes
        // that could continue a character.
        {"Windows-1252 whose \u00C0 and \u00C1 stand before continuation bytes",
         "\xABVOIL\xC0\xBB, \xA1OL\xC1\x85",
         QStringLiteral("\u00ABVOIL\u00C0\u00BB, \u00A1OL\u00C1\u2026")},
        {"Windows-1252 whose \u00F6 and \u00FC stand before three continuation bytes",
         "n\xF6\xB7\xB7\xB7, \xFC\xB7\xB7\xB7",
         QStringLiteral("n\u00F6\u00B7\u00B7\u00B7, \u00FC\u00B7\u00B7\u00B7")},
        // Alone, so that its four bytes would be a character were 0xF5 taken for a lead byte.
        {"Windows-1252 whose \u00F5 alone stands before three continuation bytes",
         "n\xF5\xB7\xB7\xB7", QStringLiteral("n\u00F5\u00B7\u00B7\u00B7")},
        // A lead byte followed by what UTF-8 keeps from following it (an overlong form, a
        // surrogate, a character beyond U+10FFFF) makes no character either.
        {"Windows-1252 whose \u00E9 stands before one continuation byte",
         "caf\xE9\x85 et th\xE9\x85", QStringLiteral("caf\u00E9\u2026 et th\u00E9\u2026")},
        {"Windows-1252 whose \u00E0 would begin an overlong form", "voil\xE0\x85\x85",
         QStringLiteral("voil\u00E0\u2026\u2026")},
        {"Windows-1252 whose \u00ED would begin a surrogate", "R\xED\xB7\xB7",
         QStringLiteral("R\u00ED\u00B7\u00B7")},
        {"Windows-1252 whose \u00F0 would begin an overlong form", "\xF0\x80\x80\x80",
         QStringLiteral("\u00F0\u20AC\u20AC\u20AC")},
        {"Windows-1252 whose \u00F4 would begin a character beyond U+10FFFF", "c\xF4\x92\x92\x92",
         QStringLiteral("c\u00F4\u2019\u2019\u2019")},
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

    // An ordinary file that fails as it is read: the system's reason, in its words.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), path()));
    EXPECT_EQ(read(path()), QStringLiteral("The help file ReadMe.txt could not be read: "
                                           "input/output error."));
    ASSERT_TRUE(QFile::remove(path()));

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

// The cut never splits a character, in any encoding: one that straddles it is left out whole,
// and only the cut does that. A file that ends in a broken character was not cut: that character
// is a fault of the file, as anywhere else in it.
TEST_F(ReadMeFileTest, ShowsOnlyTheFirstPartOfAVeryLargeFileAndSaysSo)
{
    using Encoding = QStringConverter::Encoding;
    const QString thermometer = QString::fromUtf8("\xF0\x9F\x8C\xA1"); // two UTF-16 units
    struct Case {
        std::string what;
        QByteArray bytes;
        std::int64_t limit;
        QString shown;
    };
    std::vector<Case> cases = {
        // A file exactly as long as the limit is shown whole, with no note.
        {"a file exactly as long as the limit", "0123456789", 10, "0123456789"},
        {"UTF-16 LE, a surrogate pair across the cut",
         encoded(Encoding::Utf16LE, "aaa" + thermometer + QString(50, u'b')), 10, "aaa"},
        {"UTF-16 BE, the cut inside a unit", encoded(Encoding::Utf16BE, "aaa" + QString(50, u'b')),
         11, "aaab"},
        {"UTF-32 LE, the cut inside a unit", encoded(Encoding::Utf32LE, "a" + QString(50, u'b')),
         10, "a"},
        {"UTF-32 BE, the cut inside a unit", encoded(Encoding::Utf32BE, "a" + QString(50, u'b')),
         11, "a"},
        // One byte a character: an accented letter just before the cut is shown.
        {"Windows-1252, an accented letter just before the cut",
         "\xE9t\xE9 \xE0 caf\xE9" + QByteArray(100, 'b'), 10,
         QStringLiteral("\u00E9t\u00E9 \u00E0 caf\u00E9")},
    };
    const std::int64_t whole = ReadMeFileOptions().shownBytesLimit;
    // UTF-8 characters of each length, the cut before each of their bytes and after the last,
    // and what their first bytes are in Windows-1252.
    const struct {
        QString character;
        QStringList beginningIn1252;
    } characters[] = {
        {QStringLiteral("\u00E9"), {QStringLiteral("\u00C3")}},
        {QStringLiteral("\u20AC"), {QStringLiteral("\u00E2"), QStringLiteral("\u00E2\u201A")}},
        {thermometer,
         {QStringLiteral("\u00F0"), QStringLiteral("\u00F0\u0178"),
          QStringLiteral("\u00F0\u0178\u0152")}},
    };
    const QByteArray ascii(8, 'a');
    const QString asciiShown(8, u'a');
    for (const auto &[character, beginningIn1252] : characters) {
        const QByteArray bytes = character.toUtf8();
        for (qsizetype kept = 0; kept <= bytes.size(); ++kept) {
            const std::string at =
                std::to_string(kept) + " of its " + std::to_string(bytes.size()) + " bytes";
            cases.push_back({"UTF-8, the cut after " + at, ascii + bytes + QByteArray(100, 'b'),
                             ascii.size() + kept,
                             asciiShown + (kept == bytes.size() ? character : QString())});
            if (kept == 0 || kept == bytes.size())
                continue;
            // The same bytes as a whole file: the broken character counts against UTF-8, so that
            // plain text around it reads as Windows-1252...
            const QByteArray broken = ascii + bytes.first(kept);
            cases.push_back({"a file that ends after " + at, broken, whole,
                             asciiShown + beginningIn1252[kept - 1]});
            // ... and where one character makes the file UTF-8, each of its bytes shows as a
            // fault, as a character broken off anywhere else does.
            cases.push_back(
                {"a UTF-8 file that ends after " + at, "\xC3\xA9" + broken, whole,
                 QChar(0x00E9) + asciiShown + QString(kept, QChar::ReplacementCharacter)});
        }
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        write(c.bytes);
        const QString note =
            QStringLiteral(
                "\r\n\r\n[ReadMe.txt is %1 bytes long; only its first %2 bytes are shown.]")
                .arg(c.bytes.size())
                .arg(c.limit);
        EXPECT_EQ(read(path(), {.shownBytesLimit = c.limit}),
                  c.shown + (c.bytes.size() > c.limit ? note : QString()));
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
