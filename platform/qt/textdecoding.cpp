#include "textdecoding.h"

#include "text/utf8.h"

#include <QStringDecoder>

#include <array>
#include <cstddef>
#include <string_view>

namespace velq::platform::detail {
namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five unassigned codes map to the
// C1 controls of the same value, as the platforms that use it do.
constexpr std::array<char16_t, 32> windows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString decodeWindows1252(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        *out++ = code >= 0x80 && code <= 0x9F ? QChar(windows1252High[code - 0x80]) : QChar(code);
    }
    return text;
}

// 8-bit text is read as UTF-8 unless it holds more faults (a byte beyond ASCII that begins no
// UTF-8 character, or a character broken off) than well-formed characters beyond ASCII. A
// Windows-1252 file writes each accented letter as one such byte and makes a UTF-8 character of two
// bytes only by chance; a UTF-8 file with a stray byte or two still has its characters. `cut`: the
// bytes are the start of a longer file.
bool readsAsUtf8(const QByteArray &bytes, bool cut)
{
    const std::string_view all(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    std::size_t characters = 0;
    std::size_t faults = 0;
    for (std::size_t i = 0; i < all.size();) {
        const auto lead = static_cast<unsigned char>(all[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = text::utf8LeadLength(lead);
        const std::size_t matched = text::utf8WellFormedPrefix(all.substr(i));
        if (cut && i + matched == all.size() && matched < length)
            break; // a character that the end of the reading cut short counts for nothing
        if (length > 0 && matched == length)
            ++characters;
        else
            ++faults;
        i += matched;
    }
    return characters >= faults;
}

} // namespace

Encoding encodingOf(const QByteArray &bytes, bool cut)
{
    if (const Encoding marked = QStringConverter::encodingForData(bytes))
        return marked;
    if (readsAsUtf8(bytes, cut))
        return QStringConverter::Utf8;
    return std::nullopt;
}

QString decodeText(const QByteArray &bytes, Encoding encoding)
{
    if (!encoding)
        return decodeWindows1252(bytes);
    // A mark is not part of the text, and is not shown; a byte that is no part of a character
    // shows as U+FFFD.
    QStringDecoder decoder(*encoding, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    // The UTF-16 decoder lets half a surrogate pair through, which would leave the text as '?';
    // like any other fault of the file it shows as U+FFFD.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

void dropSplitCharacter(QByteArray &bytes, Encoding encoding)
{
    if (!encoding)
        return; // Windows-1252: one byte a character
    const auto byte = [&bytes](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    if (encoding == QStringConverter::Utf16LE || encoding == QStringConverter::Utf16BE) {
        bytes.truncate(bytes.size() & ~qsizetype(1));
        // A high surrogate whose low half was cut off.
        const qsizetype high = encoding == QStringConverter::Utf16LE ? 1 : 2;
        if (bytes.size() >= 4 && (byte(bytes.size() - high) & 0xFC) == 0xD8)
            bytes.chop(2);
        return;
    }
    if (encoding == QStringConverter::Utf32LE || encoding == QStringConverter::Utf32BE) {
        bytes.truncate(bytes.size() & ~qsizetype(3));
        return;
    }
    // UTF-8: a lead byte among the last three whose sequence the cut left short is dropped with
    // what follows it.
    for (qsizetype back = 1; back <= 3 && back <= bytes.size(); ++back) {
        const unsigned char code = byte(bytes.size() - back);
        if ((code & 0xC0) == 0x80)
            continue; // a continuation byte: its lead byte is further back
        if (text::utf8LeadLength(code) > static_cast<std::size_t>(back))
            bytes.chop(back);
        return;
    }
}

} // namespace velq::platform::detail
