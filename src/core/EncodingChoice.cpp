/*
 * Keeps the encoding selector as one fixed table built on first use; the labels are listed in
 * table order, so a selector index is also a table index and encodingChoiceAt answers the row the
 * user picked.
 */
#include "core/EncodingChoice.h"

#include <QList>

namespace {

const QList<EncodingChoiceItem> &choices()
{
    // Rows with an empty code page leave the page to the settings; each named row loads as Ansi
    // with its own page, spelled as passed on (BIG5 for the label Big5).
    static const QList<EncodingChoiceItem> items{
        {QStringLiteral("Auto"), LoadMode::Auto, {}},
        {QStringLiteral("ANSI"), LoadMode::Ansi, {}},
        {QStringLiteral("UTF-8"), LoadMode::UTF8, {}},
        {QStringLiteral("Unicode"), LoadMode::Unicode, {}},
        {QStringLiteral("BigUnicode"), LoadMode::BigEndianUnicode, {}},
        {QStringLiteral("GB18030"), LoadMode::Ansi, QStringLiteral("GB18030")},
        {QStringLiteral("GBK"), LoadMode::Ansi, QStringLiteral("GBK")},
        {QStringLiteral("GB2312"), LoadMode::Ansi, QStringLiteral("GB2312")},
        {QStringLiteral("Big5"), LoadMode::Ansi, QStringLiteral("BIG5")},
        {QStringLiteral("Big5-HKSCS"), LoadMode::Ansi, QStringLiteral("BIG5-HKSCS")},
        {QStringLiteral("EUC-TW"), LoadMode::Ansi, QStringLiteral("EUC-TW")},
        {QStringLiteral("ISO-2022-CN"), LoadMode::Ansi, QStringLiteral("ISO-2022-CN")},
        {QStringLiteral("Shift_JIS"), LoadMode::Ansi, QStringLiteral("SHIFT_JIS")},
        {QStringLiteral("EUC-KR"), LoadMode::Ansi, QStringLiteral("EUC-KR")},
    };
    return items;
}

} // namespace

QStringList encodingChoiceItems()
{
    QStringList labels;
    for (const EncodingChoiceItem &item : choices())
        labels.append(item.label);
    return labels;
}

std::optional<EncodingChoiceItem> encodingChoiceAt(int index)
{
    // The table has 14 rows, so 0 to 13 answer a row while -1 or 14 answer nothing.
    if (index < 0 || index >= choices().size())
        return std::nullopt;
    return choices()[index];
}
