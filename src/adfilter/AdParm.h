#pragma once

// The outcome of the advertisement rules for one line.

#include <QList>
#include <QString>

struct ADParm {
    QString Oldstr; // the line before cleaning, untrimmed
    QString NewStr; // the line after all rules
    QString ADstr;  // the removed fragments, one per matching rule, joined by CR LF
    bool OKEY = false;
    qsizetype index = 0; // line number in TxtLines
};

// One element per changed line, in line order.
using TADParm = QList<ADParm>;
