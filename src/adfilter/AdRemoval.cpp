/*
 * Gathers the rules for load-time removal and runs them. adRuleLines reads the user's rule text.
 * appendOnlineAdRules maps every "|"-separated keyID alternative back to its entry, asks
 * keysInBook which of them occur in the book, and appends the rules of those entries after the
 * user's. RemoveAds checks its preconditions, builds that list and hands it to CleanLines with
 * apply on. keysInBook never joins the whole book: it scans a window of lines that it lower-cases
 * in place.
 */
#include "adfilter/AdRemoval.h"

#include "adfilter/AdCleaner.h"
#include "adfilter/JsonText.h"
#include "text/TextDecoder.h"
#include "text/TrimTxt.h"

#include <QJsonArray>

#include <algorithm>
#include <utility>

namespace {

// Only A to Z change, by setting bit 0x20 ('K' 0x4B becomes 'k' 0x6B); full-width and other
// letters stay as they are.
void lowerAscii(QChar *data, qsizetype size)
{
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = data[i].unicode();
        if (c >= u'A' && c <= u'Z')
            data[i] = QChar(char16_t(c | 0x20));
    }
}

// Which keys occur in the book's lines joined by CR LF, ASCII letters lower-cased. The text is
// looked at a window at a time, each window beginning with the end of the one before, so a
// key across a window's edge is found as in the whole text without that text ever in memory.
QList<bool> keysInBook(const QStringList &keys, const TextLines &lines)
{
    constexpr qsizetype windowSize = 1 << 20;
    // An occurrence that crosses a window edge starts within the last key.size() - 1 characters,
    // so keeping that many for the longest key is enough: a 5-character key needs 4.
    qsizetype overlap = 0;
    for (const QString &key : keys)
        overlap = std::max(overlap, key.size() - 1);
    QList<bool> found(keys.size(), false);
    qsizetype left = keys.size();
    QString window;
    window.reserve(windowSize + overlap + 2);
    const auto search = [&] {
        for (qsizetype k = 0; k < keys.size(); ++k) {
            // A found key is not looked for again, and left reaching 0 ends the scan of the lines
            // early.
            if (!found[k] && window.contains(keys[k])) {
                found[k] = true;
                --left;
            }
        }
    };
    qsizetype seen = 0; // characters of window already lower-cased and searched
    for (qsizetype i = 0; i < lines.size() && left > 0; ++i) {
        if (i > 0)
            window += QLatin1String("\r\n");
        window += lines[i];
        // Lines are gathered until the window holds 1 << 20 characters or the last line is in.
        if (window.size() < windowSize && i + 1 < lines.size())
            continue;
        // Only the newly added part is lower-cased; the kept overlap already was.
        lowerAscii(window.data() + seen, window.size() - seen);
        search();
        // Keeps the last overlap characters, or the whole window when it is shorter.
        window.remove(0, std::max<qsizetype>(0, window.size() - overlap));
        seen = window.size();
    }
    return found;
}

bool isWhiteSpaceOnly(QStringView text)
{
    for (QChar c : text) {
        // U+E5E5 counts as white space alongside the characters QChar::isSpace accepts.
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

void appendOnlineAdRules(QStringList &rules, const QJsonObject &adList, const TextLines &lines)
{
    const QJsonArray entries = adList.value(QLatin1String("list")).toArray();
    if (entries.isEmpty())
        return;
    // A marker may name alternatives ("网址|域名"): generic entries apply to books of any site.
    QStringList keys;
    QList<qsizetype> entryOfKey;
    // keys and entryOfKey run in parallel: keyIDs "a|b" and "c" give keys a, b, c with entries 0,
    // 0, 1. An entry whose keyID is empty adds no key and so never applies.
    for (qsizetype e = 0; e < entries.size(); ++e) {
        const QString marker = jsonText(entries[e].toObject().value(QLatin1String("keyID")));
        for (const QString &key : marker.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
            keys.append(key);
            entryOfKey.append(e);
        }
    }
    QList<bool> applies(entries.size(), false);
    const QList<bool> found = keysInBook(keys, lines);
    for (qsizetype k = 0; k < keys.size(); ++k)
        applies[entryOfKey[k]] = applies[entryOfKey[k]] || found[k];
    for (qsizetype e = 0; e < entries.size(); ++e) {
        if (!applies[e])
            continue;
        for (const QJsonValue &ruleValue : entries[e].toObject().value(QLatin1String("list")).toArray()) {
            const QString rule = trimBlanks(jsonText(ruleValue)).toString();
            // The check runs against the user's rules and the online rules added so far, so of two
            // case variants the first one wins.
            if (!rule.isEmpty() && !holdsRule(rules, rule))
                rules.append(rule);
        }
    }
}

UserMessage RemoveAds(Workspace &workspace, StatusView &overlay, TADParm *changes, const std::stop_token &stop)
{
    // Cleared first, so an early return leaves it empty.
    if (changes)
        changes->clear();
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
    TADParm changed = CleanLines(workspace, rules, overlay, true, stop);
    if (changed.isEmpty())
        return {};
    if (workspace.MobiBug)
        overlay.Memo(adReport(changed));
    // Taken before changed may be moved into changes.
    const qsizetype count = changed.size();
    if (changes)
        *changes = std::move(changed);
    return UserMessage::withOk(QStringLiteral("已经处理广告：%1 条").arg(count));
}
