#pragma once

#include <QString>

// The book's file name stem: the title with path separators and control characters replaced
// by "_", so a title can never name a file outside the work directory.
QString BookFileName(const QString &bookName);
