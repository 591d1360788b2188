#include "text/TextLoader.h"

#include "core/Settings.h"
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

LoadMode LoadTxtAuto(Workspace &workspace, const QString &ansiCodePage)
{
    const QString &path = workspace.Parm.BookPram.BookPath;
    if (!QFileInfo(path).isFile())
        return LoadMode::None;
    const std::optional<QByteArray> bytes = readWholeFile(path);
    if (!bytes || bytes->isEmpty())
        return LoadMode::None;
    const QString codePage = ansiCodePage.isEmpty() ? ReadAnsiCodePage() : ansiCodePage;
    QStringList detected;
    const LoadMode encoding = GetTxtEncoding(*bytes, detected, codePage);
    if (encoding == LoadMode::None)
        return encoding;
    // A stop-word hit has decoded the text already; a byte-order mark has not.
    workspace.TxtLines = detected.isEmpty() ? splitLines(decodeText(*bytes, encoding, codePage)) : std::move(detected);
    return encoding;
}

LoadMode LoadTxt(Workspace &workspace, LoadMode mode, const QString &ansiCodePage)
{
    workspace.TxtLines.clear();
    const QString &path = workspace.Parm.BookPram.BookPath;
    if (!QFileInfo(path).isFile())
        return LoadMode::Ansi;
    if (mode == LoadMode::Auto)
        return LoadTxtAuto(workspace, ansiCodePage);
    if (const std::optional<QByteArray> bytes = readWholeFile(path))
        workspace.TxtLines =
            splitLines(decodeText(*bytes, mode, ansiCodePage.isEmpty() ? ReadAnsiCodePage() : ansiCodePage));
    return mode;
}
