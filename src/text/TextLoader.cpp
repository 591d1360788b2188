#include "text/TextLoader.h"

#include "text/TextDecoder.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QStringList stopWords = QStringLiteral("的|了|一|个|是|在").split(QLatin1Char('|'));

std::optional<QByteArray> readWholeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

} // namespace

bool HasStopWord(const QByteArray &bytes, LoadMode encoding, QStringList &lines, const QString &ansiCodePage)
{
    // Joining the lines with CR LF cannot make a one-character word appear, so the decoded
    // text is searched as it is.
    const QString text = decodeText(bytes, encoding, ansiCodePage);
    for (const QString &word : stopWords) {
        if (!word.isEmpty() && text.contains(word)) {
            lines = splitLines(text);
            return true;
        }
    }
    return false;
}

LoadMode GetTxtEncoding(const QByteArray &bytes, QStringList &lines, const QString &ansiCodePage)
{
    if (bytes.size() < 2)
        return LoadMode::None;
    const auto first = static_cast<unsigned char>(bytes[0]);
    const auto second = static_cast<unsigned char>(bytes[1]);
    if (first == 0xEF && second == 0xBB)
        return LoadMode::UTF8;
    if (first == 0xFF && second == 0xFE)
        return LoadMode::Unicode;
    if (first == 0xFE && second == 0xFF)
        return LoadMode::BigEndianUnicode;
    if (HasStopWord(bytes, LoadMode::Ansi, lines, ansiCodePage))
        return LoadMode::Ansi;
    if (HasStopWord(bytes, LoadMode::UTF8, lines, ansiCodePage))
        return LoadMode::UTF8;
    return LoadMode::None;
}

LoadMode LoadTxtAuto(const QString &path, QStringList &lines, const QString &ansiCodePage, const std::stop_token &stop)
{
    lines.clear();
    if (!QFileInfo(path).isFile())
        return LoadMode::None;
    const std::optional<QByteArray> bytes = readWholeFile(path);
    if (!bytes || bytes->isEmpty())
        return LoadMode::None;
    QStringList detected;
    const LoadMode encoding = GetTxtEncoding(*bytes, detected, ansiCodePage);
    if (encoding == LoadMode::None)
        return encoding;
    // A stop-word hit has decoded the text already; a byte-order mark has not.
    lines = detected.isEmpty() ? splitLines(decodeText(*bytes, encoding, ansiCodePage, stop), stop) : std::move(detected);
    if (stop.stop_requested())
        lines.clear();
    return encoding;
}

LoadMode LoadTxt(const QString &path, LoadMode mode, QStringList &lines, const QString &ansiCodePage,
                 const std::stop_token &stop)
{
    lines.clear();
    if (!QFileInfo(path).isFile())
        return LoadMode::Ansi;
    if (mode == LoadMode::Auto)
        return LoadTxtAuto(path, lines, ansiCodePage, stop);
    if (const std::optional<QByteArray> bytes = readWholeFile(path))
        lines = splitLines(decodeText(*bytes, mode, ansiCodePage, stop), stop);
    if (stop.stop_requested())
        lines.clear();
    return mode;
}
