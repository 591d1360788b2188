#include "text/TextDecoder.h"

#include "text/IconvConverter.h"

#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <optional>

namespace {

// Output is produced in blocks of this many UTF-16 units, so a stop is seen between blocks.
constexpr qsizetype legacyBlock = qsizetype(1) << 20;

QString decodeLegacy(const QByteArray &bytes, const QString &codePage, const std::stop_token &stop)
{
    std::optional<IconvConverter> converter(std::in_place, "UTF-16LE", codePage.toLatin1().constData());
    if (!converter->isOpen())
        converter.emplace("UTF-16LE", "GB18030");
    if (!converter->isOpen())
        return QString::fromLatin1(bytes);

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
        const size_t status = iconv(converter->handle(), &in, &inLeft, &out, &outLeft);
        written += qsizetype((outBefore - outLeft) / 2);
        if (status != size_t(-1))
            break;
        if (errno == E2BIG)
            continue;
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

QString decodeUnicode(const QByteArray &bytes, QStringConverter::Encoding encoding)
{
    // Stateless: a sequence cut off at the end becomes replacement characters instead of
    // waiting, invisibly, for bytes that never come.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

} // namespace

QString decodeText(const QByteArray &bytes, LoadMode mode, const QString &ansiCodePage, const std::stop_token &stop)
{
    QString text;
    switch (mode) {
    case LoadMode::UTF8: text = decodeUnicode(bytes, QStringConverter::Utf8); break;
    case LoadMode::Unicode: text = decodeUnicode(bytes, QStringConverter::Utf16LE); break;
    case LoadMode::BigEndianUnicode: text = decodeUnicode(bytes, QStringConverter::Utf16BE); break;
    default: text = decodeLegacy(bytes, ansiCodePage, stop); break;
    }
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0)
        text.truncate(nul);
    return text;
}

bool isKnownCodePage(const QString &name)
{
    if (name.isEmpty())
        return false;
    const iconv_t converter = iconv_open("UTF-16LE", name.toLatin1().constData());
    if (converter == iconv_t(-1))
        return false;
    iconv_close(converter);
    return true;
}

QStringList splitLines(const QString &text, const std::stop_token &stop)
{
    QStringList lines;
    const QChar *data = text.constData();
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = data[i].unicode();
        if (c != u'\n' && c != u'\r')
            continue;
        lines.append(QString(data + start, i - start));
        if ((lines.size() & 0xFFF) == 0 && stop.stop_requested())
            return lines;
        if (c == u'\r' && i + 1 < size && data[i + 1].unicode() == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(QString(data + start, size - start));
    return lines;
}
