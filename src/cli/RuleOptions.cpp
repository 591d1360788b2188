#include "cli/RuleOptions.h"

#include "cli/CliText.h"
#include "text/TrimTxt.h"

#include <QStringList>
#include <algorithm>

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
    enum class Problem {
        None,
        Empty,
        NotDigits,
        OutOfRange
    };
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
    case ParsedDigits::Problem::Empty: return Cli::tr("a whole number is needed");
    case ParsedDigits::Problem::NotDigits: return Cli::tr("expected a whole number of digits");
    case ParsedDigits::Problem::OutOfRange:
        return Cli::tr("out of range: at most %1").arg(std::numeric_limits<int>::max());
    case ParsedDigits::Problem::None: break;
    }
    return QString();
}

// Quoted for a POSIX shell when it holds anything a shell reads specially.
QString shellWord(const QString &text)
{
    static const QString special = QStringLiteral(" \t\n|&;<>()$`\\\"'*?[]#~=%!{}");
    const bool plain = !text.isEmpty()
        && std::none_of(text.cbegin(), text.cend(), [](QChar c) { return special.contains(c); });
    if (plain)
        return text;
    return QLatin1Char('\'') + QString(text).replace(QLatin1String("'"), QLatin1String("'\\''")) + QLatin1Char('\'');
}

QString invalid(const QString &name, const QString &value, const QString &expected)
{
    return Cli::tr("invalid value for --%1: \"%2\" (%3)").arg(name, value, expected);
}

// Two whole numbers "A|B"; answers the problem with the text, if any.
QString parsePrune(const QString &text, std::optional<KillZhangLimits> &prune)
{
    const QString expected = Cli::tr("expected A|B, two whole numbers such as 10|5");
    const QStringList parts = text.split(QLatin1Char('|'));
    if (parts.size() != 2)
        return expected;
    const ParsedDigits protectedCount = parseDigits(trimBlanks(parts[0]));
    const ParsedDigits minimumBody = parseDigits(trimBlanks(parts[1]));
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
    const QStringView trimmed = trimBlanks(value);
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

QList<OptionSpec> ruleOptionSpecs()
{
    const QString number = Cli::tr("N");
    const QString text = Cli::tr("TEXT");
    const QString words = Cli::tr("WORDS");
    return {
        {QStringLiteral("volume-mode"), QStringLiteral("normal|none|from-chapters|forced"),
         Cli::tr("How volumes are found (default normal). normal: volume headings in the text, else volumes made "
                 "from the chapter list; none: one volume; from-chapters: volumes made from the chapter list; "
                 "forced: a volume every --volume-size chapters.")},
        {QStringLiteral("volume-prefix"), text, Cli::tr("Text before the number of a volume heading (default 第).")},
        {QStringLiteral("volume-words"), words,
         Cli::tr("Words after the number of a volume heading, separated by / , \\ or | (default 部/卷).")},
        {QStringLiteral("volume-title-length"), number,
         Cli::tr("Longest volume title after the volume word, in characters (default 25).")},
        {QStringLiteral("volume-size"), number, Cli::tr("Chapters per volume when volumes are forced (default 50).")},
        {QStringLiteral("chapter-rule"), QStringLiteral("text|digits|separator"),
         Cli::tr("How chapter headings are found (default text). text: prefix, number and chapter word, such as "
                 "第12章; digits: lines that begin with digits; separator: the line above each separator line.")},
        {QStringLiteral("chapter-prefix"), text, Cli::tr("Text before the number of a chapter heading (default 第).")},
        {QStringLiteral("chapter-words"), words,
         Cli::tr("Words after the number of a chapter heading, separated by / , \\ or | (default 章/回/节).")},
        {QStringLiteral("title-length"), number,
         Cli::tr("Longest chapter title after the chapter word, in characters (default 25).")},
        {QStringLiteral("number-length"), number,
         Cli::tr("Longest number part of a chapter heading, 9 or 19 (default 9).")},
        {QStringLiteral("digits-text"), text,
         Cli::tr("With --chapter-rule digits: text that must follow the leading digits (default none).")},
        {QStringLiteral("digits-count"), number,
         Cli::tr("With --chapter-rule digits: how many leading digits a heading has, 0 for any (default 0).")},
        {QStringLiteral("digits-title-length"), number,
         Cli::tr("With --chapter-rule digits: longest title after the digits (default 25).")},
        {QStringLiteral("separator"), text,
         Cli::tr("With --chapter-rule separator: the separator line below each heading (default ------------).")},
        {QStringLiteral("extras"), words,
         Cli::tr("Words that open extra chapters before the first chapter, such as 简介/楔子 (default: key "
                 "OtherZhang of the settings, 简介/楔子/内容简介/序章/番外).")},
        {QStringLiteral("prune"), QStringLiteral("A|B"),
         Cli::tr("For this run only: keep the first A chapters and drop later chapters with fewer than B lines "
                 "of text (default: key killzhang of the settings, 10|5).")},
        {QStringLiteral("no-arabic"), QString(), Cli::tr("Keeps Chinese chapter numbers instead of writing digits.")},
        {QStringLiteral("no-extras"), QString(), Cli::tr("Looks for no extra chapters before the first one.")},
        {QStringLiteral("no-numeral-check"), QString(),
         Cli::tr("Accepts number parts that are no Chinese or Arabic numerals.")},
    };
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
        const QString error = applyValue(name, value, parm, overrides);
        if (!error.isEmpty())
            return error;
    }
    return QString();
}

QStringList ruleOptionArguments(const TTXTPram &rules, const KillZhangLimits &prune, const TTXTPram &start,
                                const KillZhangLimits &startPrune)
{
    MobiParm wanted;
    wanted.TXTPram = rules;
    MobiParm given;
    given.TXTPram = start;
    QStringList words;
    auto option = [&words](QLatin1StringView name, const QString &value) {
        words.append(QLatin1String("--") + name);
        words.append(shellWord(value));
    };
    if (rules.juan.Enadble != start.juan.Enadble && rules.juan.Enadble >= 0 && rules.juan.Enadble < volumeModes.size())
        option(QLatin1StringView("volume-mode"), volumeModes[rules.juan.Enadble]);
    if (rules.zhang.Types != start.zhang.Types) {
        const auto *kind = std::find(std::begin(chapterRuleModes), std::end(chapterRuleModes), rules.zhang.Types);
        option(QLatin1StringView("chapter-rule"), chapterRules[kind - std::begin(chapterRuleModes)]);
    }
    for (const TextOption &text : textOptions) {
        if (text.field(wanted) != text.field(given))
            option(text.name, text.field(wanted));
    }
    for (const DigitsOption &digits : digitsOptions) {
        if (digits.field(wanted) != digits.field(given))
            option(digits.name, QString::number(digits.field(wanted)));
    }
    if (prune != startPrune)
        option(QLatin1StringView("prune"), QStringLiteral("%1|%2").arg(prune.A).arg(prune.B));
    const std::pair<bool, QLatin1StringView> switches[] = {
        {!rules.zhang.CH && start.zhang.CH, QLatin1StringView("--no-arabic")},
        {!rules.zhang.IsTop && start.zhang.IsTop, QLatin1StringView("--no-extras")},
        {!rules.NumZhangJuan && start.NumZhangJuan, QLatin1StringView("--no-numeral-check")},
    };
    for (const auto &[on, name] : switches) {
        if (on)
            words.append(name);
    }
    return words;
}
