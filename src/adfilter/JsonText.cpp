#include "adfilter/JsonText.h"

#include <QLocale>

QString jsonText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble()) {
        const double number = value.toDouble();
        const qint64 whole = value.toInteger();
        // The shortest digits that read back as the same number, as the document most likely wrote them.
        return double(whole) == number ? QString::number(whole)
                                       : QString::number(number, 'f', QLocale::FloatingPointShortest);
    }
    return QString();
}
