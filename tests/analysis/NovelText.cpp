/*
 * Builds test novels: Chinese and Roman numerals for headings, and novel text made of a title
 * line, an author line and a blank. Each chapter follows as its heading, six to nine prose lines
 * and a blank. The trimmed titles of a book can then be read back in volume and chapter order.
 */
#include "NovelText.h"

QString chineseNumber(int value)
{
    static const QString digits = QStringLiteral("零一二三四五六七八九");
    QString text;
    // A unit after hundreds gets 零, so 105 gives 一百零五. Tens from 20 up, or after hundreds, get
    // their digit, so 12 gives 十二 but 112 gives 一百一十二.
    if (value >= 100) {
        text += digits[value / 100] + QStringLiteral("百");
        value %= 100;
        if (value > 0 && value < 10)
            text += QStringLiteral("零");
    }
    if (value >= 10) {
        if (value >= 20 || !text.isEmpty())
            text += digits[value / 10];
        text += QStringLiteral("十");
        value %= 10;
    }
    if (value > 0)
        text += digits[value];
    return text;
}

QString romanNumber(int value)
{
    static const std::pair<int, const char *> parts[]{{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"},
                                                      {90, "XC"},  {50, "L"},   {40, "XL"}, {10, "X"},   {9, "IX"},
                                                      {5, "V"},    {4, "IV"},   {1, "I"}};
    QString text;
    for (const auto &[size, letters] : parts) {
        for (; value >= size; value -= size)
            text += QLatin1String(letters);
    }
    return text;
}

QStringList novelLines(int count, const std::function<QString(int)> &heading)
{
    QStringList lines{QStringLiteral("《青山行》"), QStringLiteral("作者：林某"), QString()};
    for (int n = 1; n <= count; ++n) {
        lines.append(heading(n));
        // 6 + n % 4 gives six to nine prose lines, so chapter lengths vary from one chapter to the
        // next.
        for (int k = 0; k < 6 + n % 4; ++k)
            lines.append(QStringLiteral("　　他沿着山路走了很久，天色渐渐暗了下来，远处传来几声鸟叫。"));
        lines.append(QString());
    }
    return lines;
}

QStringList chapterTitles(const Book &book)
{
    QStringList titles;
    for (const Volume &volume : book) {
        for (const Chapter &chapter : volume.list)
            titles.append(chapter.item.trimmed());
    }
    return titles;
}
