/*
 * Turns a HeadingCandidate into an accepted heading. MakeZhangPram applies the length limit of a
 * volume or of the configured chapter rule kind, plus the optional numeral test, and then fills a
 * PZhangPram with the number shown in the title. Both number conversions go through
 * chineseNumberValue, so a number part reads the same everywhere.
 */
#include "analysis/HeadingAcceptance.h"

#include "text/Numerals.h"
#include "text/TrimTxt.h"

#include <algorithm>

namespace {

// Limits of the line-based rules, which bound nothing in practice.
constexpr int unlimited = 999;

// Gives −1 for a blank text or one that IsChnNumChars rejects. The choice between the positional
// and the digit-by-digit reading is made here, so ZhangNumToArabic and chapterNumberValue never
// differ on a Chinese number.
int chineseNumberValue(const QString &num)
{
    if (trimBlanks(num).isEmpty() || !IsChnNumChars(num))
        return -1;
    return hasNumeralUnit(num) ? ChnNumToInt(num) : ChnDigitsToInt(num);
}

} // namespace

std::optional<PZhangPram> MakeZhangPram(const HeadingCandidate &candidate, bool isVolume, const TTXTPram &rules)
{
    if (rules.NumZhangJuan && candidate.kind == HeadingKind::Text && !IsChnNum(candidate.number))
        return std::nullopt;
    const TZhang &zhang = rules.zhang;
    if (isVolume) {
        if (candidate.rest.size() > rules.juan.Jlength)
            return std::nullopt;
    } else {
        // The separator rule bounds nothing. The digit rule bounds only the title text, by
        // NumEndLendth. The text rule bounds the number by ItemLength and the title by Zlength.
        int numberLimit = unlimited;
        int restLimit = unlimited;
        if (zhang.Types == ZMode::isNum) {
            restLimit = zhang.NumEndLendth;
        } else if (zhang.Types == ZMode::isStr) {
            numberLimit = zhang.ItemLength;
            restLimit = zhang.Zlength;
        }
        if (candidate.number.size() > numberLimit || candidate.rest.size() > restLimit)
            return std::nullopt;
    }
    // A volume keeps its number as found; only chapter numbers are converted for display.
    const QString shownNumber = !isVolume && zhang.CH ? ZhangNumToArabic(candidate.number, zhang.CH) : candidate.number;
    return PZhangPram{candidate.prefix, candidate.number, shownNumber, candidate.word, candidate.rest, candidate.line};
}

QString ZhangNumToArabic(const QString &num, bool CH)
{
    if (!CH)
        return num;
    const int value = chineseNumberValue(num);
    return value == -1 ? num : QString::number(value);
}

int chapterNumberValue(const QString &num)
{
    const QStringView trimmed = trimBlanks(num);
    const bool asciiDigits = !trimmed.isEmpty() && std::all_of(trimmed.begin(), trimmed.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    if (!asciiDigits)
        return chineseNumberValue(num);
    // toInt fails on values beyond int, so a run of ASCII digits too long to fit gives −1, like no
    // number at all.
    bool fits = false;
    const int value = trimmed.toInt(&fits);
    return fits ? value : -1;
}

QString headingTitle(const PZhangPram &heading)
{
    QString title = heading.sOne + heading.s123 + heading.sTow + QLatin1Char(' ') + heading.sEnd;
    title.replace(QLatin1Char('<'), QLatin1Char('(')).replace(QLatin1Char('>'), QLatin1Char(')'));
    return title;
}
