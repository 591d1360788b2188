/*
 * Holds the trimming rules for text lines. trimTxtView drops blanks and control characters at both
 * ends, and the two ideographic spaces only at the start. trimBlanks drops blanks alone. TrimTxt
 * either copies the trimmed view or removes every such character wherever it stands. DelWordCount
 * strips word-count tags with a regular expression.
 */
#include "text/TrimTxt.h"

#include <QRegularExpression>

namespace {

// Every code unit up to U+0020 counts as blank, so tabs, line ends and other control characters
// are blanks too.
bool isBlank(QChar c) { return c.unicode() <= 0x20; }
bool isIdeographicSpace(QChar c) { return c.unicode() == 0x3000 || c.unicode() == 0xE5E5; }

} // namespace

QStringView trimTxtView(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && (isBlank(text[begin]) || isIdeographicSpace(text[begin])))
        ++begin;
    // This loop tests only blanks, so an ideographic space at the end of a line stays; on an
    // all-blank line begin reaches end and the view is empty.
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

QStringView trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

QString TrimTxt(QStringView text, bool allSpaces)
{
    if (!allSpaces)
        return trimTxtView(text).toString();
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        if (!isBlank(c) && !isIdeographicSpace(c))
            result.append(c);
    }
    return result;
}

QString DelWordCount(const QString &text)
{
    static const QRegularExpression wordCount(QStringLiteral("字数:[0-9]+"));
    QString result = text;
    return result.remove(wordCount);
}
