#include "text/EncodingGuess.h"

#include "text/IconvConverter.h"
#include "text/TextDecoder.h"

#include <uchardet/uchardet.h>

#include <array>
#include <cerrno>
#include <memory>

namespace {

// Whether a UTF-16 code unit is one of the characters Chinese text is made of: ideographs,
// CJK and full-width punctuation, ASCII and line breaks.
bool isChineseTextUnit(char16_t unit)
{
    return (unit >= 0x4E00 && unit <= 0x9FFF) || (unit >= 0x3000 && unit <= 0x303F)
        || (unit >= 0xFF00 && unit <= 0xFFEF) || (unit >= 0x20 && unit <= 0x7E) || unit == u'\n' || unit == u'\r'
        || unit == u'\t';
}

// The share (0 … 1) of the prefix's code units that are Chinese text in the given byte order.
double chineseTextShare(const QByteArray &prefix, bool littleEndian)
{
    const qsizetype units = prefix.size() / 2;
    qsizetype chinese = 0;
    for (qsizetype i = 0; i < units; ++i) {
        const auto low = uchar(prefix[2 * i + (littleEndian ? 0 : 1)]);
        const auto high = uchar(prefix[2 * i + (littleEndian ? 1 : 0)]);
        chinese += isChineseTextUnit(char16_t(high << 8 | low)) ? 1 : 0;
    }
    return units == 0 ? 0 : double(chinese) / double(units);
}

// UTF-16 without a mark: its line breaks and ASCII bring zero bytes, which GBK and UTF-8 text
// never holds, and read in the right byte order almost every unit is Chinese text (swapped,
// most land outside the ideographs).
std::optional<LoadMode> unmarkedUtf16(const QByteArray &prefix)
{
    if (!prefix.contains('\0'))
        return std::nullopt;
    const double little = chineseTextShare(prefix, true);
    const double big = chineseTextShare(prefix, false);
    constexpr double plainText = 0.9;
    if (little >= plainText && little > big)
        return LoadMode::Unicode;
    if (big >= plainText && big > little)
        return LoadMode::BigEndianUnicode;
    return std::nullopt;
}

QString uchardetName(const QByteArray &prefix)
{
    const std::unique_ptr<std::remove_pointer_t<uchardet_t>, decltype(&uchardet_delete)> detector(uchardet_new(),
                                                                                                  &uchardet_delete);
    if (uchardet_handle_data(detector.get(), prefix.constData(), size_t(prefix.size())) != 0)
        return QString();
    uchardet_data_end(detector.get());
    return QString::fromLatin1(uchardet_get_charset(detector.get())).toUpper();
}

// Whether every character of bytes is one of codePage (a character cut at the end aside).
bool decodesWholly(const QByteArray &bytes, const char *codePage)
{
    IconvConverter converter("UTF-16LE", codePage);
    if (!converter.isOpen())
        return false;
    char *in = const_cast<char *>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    std::array<char, 4096> buffer;
    while (inLeft > 0) {
        char *out = buffer.data();
        size_t outLeft = buffer.size();
        if (iconv(converter.handle(), &in, &inLeft, &out, &outLeft) != size_t(-1))
            return true;
        if (errno != E2BIG)
            return errno == EINVAL;
    }
    return true;
}

// Big5 texts from Hong Kong use the HKSCS additions; named so when the start of the text
// shows some.
QString big5Variant(const QByteArray &prefix)
{
    return !decodesWholly(prefix, "BIG5") && decodesWholly(prefix, "BIG5-HKSCS") ? QStringLiteral("BIG5-HKSCS")
                                                                                 : QStringLiteral("BIG5");
}

} // namespace

std::optional<EncodingGuess> guessEncoding(const QByteArray &prefix)
{
    if (const std::optional<LoadMode> utf16 = unmarkedUtf16(prefix))
        return EncodingGuess{*utf16, QString()};
    const QString name = uchardetName(prefix);
    if (name.isEmpty() || name == QLatin1String("ASCII"))
        return std::nullopt;
    if (name == QLatin1String("UTF-8"))
        return EncodingGuess{LoadMode::UTF8, QString()};
    if (name == QLatin1String("UTF-16LE"))
        return EncodingGuess{LoadMode::Unicode, QString()};
    if (name == QLatin1String("UTF-16BE"))
        return EncodingGuess{LoadMode::BigEndianUnicode, QString()};
    if (name == QLatin1String("BIG5"))
        return EncodingGuess{LoadMode::Ansi, big5Variant(prefix)};
    if (!isKnownCodePage(name))
        return std::nullopt;
    return EncodingGuess{LoadMode::Ansi, name};
}

QString encodingGuessName(const EncodingGuess &guess)
{
    switch (guess.mode) {
    case LoadMode::UTF8: return QStringLiteral("UTF8");
    case LoadMode::Unicode: return QStringLiteral("Unicode");
    case LoadMode::BigEndianUnicode: return QStringLiteral("BigEndianUnicode");
    case LoadMode::Ansi: return guess.codePage.isEmpty() ? QStringLiteral("ANSI") : guess.codePage.toUpper();
    default: return QString();
    }
}
