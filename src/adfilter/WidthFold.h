#pragma once

#include <QString>
#include <QStringView>

// The text with full-width ASCII forms as ASCII and the ideographic space as a blank, the length
// kept, so that positions in it are positions in the text. Answers the text itself when there is
// nothing to fold, the usual case; otherwise the folded copy, held in storage.
QStringView foldWidth(QStringView text, QString &storage);
