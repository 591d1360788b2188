/*
 * Formats the convert command's reports for standard error: a summary for a single book, one line
 * per book in a batch, and the batch total. A book counts as failed whenever its message is
 * non-empty, both in its own line and in the total.
 */
#include "cli/ConvertReport.h"

#include "cli/BookCounts.h"
#include "cli/CliText.h"

#include <QDir>
#include <QFileInfo>

namespace {

// One decimal place: 1234 ms gives "1.2 s".
QString seconds(qint64 milliseconds) { return Cli::tr("%1 s").arg(double(milliseconds) / 1000.0, 0, 'f', 1); }

QString countsAndTime(const BookOutcome &outcome)
{
    return Cli::tr("%1, %2 words, %3")
        .arg(countsLine(outcome.volumes, outcome.chapters))
        .arg(outcome.words)
        .arg(seconds(outcome.milliseconds));
}

QString bookTitle(const BookOutcome &outcome)
{
    const QString title = QStringLiteral("《%1》").arg(outcome.title);
    // Without an author only the bracketed title is shown.
    return outcome.author.isEmpty() ? title : Cli::tr("%1 by %2").arg(title, outcome.author);
}

QString fileNames(const QStringList &files)
{
    QStringList names;
    for (const QString &file : files)
        names.append(QFileInfo(file).fileName());
    return names.join(QStringLiteral(", "));
}

} // namespace

QString bookSummary(const BookOutcome &outcome)
{
    QString text;
    if (!outcome.title.isEmpty())
        text += bookTitle(outcome) + QStringLiteral(": ") + countsAndTime(outcome) + QLatin1Char('\n');
    // Only the first file's folder is printed, followed by the bare names of all the files.
    if (!outcome.files.isEmpty()) {
        text += Cli::tr("written to %1: %2")
                    .arg(QDir::toNativeSeparators(QFileInfo(outcome.files.first()).absolutePath()),
                         fileNames(outcome.files))
            + QLatin1Char('\n');
    }
    if (!outcome.message.isEmpty())
        text += outcome.message + QLatin1Char('\n');
    // The replacements text is appended as given, with no newline added.
    return text + outcome.replacements;
}

QString batchBookLine(const QString &textPath, const BookOutcome &outcome)
{
    const QString text = QDir::toNativeSeparators(textPath);
    // A batch line says done whenever there is no message, even if no file was written.
    if (outcome.message.isEmpty()) {
        return Cli::tr("done: %1 → %2 (%3)")
                   .arg(text, QDir::toNativeSeparators(outcome.files.join(QStringLiteral(", "))),
                        countsAndTime(outcome))
            + QLatin1Char('\n') + outcome.replacements;
    }
    return Cli::tr("failed: %1: %2").arg(text, outcome.message) + QLatin1Char('\n');
}

QString batchSummary(const QList<BookOutcome> &outcomes, qint64 milliseconds)
{
    qsizetype failed = 0;
    qsizetype files = 0;
    for (const BookOutcome &outcome : outcomes) {
        failed += outcome.message.isEmpty() ? 0 : 1;
        files += outcome.files.size();
    }
    // Done is the book count less the failed ones: 5 books with 2 messages print "2 failed" and "3
    // done".
    return Cli::tr("%1 books: %2 done, %3 failed; files written: %4; time: %5")
               .arg(outcomes.size())
               .arg(outcomes.size() - failed)
               .arg(failed)
               .arg(files)
               .arg(seconds(milliseconds))
        + QLatin1Char('\n');
}
