#include "adfilter/AdRemoval.h"

#include "adfilter/AdCleaner.h"
#include "adfilter/JsonText.h"
#include "text/TextDecoder.h"
#include "text/TrimTxt.h"

#include <QJsonArray>

namespace {

QString lowerAsciiBookText(const QStringList &lines)
{
    QString text = lines.join(QLatin1String("\r\n"));
    QChar *data = text.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = data[i].unicode();
        if (c >= u'A' && c <= u'Z')
            data[i] = QChar(char16_t(c | 0x20));
    }
    return text;
}

bool holdsRule(const QStringList &rules, const QString &rule)
{
    for (const QString &held : rules) {
        if (held.compare(rule, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

QStringList adRuleLines(const QString &text)
{
    QStringList rules;
    for (const QString &line : splitLines(text)) {
        const QStringView rule = TrimBlanks(line);
        if (!rule.isEmpty())
            rules.append(rule.toString());
    }
    return rules;
}

void AppendOnlineAdRules(QStringList &rules, const QJsonObject &adList, const QStringList &lines)
{
    const QJsonArray entries = adList.value(QLatin1String("list")).toArray();
    if (entries.isEmpty())
        return;
    const QString book = lowerAsciiBookText(lines);
    for (const QJsonValue &entryValue : entries) {
        const QJsonObject entry = entryValue.toObject();
        const QString key = jsonText(entry.value(QLatin1String("keyID")));
        if (key.isEmpty() || !book.contains(key))
            continue;
        for (const QJsonValue &ruleValue : entry.value(QLatin1String("list")).toArray()) {
            const QString rule = TrimBlanks(jsonText(ruleValue)).toString();
            if (!rule.isEmpty() && !holdsRule(rules, rule))
                rules.append(rule);
        }
    }
}

UserMessage RemoveAds(Workspace &workspace, StatusView &overlay, qsizetype *changedLines)
{
    if (changedLines)
        *changedLines = 0;
    if (!workspace.Parm.TXTPram.zhang.AutoDelAd || workspace.TxtLines.size() < 5 || !workspace.OnlineAdList)
        return {};
    QStringList rules = adRuleLines(workspace.Parm.RunPram.BaseADList);
    overlay.Text(QStringLiteral("正在处理广告文字"));
    AppendOnlineAdRules(rules, *workspace.OnlineAdList, workspace.TxtLines);
    if (rules.isEmpty())
        return {};
    const TADParm changes = CleanLines(workspace, rules, overlay, true);
    if (changedLines)
        *changedLines = changes.size();
    if (changes.isEmpty())
        return {};
    if (workspace.MobiBug)
        overlay.Memo(AdReport(changes));
    return UserMessage::withOk(QStringLiteral("已经处理广告：%1 条").arg(changes.size()));
}
