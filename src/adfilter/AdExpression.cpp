#include "adfilter/AdExpression.h"

#include "adfilter/WidthFold.h"

#include <QStringList>

namespace {

const QLatin1String prefix("re:");

// Top-level domains a site address ends with; each letter may stand apart ("c o m").
QString topLevelDomains()
{
    static const char *const domains[] = {"com", "net", "org", "info", "cn",   "cc",   "me",   "la", "co", "tv", "io",
                                          "xyz", "top", "vip", "biz",  "club", "site", "wang", "so", "tw", "us"};
    QStringList spaced;
    for (const char *domain : domains) {
        QStringList letters;
        for (const char *c = domain; *c; ++c)
            letters.append(QString(QLatin1Char(*c)));
        spaced.append(letters.join(QLatin1String(" ?")));
    }
    return QLatin1String("(?:") + spaced.join(QLatin1Char('|')) + QLatin1Char(')');
}

// The named parts an expression may call, written in where it calls them: a subroutine call
// at every position of every line costs more than the part itself. They see the folded line,
// so they name ASCII forms only; "。" and "点" stand in for a dot in disguised addresses.
QString withNamedParts(QString pattern)
{
    const QString label = QStringLiteral("(?:[a-z0-9](?: [a-z0-9])+|[a-z0-9](?:[a-z0-9-]*[a-z0-9])?)");
    const QString address = QStringLiteral("(?:(?:h ?t ?t ?p ?s? ?: ?/ ?/ ?)?(?:%1 ?[.。｡点] ?)+%2(?![a-z0-9])"
                                           "(?:/[a-z0-9_./?=&%#~+-]*)?)")
                                .arg(label, topLevelDomains());
    // Older texts end sentences with the full-width dot, seen as ".".
    const QString start = QStringLiteral("(?:^|(?<=[.。!?;…,、:\\s\"“”「」『』()【】\\[\\]<>《》~-]))");
    // A dot ends a sentence unless a letter or digit follows, as in an address.
    const QString rest = QStringLiteral("(?:(?:[^。!?;….]|[.](?=[a-z0-9]))*+(?:[。!?;…]+|[.]+|$))");
    pattern.replace(QLatin1String("(?&addr)"), address);
    pattern.replace(QLatin1String("(?&start)"), start);
    pattern.replace(QLatin1String("(?&rest)"), rest);
    return pattern;
}

} // namespace

std::optional<AdExpression> AdExpression::fromRule(QStringView rule)
{
    if (!rule.startsWith(prefix))
        return std::nullopt;
    return AdExpression(rule.sliced(prefix.size()));
}

AdExpression::AdExpression(QStringView pattern)
    : m_expression(withNamedParts(pattern.toString()), QRegularExpression::CaseInsensitiveOption)
{
    m_expression.optimize();
}

bool AdExpression::matchesIn(QStringView text) const
{
    QString storage;
    return m_expression.isValid() && m_expression.match(foldWidth(text, storage)).hasMatch();
}

bool AdExpression::apply(QStringView line, QString &newLine, QString &removed) const
{
    if (!m_expression.isValid())
        return false;
    QString storage;
    const QStringView seen = foldWidth(line, storage);
    // Most lines hold no ad: one plain match answers them without the iterator's cost.
    if (!m_expression.match(seen).hasMatch())
        return false;
    QString kept;
    QStringList stretches;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = m_expression.globalMatch(seen); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.capturedLength() == 0)
            continue;
        kept.append(line.sliced(from, match.capturedStart() - from));
        stretches.append(line.sliced(match.capturedStart(), match.capturedLength()).toString());
        from = match.capturedEnd();
    }
    if (stretches.isEmpty())
        return false;
    kept.append(line.sliced(from));
    newLine = std::move(kept);
    removed = stretches.join(QLatin1String("\r\n"));
    return true;
}
