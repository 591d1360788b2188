#include "text/PlainTextFile.h"

#include "text/TextDecoder.h"

#include <QFile>

namespace {

LoadMode encodingByMark(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return LoadMode::UTF8;
    if (bytes.startsWith("\xFF\xFE"))
        return LoadMode::Unicode;
    if (bytes.startsWith("\xFE\xFF"))
        return LoadMode::BigEndianUnicode;
    return LoadMode::Ansi;
}

} // namespace

std::optional<QStringList> readPlainTextLines(const QString &path, const QString &ansiCodePage)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    return splitLines(decodeText(bytes, encodingByMark(bytes), ansiCodePage));
}
