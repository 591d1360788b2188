#include "analysis/HeadingWords.h"

#include "text/TrimTxt.h"

QStringList headingWords(const QString &list)
{
    QStringList words;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= list.size(); ++i) {
        if (i < list.size() && !QStringView(u"/,\\|").contains(list[i]))
            continue;
        const QStringView word = trimBlanks(QStringView(list).sliced(start, i - start));
        if (!word.isEmpty())
            words.append(word.toString());
        start = i + 1;
    }
    return words;
}
