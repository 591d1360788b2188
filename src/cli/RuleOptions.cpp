#include "cli/RuleOptions.h"

#include "text/TrimTxt.h"

#include <QStringList>

#include <limits>

namespace {

// A digits field of the panel: only 0-9. The panel's empty field means its default; on the
// command line an empty value is a mistake, since leaving the option out gives the default.
struct DigitsOption {
    QLatin1StringView name;
    int &(*field)(MobiParm &);
};

// A text field of the panel, trimmed as the panel trims it.
struct TextOption {
    QLatin1StringView name;
    QString &(*field)(MobiParm &);
};

const DigitsOption digitsOptions[] = {
    {QLatin1StringView("volume-title-length"), [](MobiParm &p) -> int & { return p.TXTPram.juan.Jlength; }},
    {QLatin1StringView("volume-size"), [](MobiParm &p) -> int & { return p.TXTPram.juan.J50; }},
    {QLatin1StringView("title-length"), [](MobiParm &p) -> int & { return p.TXTPram.zhang.Zlength; }},
    {QLatin1StringView("number-length"), [](MobiParm &p) -> int & { return p.TXTPram.zhang.ItemLength; }},
    {QLatin1StringView("digits-count"), [](MobiParm &p) -> int & { return p.TXTPram.zhang.NumLength; }},
    {QLatin1StringView("digits-title-length"), [](MobiParm &p) -> int & { return p.TXTPram.zhang.NumEndLendth; }},
};

const TextOption textOptions[] = {
    {QLatin1StringView("volume-prefix"), [](MobiParm &p) -> QString & { return p.TXTPram.juan.Jone; }},
    {QLatin1StringView("volume-words"), [](MobiParm &p) -> QString & { return p.TXTPram.juan.Jend; }},
    {QLatin1StringView("chapter-prefix"), [](MobiParm &p) -> QString & { return p.TXTPram.zhang.Zone; }},
    {QLatin1StringView("chapter-words"), [](MobiParm &p) -> QString & { return p.TXTPram.zhang.Zend; }},
    {QLatin1StringView("digits-text"), [](MobiParm &p) -> QString & { return p.TXTPram.zhang.NumText; }},
    {QLatin1StringView("separator"), [](MobiParm &p) -> QString & { return p.TXTPram.zhang.Text; }},
};

const QStringList volumeModes{QStringLiteral("normal"), QStringLiteral("none"), QStringLiteral("from-chapters"),
                              QStringLiteral("forced")};
const QStringList chapterRules{QStringLiteral("text"), QStringLiteral("digits"), QStringLiteral("separator")};
const ZMode chapterRuleModes[] = {ZMode::isStr, ZMode::isNum, ZMode::isLine};

// A whole number of digits, or what is wrong with the text.
struct ParsedDigits {
    enum class Problem { None, Empty, NotDigits, OutOfRange };
    int value = 0;
    Problem problem = Problem::None;
};

ParsedDigits parseDigits(QStringView text)
{
    if (text.isEmpty())
        return {0, ParsedDigits::Problem::Empty};
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {0, ParsedDigits::Problem::NotDigits};
    }
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? ParsedDigits{value} : ParsedDigits{0, ParsedDigits::Problem::OutOfRange};
}

QString problemText(ParsedDigits::Problem problem)
{
    switch (problem) {
    case ParsedDigits::Problem::Empty: return QStringLiteral("a whole number is needed");
    case ParsedDigits::Problem::NotDigits: return QStringLiteral("expected a whole number of digits");
    case ParsedDigits::Problem::OutOfRange:
        return QStringLiteral("out of range: at most %1").arg(std::numeric_limits<int>::max());
    case ParsedDigits::Problem::None: break;
    }
    return QString();
}

QString invalid(const QString &name, const QString &value, const QString &expected)
{
    return QStringLiteral("invalid value for --%1: \"%2\" (%3)").arg(name, value, expected);
}

// Two whole numbers "A|B"; answers the problem with the text, if any.
QString parsePrune(const QString &text, std::optional<KillZhangLimits> &prune)
{
    const QString expected = QStringLiteral("expected A|B, two whole numbers such as 10|5");
    const QStringList parts = text.split(QLatin1Char('|'));
    if (parts.size() != 2)
        return expected;
    const ParsedDigits protectedCount = parseDigits(TrimBlanks(parts[0]));
    const ParsedDigits minimumBody = parseDigits(TrimBlanks(parts[1]));
    for (const ParsedDigits &number : {protectedCount, minimumBody}) {
        if (number.problem == ParsedDigits::Problem::OutOfRange)
            return problemText(number.problem);
        if (number.problem != ParsedDigits::Problem::None)
            return expected;
    }
    prune = KillZhangLimits{protectedCount.value, minimumBody.value};
    return QString();
}

QString applyValue(const QString &name, const QString &value, MobiParm &parm, RuleOverrides &overrides)
{
    const QStringView trimmed = TrimBlanks(value);
    for (const DigitsOption &option : digitsOptions) {
        if (name != option.name)
            continue;
        const ParsedDigits number = parseDigits(trimmed);
        if (number.problem != ParsedDigits::Problem::None)
            return invalid(name, value, problemText(number.problem));
        option.field(parm) = number.value;
        return QString();
    }
    for (const TextOption &option : textOptions) {
        if (name == option.name) {
            option.field(parm) = trimmed.toString();
            return QString();
        }
    }
    if (name == QLatin1String("volume-mode")) {
        const qsizetype mode = volumeModes.indexOf(trimmed.toString());
        if (mode < 0)
            return invalid(name, value, volumeModes.join(QLatin1Char('|')));
        parm.TXTPram.juan.Enadble = int(mode);
    } else if (name == QLatin1String("chapter-rule")) {
        const qsizetype rule = chapterRules.indexOf(trimmed.toString());
        if (rule < 0)
            return invalid(name, value, chapterRules.join(QLatin1Char('|')));
        parm.TXTPram.zhang.Types = chapterRuleModes[rule];
    } else if (name == QLatin1String("extras")) {
        parm.RunPram.OtherZhang = value;
    } else if (name == QLatin1String("prune")) {
        if (const QString problem = parsePrune(value, overrides.prune); !problem.isEmpty())
            return invalid(name, value, problem);
    }
    return QString();
}

} // namespace

const QSet<QString> &ruleValueOptions()
{
    static const QSet<QString> names = [] {
        QSet<QString> set{QStringLiteral("volume-mode"), QStringLiteral("chapter-rule"), QStringLiteral("extras"),
                          QStringLiteral("prune")};
        for (const DigitsOption &option : digitsOptions)
            set.insert(option.name);
        for (const TextOption &option : textOptions)
            set.insert(option.name);
        return set;
    }();
    return names;
}

const QSet<QString> &ruleSwitches()
{
    static const QSet<QString> names{QStringLiteral("no-arabic"), QStringLiteral("no-extras"),
                                     QStringLiteral("no-numeral-check")};
    return names;
}

QString ruleOptionsUsage()
{
    return QStringLiteral(
        "rule options:\n"
        "  --volume-mode normal|none|from-chapters|forced   volume mode (default normal)\n"
        "  --volume-prefix TEXT          volume prefix (default 第)\n"
        "  --volume-words WORDS          volume words, separated by / , \\ or | (default 部/卷)\n"
        "  --volume-title-length N       longest volume title after the word (default 25)\n"
        "  --volume-size N               chapters per forced volume (default 50)\n"
        "  --chapter-rule text|digits|separator   chapter rule (default text)\n"
        "  --chapter-prefix TEXT         chapter prefix (default 第)\n"
        "  --chapter-words WORDS         chapter words (default 章/回/节)\n"
        "  --title-length N              longest chapter title after the word (default 25)\n"
        "  --number-length N             longest number part, 9 or 19 (default 9)\n"
        "  --digits-text TEXT            text that must follow the leading digits\n"
        "  --digits-count N              required count of leading digits, 0 for any (default 0)\n"
        "  --digits-title-length N       longest title after the digits (default 25)\n"
        "  --separator TEXT              separator line below each heading (default ------------)\n"
        "  --extras WORDS                words that open extra chapters before the first one\n"
        "  --prune A|B                   protect A chapters, require B body lines (this run only)\n"
        "  --no-arabic                   keep Chinese chapter numbers\n"
        "  --no-extras                   look for no extra chapters\n"
        "  --no-numeral-check            allow number parts that are no numerals\n");
}

QString applyRuleOptions(const CliArgs &args, MobiParm &parm, RuleOverrides &overrides)
{
    if (args.has(QStringLiteral("no-arabic")))
        parm.TXTPram.zhang.CH = false;
    if (args.has(QStringLiteral("no-extras")))
        parm.TXTPram.zhang.IsTop = false;
    if (args.has(QStringLiteral("no-numeral-check")))
        parm.TXTPram.NumZhangJuan = false;
    for (const auto &[name, value] : args.values()) {
        if (!ruleValueOptions().contains(name))
            continue;
        const QString error = applyValue(name, value, parm, overrides);
        if (!error.isEmpty())
            return error;
    }
    return QString();
}
