/*
 * Builds the user-facing warnings for a text that was not decoded right. lineNumberList turns
 * sorted zero-based indices into one-based runs, and decodingWarning applies it to the lines read
 * in the other code page and to the lines holding U+FFFD.
 */
#include "text/DecodingCheck.h"

namespace {

// Enough to find the places; a text garbled throughout would otherwise print its every line.
constexpr qsizetype listedRuns = 20;

} // namespace

QString lineNumberList(const QList<qsizetype> &indices)
{
    QStringList runs;
    qsizetype i = 0;
    // The indices {2, 3, 4, 8} become "3-5、9". At most 20 runs are listed.
    while (i < indices.size() && runs.size() < listedRuns) {
        qsizetype j = i;
        while (j + 1 < indices.size() && indices[j + 1] == indices[j] + 1)
            ++j;
        runs.append(j == i ? QString::number(indices[i] + 1)
                           : QStringLiteral("%1-%2").arg(indices[i] + 1).arg(indices[j] + 1));
        i = j + 1;
    }
    QString list = runs.join(QStringLiteral("、"));
    // Indices left over mean the list was cut, so " 等" is added.
    if (i < indices.size())
        list += QStringLiteral(" 等");
    return list;
}

QString decodingWarning(const TextLines &lines, const OtherEncodingLines &otherLines)
{
    QStringList warnings;
    if (!otherLines.lines.isEmpty())
        warnings.append(QStringLiteral("警告：第 %1 行用的是另一种编码，已按 %2 读取（共 %3 行）")
                            .arg(lineNumberList(otherLines.lines), otherLines.codePage.toUpper())
                            .arg(otherLines.lines.size()));
    QList<qsizetype> garbled;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].contains(QChar::ReplacementCharacter))
            garbled.append(i);
    }
    if (!garbled.isEmpty())
        warnings.append(QStringLiteral("警告：第 %1 行无法按所用编码解码（共 %2 行），文本可能混用了多种编码")
                            .arg(lineNumberList(garbled))
                            .arg(garbled.size()));
    // Both warnings are joined by CR LF; a text read right gives an empty string.
    return warnings.join(QStringLiteral("\r\n"));
}
