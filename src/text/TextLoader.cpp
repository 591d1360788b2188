#include "text/TextLoader.h"

#include "text/EncodingGuess.h"
#include "text/TextDecoder.h"
#include "text/TextFileCheck.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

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

// The lines of the text in encoding when it contains a stop word.
std::optional<TextLines> linesWithStopWord(QIODevice &input, LoadMode encoding, const QString &ansiCodePage,
                                           const std::stop_token &stop)
{
    // Joining the lines with CR LF cannot make a one-character word appear, so each decoded
    // slice is searched as it is. The search keeps no lines: they are read only after a hit.
    if (!input.reset())
        return std::nullopt;
    bool found = false;
    decodeSlices(
        input, encoding, ansiCodePage,
        [&found](QStringView slice) {
            found = containsStopWord(slice);
            return !found;
        },
        stop);
    if (!found || !input.reset())
        return std::nullopt;
    return readLines(input, encoding, ansiCodePage, stop);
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

LoadMode detectAndRead(QIODevice &input, TextLines &lines, const QString &ansiCodePage, const std::stop_token &stop,
                       QString *codePageRead)
{
    const QByteArray start = input.peek(2);
    if (start.size() < 2)
        return LoadMode::None;
    if (const std::optional<LoadMode> marked = byteOrderMark(start)) {
        lines = readLines(input, *marked, ansiCodePage, stop);
        return *marked;
    }
    if (const std::optional<EncodingGuess> guess = confirmedGuess(input)) {
        lines = readLines(input, guess->mode, guess->codePage, stop);
        if (codePageRead)
            *codePageRead = guess->codePage;
        return guess->mode;
    }
    for (LoadMode encoding : {LoadMode::Ansi, LoadMode::UTF8}) {
        if (std::optional<TextLines> decoded = linesWithStopWord(input, encoding, ansiCodePage, stop)) {
            lines = std::move(*decoded);
            if (codePageRead && encoding == LoadMode::Ansi)
                *codePageRead = ansiCodePage;
            return encoding;
        }
    }
    return LoadMode::None;
}

} // namespace

bool HasStopWord(const QByteArray &bytes, LoadMode encoding, TextLines &lines, const QString &ansiCodePage)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    std::optional<TextLines> decoded = linesWithStopWord(buffer, encoding, ansiCodePage, {});
    if (decoded)
        lines = std::move(*decoded);
    return decoded.has_value();
}

LoadMode GetTxtEncoding(const QByteArray &bytes, TextLines &lines, const QString &ansiCodePage)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return detectAndRead(buffer, lines, ansiCodePage, {}, nullptr);
}

LoadMode LoadTxtAuto(const QString &path, TextLines &lines, const QString &ansiCodePage, const std::stop_token &stop,
                     QString *codePageRead)
{
    lines.clear();
    if (codePageRead)
        codePageRead->clear();
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return LoadMode::None;
    const LoadMode encoding = detectAndRead(file, lines, ansiCodePage, stop, codePageRead);
    if (stop.stop_requested())
        lines.clear();
    return encoding;
}

LoadMode LoadTxt(const QString &path, LoadMode mode, TextLines &lines, const QString &ansiCodePage,
                 const std::stop_token &stop, QString *codePageRead)
{
    if (codePageRead)
        codePageRead->clear();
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
        return LoadTxtAuto(path, lines, ansiCodePage, stop, codePageRead);
    if (codePageRead && mode == LoadMode::Ansi)
        *codePageRead = ansiCodePage;
    if (file.isOpen())
        lines = readLines(file, mode, ansiCodePage, stop);
    if (stop.stop_requested())
        lines.clear();
    return mode;
}
