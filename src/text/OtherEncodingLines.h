#pragma once

#include <QList>
#include <QString>

// Lines of a text that are in another encoding than the rest and were read in it instead, as
// when a few chapters pasted from elsewhere kept their GBK bytes in a UTF-8 text, or UTF-8
// ones in a GBK text. Line indices count from 0.
struct OtherEncodingLines {
    QString codePage;
    QList<qsizetype> lines;
};
