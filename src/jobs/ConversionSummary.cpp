#include "jobs/ConversionSummary.h"

#include "text/FormatSize.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

QString conversionSummary(const QList<MakeBookResult> &books, qint64 milliseconds)
{
    QString summary = QStringLiteral("转换完成，用时 %1 秒").arg(QLocale::c().toString(milliseconds / 1000.0, 'f', 1));
    for (const MakeBookResult &result : books) {
        for (const QString &path : {result.epubPath, result.mobiPath}) {
            if (path.isEmpty())
                continue;
            const QFileInfo book(path);
            summary += QStringLiteral("\n%1（%2）")
                           .arg(QDir::toNativeSeparators(book.absoluteFilePath()), FormatSize(book.size()));
        }
    }
    return summary;
}
