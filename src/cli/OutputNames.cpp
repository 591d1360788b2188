#include "cli/OutputNames.h"

#include "output/BookFileName.h"

#include <QDir>

QString OutputNames::reserve(const QString &folder, const QString &title)
{
    const QString base = bookFileName(title);
    const QString prefix = QDir::cleanPath(QDir(folder).absolutePath()) + QLatin1Char('/');
    QMutexLocker lock(&m_mutex);
    QString stem = base;
    // Folded case: two names that differ only in case are one file on some file systems.
    for (int number = 2; m_taken.contains((prefix + stem).toCaseFolded()); ++number)
        stem = QStringLiteral("%1 (%2)").arg(base).arg(number);
    m_taken.insert((prefix + stem).toCaseFolded());
    return stem;
}
