#pragma once

// What the desktop shows when a conversion has made its books: each book with its path and
// size, and the time the conversion took.

#include "output/MakeBook.h"

#include <QString>

QString conversionSummary(const MakeBookResult &result, qint64 milliseconds);
