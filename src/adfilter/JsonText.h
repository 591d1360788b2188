#pragma once

#include <QJsonValue>
#include <QString>

// A value of the online documents read as text: a number counts as its decimal text, anything
// else that is no string as empty.
QString jsonText(const QJsonValue &value);
