#pragma once

#include <QString>
#include <QStringView>

// Appends text to out as XML character data: "&", "<", ">" and '"' become entities, and
// characters XML 1.0 forbids (control characters, lone surrogates, U+FFFE/U+FFFF) are
// dropped, since a single one makes the whole document unreadable to strict readers.
void appendXmlText(QString &out, QStringView text);
QString xmlText(QStringView text);

// The same characters dropped but nothing escaped, for writers that escape by themselves.
QString allowedXmlCharacters(QStringView text);
