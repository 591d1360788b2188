/*
 * Turns the rule panel's settings into command-line options in both directions. ruleOptions builds
 * one RuleOption per option, pairing an apply function that writes a parsed value into a RuleSet
 * with an argument function that compares two RuleSets and answers the value to print, if any.
 * ruleOptionSpecs hands the same list to the command syntax, applyRuleOptions runs the apply
 * functions over parsed arguments, and ruleOptionArguments runs the argument functions to list the
 * options that turn one rule set into another. Most options reach their MobiParm field through a
 * function pointer returning a reference, so one helper serves every field of a kind.
 */
#include "cli/RuleOptions.h"

#include "cli/CliText.h"
#include "text/TrimTxt.h"

#include <QStringList>

#include <algorithm>
#include <functional>
#include <limits>

namespace {

// A whole number of digits, or what is wrong with the text.
struct ParsedDigits {
    // None means value holds the number; any other problem leaves value at 0.
    enum class Problem {
        None,
        Empty,
        NotDigits,
        OutOfRange
    };
    int value = 0;
    Problem problem = Problem::None;
};

// Every character must be an ASCII digit before toInt runs, so a sign, blank or separator is
// NotDigits: "+5" and "1 000" fail, "007" gives 7. Digits that an int cannot hold, such as
// "2147483648", make toInt fail and come back as OutOfRange.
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

// Answers an empty text for None, so callers check the problem before using the text.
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
    // An empty text is never plain, so it comes back as '' rather than vanishing from the command
    // line.
    const bool plain = !text.isEmpty()
        && std::none_of(text.cbegin(), text.cend(), [](QChar c) { return special.contains(c); });
    if (plain)
        return text;
    // Inside single quotes everything is literal except a single quote, which closes the quote,
    // adds an escaped quote and reopens it: it's becomes 'it'\''s'.
    return QLatin1Char('\'') + QString(text).replace(QLatin1String("'"), QLatin1String("'\\''")) + QLatin1Char('\'');
}

// The common error form of every option; expected is the reason shown in parentheses.
QString invalid(const QString &name, const QString &value, const QString &expected)
{
    return Cli::tr("invalid value for --%1: \"%2\" (%3)").arg(name, value, expected);
}

// Two whole numbers "A|B"; answers the problem with the text, if any.
QString parsePrune(const QString &text, std::optional<KillZhangLimits> &prune)
{
    const QString expected = Cli::tr("expected A|B, two whole numbers such as 10|5");
    // Splitting at every bar means both "10|5|3" and "10" fail the count of two parts.
    const QStringList parts = text.split(QLatin1Char('|'));
    if (parts.size() != 2)
        return expected;
    const ParsedDigits protectedCount = parseDigits(trimBlanks(parts[0]));
    const ParsedDigits minimumBody = parseDigits(trimBlanks(parts[1]));
    // The first number is checked first; an out-of-range number gets the range message, while an
    // empty or non-digit part gets the general A|B hint. For " 10 | 5 " both parts trim to digits
    // and prune becomes A 10, B 5.
    for (const ParsedDigits &number : {protectedCount, minimumBody}) {
        if (number.problem == ParsedDigits::Problem::OutOfRange)
            return problemText(number.problem);
        if (number.problem != ParsedDigits::Problem::None)
            return expected;
    }
    // prune is written only when both numbers parse, so a failed value leaves the earlier limits
    // in place.
    prune = KillZhangLimits{protectedCount.value, minimumBody.value};
    return QString();
}

// The rules and run settings the options change, and the one-run overrides.
struct RuleSet {
    // A working copy; applyRuleOptions copies it back to the caller only when every value applied.
    MobiParm parm;
    std::optional<KillZhangLimits> prune;
};

// One option of the rule panel: its help, how a value applies, and which value, if any, turns
// the rules given into the rules wanted (a switch answers an empty text).
struct RuleOption {
    QString name;
    QString valueName; // empty for a switch
    QString help;
    // Answers an error message, or an empty text once the value is written into set; each apply
    // shown here writes nothing when it fails.
    std::function<QString(const QString &value, RuleSet &set)> apply;
    // Answers nullopt when the option need not appear, an empty text for a switch that must
    // appear, otherwise the value to print.
    std::function<std::optional<QString>(RuleSet &wanted, RuleSet &given)> argument; // empty: never suggested
    QStringList choices = {};                                                        // the words a choice takes
};

// A digits field of the panel: only 0-9. The panel's empty field means its default; on the
// command line an empty value is a mistake, since leaving the option out gives the default.
RuleOption digitsOption(const QString &name, const QString &help, int &(*field)(MobiParm &))
{
    // field is captured by both lambdas, so applying and suggesting read and write the same
    // member.
    return {name, Cli::tr("N"), help,
            [name, field](const QString &value, RuleSet &set) {
                // Blanks around the value are dropped before the digits check, so " 25 " sets 25
                // while "" and "2.5" are rejected.
                const ParsedDigits number = parseDigits(trimBlanks(value));
                if (number.problem != ParsedDigits::Problem::None)
                    return invalid(name, value, problemText(number.problem));
                field(set.parm) = number.value;
                return QString();
            },
            [field](RuleSet &wanted, RuleSet &given) -> std::optional<QString> {
                // Only a differing number is suggested, printed in decimal: given 25 and wanted 30
                // yields "30".
                if (field(wanted.parm) == field(given.parm))
                    return std::nullopt;
                return QString::number(field(wanted.parm));
            }};
}

// A text field of the panel, trimmed as the panel trims it.
RuleOption textOption(const QString &name, const QString &valueName, const QString &help, QString &(*field)(MobiParm &))
{
    return {name, valueName, help,
            [field](const QString &value, RuleSet &set) {
                // Any text is accepted, including one that trims to empty, which empties the
                // field.
                field(set.parm) = trimBlanks(value).toString();
                return QString();
            },
            [field](RuleSet &wanted, RuleSet &given) -> std::optional<QString> {
                // The stored fields are compared as they are, so a difference only in surrounding
                // blanks still yields the option.
                if (field(wanted.parm) == field(given.parm))
                    return std::nullopt;
                return field(wanted.parm);
            }};
}

// A choice of the panel: one of the words, each standing for a value of the field.
template <typename T>
RuleOption choiceOption(const QString &name, const QString &help, const QList<std::pair<QString, T>> &choices,
                        T &(*field)(MobiParm &))
{
    // The words, in the order given, make both the value name shown in help, such as
    // normal|none|from-chapters|forced, and the choices list of the spec.
    QStringList words;
    for (const auto &choice : choices)
        words.append(choice.first);
    const QString valueName = words.join(QLatin1Char('|'));
    return {name,
            valueName,
            help,
            [name, valueName, choices, field](const QString &value, RuleSet &set) {
                // The match is exact after trimming, so case matters: "Normal" is rejected with
                // the list of words as the reason.
                const QStringView word = trimBlanks(value);
                for (const auto &[choiceWord, choiceValue] : choices) {
                    if (word == choiceWord) {
                        field(set.parm) = choiceValue;
                        return QString();
                    }
                }
                return invalid(name, value, valueName);
            },
            [choices, field](RuleSet &wanted, RuleSet &given) -> std::optional<QString> {
                if (field(wanted.parm) == field(given.parm))
                    return std::nullopt;
                // A wanted value that no word stands for, such as a volume mode of 4, is not
                // suggested even though it differs.
                for (const auto &[choiceWord, choiceValue] : choices) {
                    if (choiceValue == field(wanted.parm))
                        return choiceWord;
                }
                return std::nullopt;
            },
            words};
}

// A check box of the panel that the switch turns off.
RuleOption offSwitch(const QString &name, const QString &help, bool &(*field)(MobiParm &))
{
    return {name, QString(), help,
            [field](const QString &, RuleSet &set) {
                // The value is ignored; the switch can only turn the field off, never on.
                field(set.parm) = false;
                return QString();
            },
            [field](RuleSet &wanted, RuleSet &given) -> std::optional<QString> {
                // Suggested only when the wanted rules have the box off and the given ones on; no
                // option turns a box back on, so that difference is dropped.
                if (!field(wanted.parm) && field(given.parm))
                    return QString();
                return std::nullopt;
            }};
}

// Built anew on each call; the order of this list is the order in which ruleOptionArguments prints
// suggested options.
QList<RuleOption> ruleOptions()
{
    const QString text = Cli::tr("TEXT");
    const QString words = Cli::tr("WORDS");
    // The numbers are the values the volume mode field stores for each word.
    const QList<std::pair<QString, int>> volumeModes{{QStringLiteral("normal"), 0},
                                                     {QStringLiteral("none"), 1},
                                                     {QStringLiteral("from-chapters"), 2},
                                                     {QStringLiteral("forced"), 3}};
    const QList<std::pair<QString, ZMode>> chapterRules{{QStringLiteral("text"), ZMode::isStr},
                                                        {QStringLiteral("digits"), ZMode::isNum},
                                                        {QStringLiteral("separator"), ZMode::isLine}};
    return {
        choiceOption<int>(
            QStringLiteral("volume-mode"),
            Cli::tr("How volumes are found (default normal). normal: volume headings in the text, else volumes made "
                    "from the chapter list; none: one volume; from-chapters: volumes made from the chapter list; "
                    "forced: a volume every --volume-size chapters."),
            volumeModes, [](MobiParm &p) -> int & { return p.TXTPram.juan.Enadble; }),
        textOption(QStringLiteral("volume-prefix"), text,
                   Cli::tr("Text before the number of a volume heading (default 第)."),
                   [](MobiParm &p) -> QString & { return p.TXTPram.juan.Jone; }),
        textOption(QStringLiteral("volume-words"), words,
                   Cli::tr("Words after the number of a volume heading, separated by / , \\ or | (default 部/卷)."),
                   [](MobiParm &p) -> QString & { return p.TXTPram.juan.Jend; }),
        digitsOption(QStringLiteral("volume-title-length"),
                     Cli::tr("Longest volume title after the volume word, in characters (default 25)."),
                     [](MobiParm &p) -> int & { return p.TXTPram.juan.Jlength; }),
        digitsOption(QStringLiteral("volume-size"),
                     Cli::tr("Chapters per volume when volumes are forced (default 50)."),
                     [](MobiParm &p) -> int & { return p.TXTPram.juan.J50; }),
        choiceOption<ZMode>(
            QStringLiteral("chapter-rule"),
            Cli::tr("How chapter headings are found (default text). text: prefix, number and chapter word, such as "
                    "第12章; digits: lines that begin with digits; separator: the line above each separator line."),
            chapterRules, [](MobiParm &p) -> ZMode & { return p.TXTPram.zhang.Types; }),
        textOption(QStringLiteral("chapter-prefix"), text,
                   Cli::tr("Text before the number of a chapter heading (default 第)."),
                   [](MobiParm &p) -> QString & { return p.TXTPram.zhang.Zone; }),
        textOption(QStringLiteral("chapter-words"), words,
                   Cli::tr("Words after the number of a chapter heading, separated by / , \\ or | (default 章/回/节)."),
                   [](MobiParm &p) -> QString & { return p.TXTPram.zhang.Zend; }),
        digitsOption(QStringLiteral("title-length"),
                     Cli::tr("Longest chapter title after the chapter word, in characters (default 25)."),
                     [](MobiParm &p) -> int & { return p.TXTPram.zhang.Zlength; }),
        digitsOption(QStringLiteral("number-length"),
                     Cli::tr("Longest number part of a chapter heading, 9 or 19 (default 9)."),
                     [](MobiParm &p) -> int & { return p.TXTPram.zhang.ItemLength; }),
        textOption(QStringLiteral("digits-text"), text,
                   Cli::tr("With --chapter-rule digits: text that must follow the leading digits (default none)."),
                   [](MobiParm &p) -> QString & { return p.TXTPram.zhang.NumText; }),
        digitsOption(
            QStringLiteral("digits-count"),
            Cli::tr("With --chapter-rule digits: how many leading digits a heading has, 0 for any (default 0)."),
            [](MobiParm &p) -> int & { return p.TXTPram.zhang.NumLength; }),
        digitsOption(QStringLiteral("digits-title-length"),
                     Cli::tr("With --chapter-rule digits: longest title after the digits (default 25)."),
                     [](MobiParm &p) -> int & { return p.TXTPram.zhang.NumEndLendth; }),
        textOption(
            QStringLiteral("separator"), text,
            Cli::tr("With --chapter-rule separator: the separator line below each heading (default ------------)."),
            [](MobiParm &p) -> QString & { return p.TXTPram.zhang.Text; }),
        {QStringLiteral("extras"), words,
         Cli::tr("Words that open extra chapters before the first chapter, such as 简介/楔子 (default: key "
                 "OtherZhang of the settings, 简介/楔子/内容简介/序章/番外)."),
         [](const QString &value, RuleSet &set) {
             // Stored as given, without trimming; with no argument function this option is never
             // suggested, and its RunPram field is not copied by ruleOptionArguments.
             set.parm.RunPram.OtherZhang = value;
             return QString();
         },
         nullptr},
        {QStringLiteral("prune"), QStringLiteral("A|B"),
         Cli::tr("For this run only: keep the first A chapters and drop later chapters with fewer than B lines "
                 "of text (default: key killzhang of the settings, 10|5)."),
         [](const QString &value, RuleSet &set) {
             const QString problem = parsePrune(value, set.prune);
             return problem.isEmpty() ? QString() : invalid(QStringLiteral("prune"), value, problem);
         },
         [](RuleSet &wanted, RuleSet &given) -> std::optional<QString> {
             // An empty wanted prune is never suggested; otherwise the limits print as A|B, such
             // as 10|5.
             if (wanted.prune == given.prune || !wanted.prune)
                 return std::nullopt;
             return QStringLiteral("%1|%2").arg(wanted.prune->A).arg(wanted.prune->B);
         }},
        offSwitch(QStringLiteral("no-arabic"), Cli::tr("Keeps Chinese chapter numbers instead of writing digits."),
                  [](MobiParm &p) -> bool & { return p.TXTPram.zhang.CH; }),
        offSwitch(QStringLiteral("no-extras"), Cli::tr("Looks for no extra chapters before the first one."),
                  [](MobiParm &p) -> bool & { return p.TXTPram.zhang.IsTop; }),
        offSwitch(QStringLiteral("no-numeral-check"),
                  Cli::tr("Accepts number parts that are no Chinese or Arabic numerals."),
                  [](MobiParm &p) -> bool & { return p.TXTPram.NumZhangJuan; }),
    };
}

} // namespace

QList<OptionSpec> ruleOptionSpecs()
{
    QList<OptionSpec> specs;
    // Every option is declared with ValueKind::Text; only choice options carry a word list, and a
    // switch keeps an empty value name.
    for (const RuleOption &option : ruleOptions())
        specs.append({option.name, option.valueName, option.help, ValueKind::Text, option.choices});
    return specs;
}

QString applyRuleOptions(const CliArgs &args, MobiParm &parm, RuleOverrides &overrides)
{
    // Works on copies, so a malformed value leaves parm and overrides exactly as they were.
    RuleSet set{parm, overrides.prune};
    const QList<RuleOption> options = ruleOptions();
    // Switches carry no value and go first; they set fields that no valued option touches, so this
    // order does not change the result.
    for (const RuleOption &option : options) {
        if (option.valueName.isEmpty() && args.has(option.name))
            option.apply(QString(), set);
    }
    // Values apply in the order args.values() lists them, so if it lists one option twice the
    // later value wins; names that are not rule options belong to the command and are skipped.
    for (const auto &[name, value] : args.values()) {
        const auto option = std::find_if(options.cbegin(), options.cend(),
                                         [&name](const RuleOption &o) { return o.name == name; });
        if (option == options.cend())
            continue;
        // Stops at the first malformed value, before anything is copied back.
        if (const QString error = option->apply(value, set); !error.isEmpty())
            return error;
    }
    parm = std::move(set.parm);
    overrides.prune = set.prune;
    return QString();
}

QStringList ruleOptionArguments(const TTXTPram &rules, const KillZhangLimits &prune, const TTXTPram &start,
                                const KillZhangLimits &startPrune)
{
    // Both sides start from a default MobiParm with only the text rules replaced, so the
    // comparison covers TXTPram fields and the limits. Each side's prune is always set here, so
    // --prune is suggested whenever the limits differ.
    RuleSet wanted{MobiParm(), prune};
    wanted.parm.TXTPram = rules;
    RuleSet given{MobiParm(), startPrune};
    given.parm.TXTPram = start;
    QStringList words;
    for (const RuleOption &option : ruleOptions()) {
        // Options without an argument function, such as extras, are skipped.
        const std::optional<QString> value = option.argument ? option.argument(wanted, given) : std::nullopt;
        if (!value)
            continue;
        // A switch adds only its name; a valued option adds the name and then its value as one
        // shell word, for example --chapter-rule digits --digits-count 3.
        words.append(QLatin1String("--") + option.name);
        if (!option.valueName.isEmpty())
            words.append(shellWord(*value));
    }
    return words;
}
