#pragma once

// What the desktop shows when a conversion has made its books (those of every part of a split
// book): each book with its path and size, and the time the conversion took.

#include "output/MakeBook.h"

#include <QList>
#include <QString>
#include <QStringList>

// The books on disk after a conversion: EPUB, MOBI and AZW3 of each part, in that order.
QStringList madeBooks(const QList<MakeBookResult> &books);

QString conversionSummary(const QList<MakeBookResult> &books, qint64 milliseconds);
