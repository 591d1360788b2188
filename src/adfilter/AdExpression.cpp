#include "adfilter/AdExpression.h"

#include "adfilter/WidthFold.h"

#include <QList>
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

// The named parts every expression may call. They see the folded line, so they name ASCII
// forms only; "。" and "点" stand in for a dot in disguised addresses.
QString namedParts()
{
    // Older texts end sentences with the full-width dot, seen as ".".
    const QString boundary = QStringLiteral(".。!?;…,、:\\s\"“”「」『』()【】\\[\\]<>《》~-");
    return QStringLiteral("(?(DEFINE)"
                          "(?<label>[a-z0-9](?: [a-z0-9])+|[a-z0-9](?:[a-z0-9-]*[a-z0-9])?)"
                          "(?<addr>(?:h ?t ?t ?p ?s? ?: ?/ ?/ ?)?(?:(?&label) ?[.。｡点] ?)+%1(?![a-z0-9])"
                          "(?:/[a-z0-9_./?=&%#~+-]*)?)"
                          "(?<start>^|(?<=[%2]))"
                          // A dot ends a sentence unless a letter or digit follows, as in an address.
                          "(?<rest>(?:[^。!?;….]|[.](?=[a-z0-9]))*+(?:[。!?;…]+|[.]+|$))"
                          ")")
        .arg(topLevelDomains(), boundary);
}

} // namespace

std::optional<AdExpression> AdExpression::fromRule(QStringView rule)
{
    if (!rule.startsWith(prefix))
        return std::nullopt;
    return AdExpression(rule.sliced(prefix.size()));
}

AdExpression::AdExpression(QStringView pattern)
    : m_expression(namedParts() + pattern.toString(), QRegularExpression::CaseInsensitiveOption)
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
