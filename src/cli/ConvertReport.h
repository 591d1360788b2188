#pragma once

// What convert tells the user about the books it made.

#include "cli/BookConversion.h"

#include <QList>
#include <QString>

// The summary of one book after its conversion: title and author, the counts, the time and
// where the books went; or why it failed.
QString bookSummary(const BookOutcome &outcome);
// One line for a book of a batch, naming its text.
QString batchBookLine(const QString &textPath, const BookOutcome &outcome);
// The last line of a batch: how many books succeeded and failed, files written, time taken.
QString batchSummary(const QList<BookOutcome> &outcomes, qint64 milliseconds);
