#include "output/BookFileName.h"

QString BookFileName(const QString &bookName)
{
    QString name = bookName;
    for (QChar &c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    }
    return name;
}
