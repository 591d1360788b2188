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

bool isWhiteSpaceOnly(QStringView text)
{
    for (QChar c : text) {
        if (!c.isSpace() && c.unicode() != 0xE5E5)
            return false;
    }
    return true;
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

QStringList adRuleLines(const QString &text, QList<qsizetype> *blankLines)
{
    QStringList rules;
    const QStringList lines = splitLines(text);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringView rule = trimBlanks(lines[i]);
        if (rule.isEmpty())
            continue;
        if (isWhiteSpaceOnly(rule)) {
            if (blankLines)
                blankLines->append(i + 1);
            continue;
        }
        rules.append(rule.toString());
    }
    return rules;
}

QString blankRuleLinesMessage(const QList<qsizetype> &blankLines)
{
    QStringList numbers;
    for (qsizetype line : blankLines)
        numbers.append(QString::number(line));
    return QStringLiteral("广告规则第 %1 行只有空白字符，已忽略").arg(numbers.join(QStringLiteral("、")));
}

void appendOnlineAdRules(QStringList &rules, const QJsonObject &adList, const QStringList &lines)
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
            const QString rule = trimBlanks(jsonText(ruleValue)).toString();
            if (!rule.isEmpty() && !holdsRule(rules, rule))
                rules.append(rule);
        }
    }
}

UserMessage RemoveAds(Workspace &workspace, StatusView &overlay, qsizetype *changedLines, const std::stop_token &stop)
{
    if (changedLines)
        *changedLines = 0;
    if (!workspace.Parm.TXTPram.zhang.AutoDelAd || workspace.TxtLines.size() < 5 || !workspace.onlineAdList)
        return {};
    QList<qsizetype> blankLines;
    QStringList rules = adRuleLines(workspace.Parm.RunPram.BaseADList, &blankLines);
    overlay.Text(QStringLiteral("正在处理广告文字"));
    if (!blankLines.isEmpty())
        overlay.Memo(blankRuleLinesMessage(blankLines));
    appendOnlineAdRules(rules, *workspace.onlineAdList, workspace.TxtLines);
    if (rules.isEmpty())
        return {};
    const TADParm changes = CleanLines(workspace, rules, overlay, true, stop);
    if (changedLines)
        *changedLines = changes.size();
    if (changes.isEmpty())
        return {};
    if (workspace.MobiBug)
        overlay.Memo(adReport(changes));
    return UserMessage::withOk(QStringLiteral("已经处理广告：%1 条").arg(changes.size()));
}
