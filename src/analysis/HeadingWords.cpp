#include "analysis/HeadingWords.h"

#include "text/TrimTxt.h"

#include <utility>

namespace {

// The characters of heading words that differ between the scripts, simplified then traditional.
constexpr std::pair<char16_t, char16_t> scriptPairs[]{
    {u'节', u'節'}, {u'话', u'話'}, {u'简', u'簡'}, {u'内', u'內'}, {u'页', u'頁'}, {u'图', u'圖'},
};

// The word with each of its characters in the other script.
QString otherScriptForm(const QString &word)
{
    QString other = word;
    for (QChar &c : other) {
        for (const auto &[simplified, traditional] : scriptPairs) {
            if (c == simplified)
                c = traditional;
            else if (c == traditional)
                c = simplified;
        }
    }
    return other;
}

} // namespace

QStringList headingWords(const QString &list)
{
    QStringList words;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= list.size(); ++i) {
        if (i < list.size() && !QStringView(u"/,\\|").contains(list[i]))
            continue;
        const QStringView word = trimBlanks(QStringView(list).sliced(start, i - start));
        if (!word.isEmpty()) {
            words.append(word.toString());
            if (const QString other = otherScriptForm(words.last()); other != words.last())
                words.append(other);
        }
        start = i + 1;
    }
    return words;
}
