/*
 * Reads a whole file, decodes it by its byte-order mark or else in the given ANSI code page, and
 * splits it into lines.
 */
#include "text/PlainTextFile.h"

#include "text/TextDecoder.h"

#include <QFile>

std::optional<QStringList> readPlainTextLines(const QString &path, const QString &ansiCodePage)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    return splitLines(decodeText(bytes, byteOrderMark(bytes).value_or(LoadMode::Ansi), ansiCodePage));
}
