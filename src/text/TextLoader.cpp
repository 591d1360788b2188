#include "text/TextLoader.h"

#include "text/EncodingGuess.h"
#include "text/TextDecoder.h"
#include "text/TextFileCheck.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

const QStringList stopWords = QStringLiteral("的|了|一|个|是|在").split(QLatin1Char('|'));

bool containsStopWord(QStringView text)
{
    for (const QString &word : stopWords) {
        if (text.contains(word))
            return true;
    }
    return false;
}

// Whether the text in encoding contains a stop word. Joining the lines with CR LF cannot make
// a one-character word appear, so each decoded slice is searched as it is.
bool hasStopWord(QIODevice &input, LoadMode encoding, const QString &ansiCodePage, const std::stop_token &stop)
{
    if (!input.reset())
        return false;
    bool found = false;
    decodeSlices(
        input, encoding, ansiCodePage,
        [&found](QStringView slice) {
            found = containsStopWord(slice);
            return !found;
        },
        stop);
    return found;
}

// The statistical guess, when the start of the text read in it holds a stop word.
std::optional<EncodingGuess> confirmedGuess(QIODevice &input)
{
    const QByteArray prefix = input.peek(encodingPrefixBytes);
    const std::optional<EncodingGuess> guess = guessEncoding(prefix);
    if (!guess || !containsStopWord(decodeText(prefix, guess->mode, guess->codePage)))
        return std::nullopt;
    return guess;
}

// Valid UTF-8 is UTF-8 however short, pure ASCII included: a text too short for a stop word
// is no reason to refuse it. Legacy Chinese text is practically never valid UTF-8. A
// character cut where the prefix ends is no error, one cut where the file ends is.
bool startsAsValidUtf8(QIODevice &input)
{
    const QByteArray prefix = input.peek(encodingPrefixBytes);
    QStringDecoder utf8(QStringConverter::Utf8, prefix.size() < encodingPrefixBytes
                                                     ? QStringConverter::Flag::Stateless
                                                     : QStringConverter::Flag::Default);
    // A truncated sequence decoded statelessly becomes a replacement character.
    const QString text = utf8.decode(prefix);
    return !utf8.hasError() && !text.contains(QChar::ReplacementCharacter);
}

struct Detected {
    LoadMode mode = LoadMode::None;
    QString codePage; // of an Ansi result
};

Detected detect(QIODevice &input, const QString &ansiCodePage, const std::stop_token &stop)
{
    const QByteArray start = input.peek(2);
    if (start.isEmpty())
        return {};
    if (const std::optional<LoadMode> marked = byteOrderMark(start))
        return {*marked, QString()};
    if (const std::optional<EncodingGuess> guess = confirmedGuess(input))
        return {guess->mode, guess->codePage};
    if (hasStopWord(input, LoadMode::Ansi, ansiCodePage, stop))
        return {LoadMode::Ansi, ansiCodePage};
    if (hasStopWord(input, LoadMode::UTF8, ansiCodePage, stop))
        return {LoadMode::UTF8, QString()};
    if (input.reset() && startsAsValidUtf8(input))
        return {LoadMode::UTF8, QString()};
    return {};
}

LoadMode detectAndRead(QIODevice &input, TextLines &lines, const QString &ansiCodePage, const std::stop_token &stop,
                       QString *codePageRead, OtherEncodingLines *otherLines)
{
    const Detected detected = detect(input, ansiCodePage, stop);
    if (detected.mode == LoadMode::None || !input.reset())
        return LoadMode::None;
    // A UTF-8 text's stray lines in another encoding are read in the ANSI code page.
    const QString codePage = detected.mode == LoadMode::Ansi ? detected.codePage : ansiCodePage;
    lines = readLines(input, detected.mode, codePage, stop, otherLines);
    if (codePageRead)
        *codePageRead = detected.codePage;
    return detected.mode;
}

} // namespace

bool HasStopWord(const QByteArray &bytes, LoadMode encoding, TextLines &lines, const QString &ansiCodePage)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    if (!hasStopWord(buffer, encoding, ansiCodePage, {}) || !buffer.reset())
        return false;
    lines = readLines(buffer, encoding, ansiCodePage);
    return true;
}

LoadMode GetTxtEncoding(const QByteArray &bytes, TextLines &lines, const QString &ansiCodePage)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return detectAndRead(buffer, lines, ansiCodePage, {}, nullptr, nullptr);
}

LoadMode LoadTxtAuto(const QString &path, TextLines &lines, const QString &ansiCodePage, const std::stop_token &stop,
                     QString *codePageRead, OtherEncodingLines *otherLines)
{
    lines.clear();
    if (codePageRead)
        codePageRead->clear();
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return LoadMode::None;
    const LoadMode encoding = detectAndRead(file, lines, ansiCodePage, stop, codePageRead, otherLines);
    if (stop.stop_requested())
        lines.clear();
    return encoding;
}

LoadMode LoadTxt(const QString &path, LoadMode mode, TextLines &lines, const QString &ansiCodePage,
                 const std::stop_token &stop, QString *codePageRead, OtherEncodingLines *otherLines)
{
    if (codePageRead)
        codePageRead->clear();
    if (otherLines)
        *otherLines = {};
    if (!QFileInfo(path).isFile()) {
        lines.clear();
        return LoadMode::Ansi;
    }
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        if (const std::optional<LoadMode> refused = textFileRefusal(file))
            return *refused;
    }
    lines.clear();
    if (mode == LoadMode::Auto)
        return LoadTxtAuto(path, lines, ansiCodePage, stop, codePageRead, otherLines);
    if (codePageRead && mode == LoadMode::Ansi)
        *codePageRead = ansiCodePage;
    if (file.isOpen())
        lines = readLines(file, mode, ansiCodePage, stop, otherLines);
    if (stop.stop_requested())
        lines.clear();
    return mode;
}
