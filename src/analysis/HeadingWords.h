#pragma once

#include <QString>
#include <QStringList>

// The alternatives of a words list (Zend, Jend, OtherZhang), separated by any of "/", ",",
// "\" and "|": trimmed, in list order, empty pieces left out. A word written differently in
// the other script is followed by that form (节 by 節, 簡介 by 简介), so that texts in either
// script match the same list.
QStringList headingWords(const QString &list);
