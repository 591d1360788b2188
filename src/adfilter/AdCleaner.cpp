/*
 * Runs an ordered list of advertisement rules over text lines. compileAdRules parses the rule
 * texts into AdRule objects once. CleanLine hands each matching rule's output to the next rule and
 * collects what each one removed. CleanLines does that for every line of the workspace while it
 * moves the overlay's progress, and adReport turns the collected changes into text. The
 * QStringList overload of CleanLine parses the rules again on every call.
 */
#include "adfilter/AdCleaner.h"

#include "text/TrimTxt.h"

#include <utility>

QList<AdRule> compileAdRules(const QStringList &rules)
{
    QList<AdRule> compiled;
    compiled.reserve(rules.size());
    for (const QString &rule : rules) {
        AdRule parsed(rule);
        if (parsed.isUsable())
            compiled.append(std::move(parsed));
    }
    return compiled;
}

ADParm CleanLine(const QList<AdRule> &rules, QStringView line)
{
    ADParm result;
    const QStringView trimmed = trimBlanks(line);
    if (trimmed.isEmpty())
        return result;
    // Until the first match the line is only looked at, so an unchanged line costs no allocation.
    QString current;
    QString report;
    QString newLine;
    QString removed;
    for (const AdRule &rule : rules) {
        // Before any match the rules read the trimmed view, and after one they read the previous
        // rule's output: rules "AB" then "CD" on " xABCDy " give "xCDy", then "xy".
        const QStringView text = result.OKEY ? QStringView(current) : trimmed;
        if (!rule.apply(text, newLine, removed))
            continue;
        current = std::move(newLine);
        report += QLatin1String("\r\n") + removed;
        result.OKEY = true;
    }
    if (result.OKEY) {
        result.Oldstr = line.toString();
        result.NewStr = std::move(current);
        result.ADstr = trimBlanks(report).toString();
    }
    return result;
}

ADParm CleanLine(const QStringList &rules, QStringView line) { return CleanLine(compileAdRules(rules), line); }

TADParm CleanLines(Workspace &workspace, const QStringList &rules, StatusView &overlay, bool apply,
                   const std::stop_token &stop)
{
    const QList<AdRule> compiled = compileAdRules(rules);
    const qsizetype count = workspace.TxtLines.size();
    overlay.Max(count);
    overlay.Text(QStringLiteral("正在处理广告文字"));
    TADParm changes;
    for (qsizetype i = 0; i < count; ++i) {
        // The stop token is checked only when i is a multiple of 1024 (0, 1024, 2048, ...).
        if ((i & 0x3FF) == 0 && stop.stop_requested())
            break;
        overlay.PoserVialue(double(i + 1));
        ADParm result = CleanLine(compiled, std::as_const(workspace.TxtLines)[i]);
        if (!result.OKEY)
            continue;
        result.index = i;
        if (apply)
            workspace.TxtLines.replace(i, result.NewStr);
        changes.append(std::move(result));
    }
    return changes;
}

QString adReport(const TADParm &changes, qsizetype firstLineNumber)
{
    QString report;
    for (const ADParm &change : changes) {
        QString removed = change.ADstr;
        removed.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        // The three texts go into one multi-argument arg call, so a "%2" inside a line's text is
        // not replaced by a later argument. Index 4 with firstLineNumber 1 is shown as 5.
        report += QStringLiteral("=====================\n行号：%1\n原文：%2\n新文：%3\nAD：%4\n")
                      .arg(qint64(change.index) + firstLineNumber)
                      .arg(change.Oldstr, change.NewStr, removed);
    }
    return report;
}
