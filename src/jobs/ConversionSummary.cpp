/*
 * Lists the files a conversion left on disk and builds the completion text from them.
 */
#include "jobs/ConversionSummary.h"

#include "text/FormatSize.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

QStringList madeBooks(const QList<MakeBookResult> &books)
{
    QStringList paths;
    for (const MakeBookResult &book : books) {
        // Empty paths, and files that no longer exist, are skipped.
        for (const QString &path : {book.epubPath, book.mobiPath, book.azw3Path}) {
            if (!path.isEmpty() && QFileInfo::exists(path))
                paths.append(path);
        }
    }
    return paths;
}

QString conversionSummary(const QList<MakeBookResult> &books, qint64 milliseconds)
{
    // Shows seconds with one decimal in the C locale, so 12345 ms gives "12.3". Each book then
    // follows on its own line with its native path and size.
    QString summary = QStringLiteral("转换完成，用时 %1 秒").arg(QLocale::c().toString(milliseconds / 1000.0, 'f', 1));
    for (const QString &path : madeBooks(books)) {
        const QFileInfo book(path);
        summary += QStringLiteral("\n%1（%2）")
                       .arg(QDir::toNativeSeparators(book.absoluteFilePath()), FormatSize(book.size()));
    }
    return summary;
}
