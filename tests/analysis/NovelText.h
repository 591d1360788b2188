#pragma once

// Small novels built in a test: the usual lines on top, then chapters of plain prose under
// headings of one style.

#include "core/BookModel.h"

#include <QString>
#include <QStringList>

#include <functional>

// A Chinese number as headings write it: 一, 十二, 一百零五.
QString chineseNumber(int value);
// A Roman number: XII.
QString romanNumber(int value);

// 《书名》 and 作者 lines, then count chapters, each heading(n) (n from 1) followed by prose.
QStringList novelLines(int count, const std::function<QString(int)> &heading);

// Every chapter title of the book, trimmed, in book order.
QStringList chapterTitles(const Book &book);
