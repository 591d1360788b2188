#include "text/ChineseScript.h"

#include "text/ChineseConversion.h"

namespace {

// Enough text for a clear count and little enough to convert at once.
constexpr qsizetype sampleChars = 20000;
// Traditional text changes in a fifth or more of its characters; simplified text hardly ever,
// in the odd character such as 乾 that both scripts write.
constexpr qsizetype changedPerMille = 30;

} // namespace

ChineseScript detectChineseScript(const TextLines &lines)
{
    QString sample;
    for (const QStringView line : lines) {
        if (sample.size() >= sampleChars)
            break;
        sample += line;
    }
    QString simplified;
    try {
        simplified = chineseConverter(ChineseConversion::T2S).convert(sample);
    } catch (const std::exception &) {
        return ChineseScript::Simplified; // without the dictionaries nothing tells them apart
    }
    qsizetype han = 0;
    qsizetype changed = 0;
    const qsizetype compared = std::min(sample.size(), simplified.size());
    for (qsizetype i = 0; i < compared; ++i) {
        if (sample[i].script() != QChar::Script_Han)
            continue;
        ++han;
        if (sample[i] != simplified[i])
            ++changed;
    }
    return han > 0 && changed * 1000 >= han * changedPerMille ? ChineseScript::Traditional
                                                              : ChineseScript::Simplified;
}

QString chineseLanguageTag(ChineseScript script)
{
    return script == ChineseScript::Traditional ? QStringLiteral("zh-Hant") : QStringLiteral("zh-Hans");
}
