#pragma once

// The filter that turns a heading candidate into an accepted heading, the conversion of its
// Chinese number, and the title that the book model stores.

#include "analysis/HeadingCandidate.h"
#include "core/Vars.h"

#include <QList>
#include <QString>
#include <optional>

struct PZhangPram {
    QString sOne;
    QString sNum; // the number part as found
    QString s123; // the number as the title shows it
    QString sTow;
    QString sEnd;
    int Index = 0; // line index
};

using TZhangPram = QList<PZhangPram>;

// Nothing when the candidate fails the length limits or, with NumZhangJuan, a text-rule
// number part is no numeral. Chapter limits follow the configured rule kind, not the
// candidate's kind.
std::optional<PZhangPram> MakeZhangPram(const HeadingCandidate &candidate, bool isVolume, const TTXTPram &rules);

// The Arabic form of a Chinese number part when CH is on and it converts; else num unchanged.
// Each number is read by its own form: positionally when it holds a unit (一百二十), digit by
// digit otherwise (一二〇, １２); ASCII digits stay as written.
QString ZhangNumToArabic(const QString &num, bool CH);

// The value of a chapter's number part in either form, ASCII digits included; −1 when it
// has none.
int chapterNumberValue(const QString &num);

// prefix + number + word + " " + text, with "<" and ">" turned into "(" and ")".
QString headingTitle(const PZhangPram &heading);
