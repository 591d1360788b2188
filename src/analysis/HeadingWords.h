#pragma once

#include <QString>
#include <QStringList>

// The alternatives of a words list (Zend, Jend, OtherZhang), separated by any of "/", ",",
// "\" and "|": trimmed, in list order, empty pieces left out.
QStringList headingWords(const QString &list);
