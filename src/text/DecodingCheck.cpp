#include "text/DecodingCheck.h"

QString undecodedTextWarning(const TextLines &lines)
{
    qsizetype badLines = 0;
    qsizetype firstBad = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines[i].contains(QChar::ReplacementCharacter))
            continue;
        if (firstBad < 0)
            firstBad = i;
        ++badLines;
    }
    if (badLines < 3 || badLines * 100 < lines.size())
        return QString();
    return QStringLiteral("警告：从第 %1 行起有 %2 行无法按所用编码解码，文本可能混用了多种编码")
        .arg(firstBad + 1)
        .arg(badLines);
}
