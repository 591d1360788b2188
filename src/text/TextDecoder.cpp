#include "text/TextDecoder.h"

#include "text/IconvConverter.h"

#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <utility>

namespace {

// Output is produced in blocks of this many UTF-16 units, so a stop is seen between blocks.
constexpr qsizetype legacyBlock = qsizetype(1) << 20;

// Decodes a code page through iconv, one piece after another: a character (or a shift state)
// that a piece cuts is completed by the next, whatever the code page's byte structure.
class LegacyDecoder {
public:
    explicit LegacyDecoder(const QString &codePage)
        : m_converter(std::in_place, "UTF-16LE", codePage.toLatin1().constData())
    {
        if (!m_converter->isOpen())
            m_converter.emplace("UTF-16LE", "GB18030");
        // Big5 texts mix in the Hong Kong additions, and those tables lack a few plain Big5
        // characters: a character one of them cannot decode is tried in the other.
        const QString upper = codePage.toUpper();
        if (upper == QLatin1String("BIG5") || upper == QLatin1String("BIG5-HKSCS"))
            m_fallback.emplace("UTF-16LE", upper == QLatin1String("BIG5") ? "BIG5-HKSCS" : "BIG5");
    }

    // The text of bytes, after what the previous piece left incomplete. With last, an
    // incomplete character at the end becomes replacement characters; otherwise it waits for
    // the next piece.
    QString decode(QByteArrayView piece, bool last, const std::stop_token &stop)
    {
        QByteArray joined; // what the last piece left incomplete, then this piece
        if (!m_pending.isEmpty()) {
            joined = std::exchange(m_pending, {});
            joined.append(piece);
            piece = joined;
        }
        const QByteArrayView bytes = piece;
        if (!m_converter->isOpen())
            return QString::fromLatin1(bytes.data(), bytes.size());
        QString result;
        char *in = const_cast<char *>(bytes.constData());
        size_t inLeft = size_t(bytes.size());
        qsizetype written = 0;
        while (inLeft > 0 && !stop.stop_requested()) {
            // Each input byte yields at most two UTF-16 units; keep room for a replacement too.
            const qsizetype block = std::min(qsizetype(inLeft) * 2 + 2, legacyBlock);
            if (result.size() < written + block)
                result.resize(written + block);
            char *out = reinterpret_cast<char *>(result.data() + written);
            size_t outLeft = size_t(block) * 2;
            const size_t outBefore = outLeft;
            const size_t status = iconv(m_converter->handle(), &in, &inLeft, &out, &outLeft);
            written += qsizetype((outBefore - outLeft) / 2);
            if (status != size_t(-1))
                break;
            if (errno == E2BIG)
                continue;
            if (errno == EINVAL && !last) {
                m_pending = QByteArray(in, qsizetype(inLeft));
                break;
            }
            if (errno == EILSEQ) {
                if (result.size() < written + maxFallbackUnits)
                    result.resize(written + maxFallbackUnits);
                if (const qsizetype units = decodeByFallback(in, inLeft, result.data() + written)) {
                    written += units;
                    in += 2;
                    inLeft -= 2;
                    continue;
                }
            }
            // EILSEQ or a truncated sequence at the end: one replacement character per bad byte.
            if (result.size() <= written)
                result.resize(written + 1);
            result[written++] = QChar::ReplacementCharacter;
            ++in;
            --inLeft;
        }
        result.truncate(written);
        return result;
    }

private:
    // A double-byte character of the fallback code page becomes at most a base letter with
    // a combining mark, or a surrogate pair.
    static constexpr qsizetype maxFallbackUnits = 4;

    // The UTF-16 units of the double-byte character at in decoded by the fallback code page,
    // written to out; 0 when there is none.
    qsizetype decodeByFallback(char *in, size_t inLeft, QChar *out)
    {
        if (!m_fallback || !m_fallback->isOpen() || inLeft < 2)
            return 0;
        char *from = in;
        size_t fromLeft = 2;
        char *to = reinterpret_cast<char *>(out);
        size_t toLeft = size_t(maxFallbackUnits) * 2;
        iconv(m_fallback->handle(), nullptr, nullptr, nullptr, nullptr);
        if (iconv(m_fallback->handle(), &from, &fromLeft, &to, &toLeft) == size_t(-1) || fromLeft != 0)
            return 0;
        return qsizetype((size_t(maxFallbackUnits) * 2 - toLeft) / 2);
    }

    std::optional<IconvConverter> m_converter;
    std::optional<IconvConverter> m_fallback;
    QByteArray m_pending;
};

QString decodeLegacy(const QByteArray &bytes, const QString &codePage, const std::stop_token &stop)
{
    QString text = LegacyDecoder(codePage).decode(bytes, true, stop);
    text.remove(QChar(0));
    return text;
}

bool isUnicode(LoadMode mode)
{
    return mode == LoadMode::UTF8 || mode == LoadMode::Unicode || mode == LoadMode::BigEndianUnicode;
}

QString decodeUnicode(QByteArrayView bytes, LoadMode mode)
{
    const QStringConverter::Encoding encoding = mode == LoadMode::UTF8 ? QStringConverter::Utf8
        : mode == LoadMode::Unicode                                    ? QStringConverter::Utf16LE
                                                                       : QStringConverter::Utf16BE;
    // Stateless: a sequence cut off at the end becomes replacement characters instead of
    // waiting, invisibly, for bytes that never come.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    text.remove(QChar(0));
    return text;
}

} // namespace

QString decodeText(const QByteArray &bytes, LoadMode mode, const QString &ansiCodePage, const std::stop_token &stop)
{
    return isUnicode(mode) ? decodeUnicode(bytes, mode) : decodeLegacy(bytes, ansiCodePage, stop);
}

bool isKnownCodePage(const QString &name)
{
    // Code page names are ASCII; anything else would reach iconv as question marks.
    const auto isNameCharacter = [](QChar c) { return c.unicode() > 0x20 && c.unicode() < 0x7F; };
    if (name.isEmpty() || !std::all_of(name.cbegin(), name.cend(), isNameCharacter))
        return false;
    const iconv_t converter = iconv_open("UTF-16LE", name.toLatin1().constData());
    if (converter == iconv_t(-1))
        return false;
    iconv_close(converter);
    return true;
}

std::optional<LoadMode> byteOrderMark(const QByteArray &start)
{
    if (start.startsWith("\xEF\xBB"))
        return LoadMode::UTF8;
    if (start.startsWith("\xFF\xFE"))
        return LoadMode::Unicode;
    if (start.startsWith("\xFE\xFF"))
        return LoadMode::BigEndianUnicode;
    return std::nullopt;
}

QString decodeByMark(const QByteArray &bytes, const QString &ansiCodePage)
{
    if (const std::optional<LoadMode> marked = byteOrderMark(bytes))
        return decodeText(bytes, *marked);
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        text.remove(QChar(0));
        return text;
    }
    return decodeText(bytes, LoadMode::Ansi, ansiCodePage);
}

namespace {

// Hands each line of text to take, without its line break. Answers false when a stop was
// requested before the end of text.
template <typename Take> bool forEachLine(QStringView text, const std::stop_token &stop, Take take)
{
    const QChar *data = text.constData();
    const qsizetype size = text.size();
    qsizetype start = 0;
    qsizetype lines = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = data[i].unicode();
        if (c != u'\n' && c != u'\r')
            continue;
        take(QStringView(data + start, i - start));
        if ((++lines & 0xFFF) == 0 && stop.stop_requested())
            return false;
        if (c == u'\r' && i + 1 < size && data[i + 1].unicode() == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        take(QStringView(data + start, size - start));
    return true;
}

constexpr qint64 sliceBytes = 4 << 20;

// Reads up to sliceBytes more into the end of bytes; answers false at the end of input.
bool readSlice(QIODevice &input, QByteArray &bytes)
{
    const qsizetype kept = bytes.size();
    bytes.resize(kept + sliceBytes);
    const qint64 read = input.read(bytes.data() + kept, sliceBytes);
    bytes.resize(kept + std::max<qint64>(read, 0));
    return read > 0;
}

// The length of the part of bytes that ends with its last line break, 0 when it has none.
// In UTF-8 a 0x0A byte is always a character of its own; in UTF-16 it is one at an even
// offset followed (or preceded, big-endian) by a zero byte.
qsizetype endOfLastLine(const QByteArray &bytes, LoadMode mode)
{
    if (mode == LoadMode::UTF8)
        return bytes.lastIndexOf('\n') + 1;
    const char high = 0;
    const bool littleEndian = mode == LoadMode::Unicode;
    for (qsizetype i = (bytes.size() & ~qsizetype(1)) - 2; i >= 0; i -= 2) {
        const char first = bytes[i];
        const char second = bytes[i + 1];
        if ((littleEndian ? first : second) == '\n' && (littleEndian ? second : first) == high)
            return i + 2;
    }
    return 0;
}

void decodeUnicodeSlices(QIODevice &input, LoadMode mode, const std::function<bool(QStringView)> &take,
                         const std::stop_token &stop)
{
    // Read into what the last slice left over and decoded from there: no slice is copied.
    QByteArray pending;
    bool atEnd = false;
    while (!atEnd && !stop.stop_requested()) {
        atEnd = !readSlice(input, pending);
        const qsizetype end = atEnd ? pending.size() : endOfLastLine(pending, mode);
        if (end == 0)
            continue;
        const QString text = decodeUnicode(QByteArrayView(pending).first(end), mode);
        pending.remove(0, end);
        if (!take(text))
            return;
    }
}

// A code page's bytes say nothing iconv does not know about where its characters end (0x0A
// may be half of one, as in UTF-16 or UTF-32 read through iconv): the slices are cut in the
// decoded text instead, after its last line break.
void decodeLegacySlices(QIODevice &input, const QString &codePage, const std::function<bool(QStringView)> &take,
                        const std::stop_token &stop)
{
    LegacyDecoder decoder(codePage);
    QByteArray bytes;
    QString pending;
    bool atEnd = false;
    while (!atEnd && !stop.stop_requested()) {
        bytes.clear();
        atEnd = !readSlice(input, bytes);
        pending += decoder.decode(bytes, atEnd, stop);
        pending.remove(QChar(0));
        const qsizetype end = atEnd ? pending.size() : pending.lastIndexOf(QLatin1Char('\n')) + 1;
        if (end == 0)
            continue;
        if (!take(QStringView(pending).first(end)))
            return;
        pending.remove(0, end);
    }
}

} // namespace

QStringList splitLines(const QString &text, const std::stop_token &stop)
{
    QStringList lines;
    forEachLine(text, stop, [&lines](QStringView line) { lines.append(line.toString()); });
    return lines;
}

void decodeSlices(QIODevice &input, LoadMode mode, const QString &ansiCodePage,
                  const std::function<bool(QStringView)> &take, const std::stop_token &stop)
{
    if (isUnicode(mode))
        decodeUnicodeSlices(input, mode, take, stop);
    else
        decodeLegacySlices(input, ansiCodePage, take, stop);
}

bool readsAsChinese(QStringView text)
{
    qsizetype beyondAscii = 0;
    qsizetype chinese = 0;
    qsizetype ideographs = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80)
            continue;
        ++beyondAscii;
        const bool ideograph = u >= 0x4E00 && u <= 0x9FFF;
        ideographs += ideograph ? 1 : 0;
        // Quotes, dashes and ellipses are general punctuation; the middle dot is Latin-1.
        const bool punctuation = (u >= 0x3000 && u <= 0x303F) || (u >= 0xFF00 && u <= 0xFFEF)
            || (u >= 0x2010 && u <= 0x206F) || (u >= 0xFE30 && u <= 0xFE4F) || u == 0x00B7;
        chinese += ideograph || punctuation ? 1 : 0;
    }
    return ideographs > 0 && chinese * 10 >= beyondAscii * 9;
}

namespace {

// Hands each line of bytes to take, split as forEachLine splits text: CR and LF are never part
// of a UTF-8 or GBK multi-byte character.
template <typename Take> void forEachByteLine(QByteArrayView bytes, Take take)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\n' && c != '\r')
            continue;
        take(bytes.sliced(start, i - start));
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        take(bytes.sliced(start));
}

// A UTF-8 text whose slices are looked at line by line when they do not decode cleanly, so
// that lines in the other code page are read in it.
TextLines readUtf8Lines(QIODevice &input, OtherEncodingLines &otherLines, const std::stop_token &stop)
{
    TextLines lines;
    QByteArray pending;
    bool atEnd = false;
    while (!atEnd && !stop.stop_requested()) {
        atEnd = !readSlice(input, pending);
        const qsizetype end = atEnd ? pending.size() : endOfLastLine(pending, LoadMode::UTF8);
        if (end == 0)
            continue;
        const QByteArrayView slice = QByteArrayView(pending).first(end);
        const QString text = decodeUnicode(slice, LoadMode::UTF8);
        if (!text.contains(QChar::ReplacementCharacter)) {
            forEachLine(text, stop, [&lines](QStringView line) { lines.append(line); });
        } else {
            forEachByteLine(slice, [&](QByteArrayView bytes) {
                QString line = decodeUnicode(bytes, LoadMode::UTF8);
                if (line.contains(QChar::ReplacementCharacter)) {
                    QString other = decodeLegacy(bytes.toByteArray(), otherLines.codePage, stop);
                    if (!other.contains(QChar::ReplacementCharacter) && readsAsChinese(other)) {
                        otherLines.lines.append(lines.size());
                        line = std::move(other);
                    }
                }
                lines.append(line);
            });
        }
        pending.remove(0, end);
    }
    return lines;
}

// Whether bytes are valid UTF-8 holding at least one character beyond ASCII. Stops at the
// first byte that cannot be UTF-8, which in a GBK line comes within a character or two.
bool isMultiByteUtf8(QByteArrayView bytes)
{
    bool beyondAscii = false;
    for (qsizetype i = 0; i < bytes.size();) {
        const auto lead = uchar(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        const int length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
            : lead >= 0xF0 && lead <= 0xF4                                                ? 4
                                                                                          : 0;
        if (length == 0 || i + length > bytes.size())
            return false;
        for (int k = 1; k < length; ++k) {
            if ((uchar(bytes[i + k]) & 0xC0) != 0x80)
                return false;
        }
        beyondAscii = true;
        i += length;
    }
    return beyondAscii;
}

// Whether a code page writes a line break as the single byte 0x0A that no multi-byte
// character holds (GBK, GB18030, Big5 do; UTF-16 does not): its bytes may be cut into lines
// before decoding.
bool splitsAtLineBreakBytes(const QString &codePage)
{
    IconvConverter converter(codePage.toLatin1().constData(), "UTF-8");
    if (!converter.isOpen())
        return false;
    char in[] = "A\n";
    char out[16];
    char *from = in;
    size_t fromLeft = 2;
    char *to = out;
    size_t toLeft = sizeof out;
    return iconv(converter.handle(), &from, &fromLeft, &to, &toLeft) != size_t(-1) && to - out == 2
        && out[0] == 'A' && out[1] == '\n';
}

// A legacy text whose lines that are valid UTF-8 (pasted from elsewhere) are read as UTF-8,
// the rest in the code page. Lines run together between such lines are decoded in one go.
TextLines readLegacyLines(QIODevice &input, const QString &codePage, OtherEncodingLines &otherLines,
                          const std::stop_token &stop)
{
    TextLines lines;
    LegacyDecoder decoder(codePage);
    const auto appendRun = [&](QByteArrayView run) {
        if (run.isEmpty())
            return;
        QString text = decoder.decode(run, true, stop);
        text.remove(QChar(0));
        forEachLine(text, stop, [&lines](QStringView line) { lines.append(line); });
    };
    QByteArray pending;
    bool atEnd = false;
    while (!atEnd && !stop.stop_requested()) {
        atEnd = !readSlice(input, pending);
        const qsizetype end = atEnd ? pending.size() : pending.lastIndexOf('\n') + 1;
        if (end == 0)
            continue;
        const QByteArrayView slice = QByteArrayView(pending).first(end);
        qsizetype runStart = 0;
        forEachByteLine(slice, [&](QByteArrayView line) {
            if (!isMultiByteUtf8(line))
                return;
            const QString text = decodeUnicode(line, LoadMode::UTF8);
            if (!readsAsChinese(text))
                return;
            const qsizetype start = line.constData() - slice.constData();
            appendRun(slice.sliced(runStart, start - runStart));
            otherLines.lines.append(lines.size());
            lines.append(text);
            // The run goes on after this line's break: CR LF, CR or LF.
            runStart = start + line.size();
            if (slice.sliced(runStart).startsWith("\r\n"))
                runStart += 2;
            else if (runStart < slice.size())
                ++runStart;
        });
        appendRun(slice.sliced(runStart));
        pending.remove(0, end);
    }
    return lines;
}

} // namespace

TextLines readLines(QIODevice &input, LoadMode mode, const QString &ansiCodePage, const std::stop_token &stop,
                    OtherEncodingLines *otherLines)
{
    if (otherLines) {
        *otherLines = {mode == LoadMode::Ansi ? QStringLiteral("UTF-8") : ansiCodePage, {}};
        if (mode == LoadMode::UTF8)
            return readUtf8Lines(input, *otherLines, stop);
        if (mode == LoadMode::Ansi && splitsAtLineBreakBytes(ansiCodePage))
            return readLegacyLines(input, ansiCodePage, *otherLines, stop);
    }
    TextLines lines;
    decodeSlices(
        input, mode, ansiCodePage,
        [&](QStringView text) { return forEachLine(text, stop, [&lines](QStringView line) { lines.append(line); }); },
        stop);
    return lines;
}
