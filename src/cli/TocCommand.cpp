#include "cli/CliArgs.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/CommandInput.h"
#include "cli/RuleOptions.h"
#include "cli/RuleSuggestionText.h"
#include "cli/TextImport.h"
#include "core/Settings.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr int analysisFailed = 3;
constexpr int listedSuggestions = 5;

QString usage()
{
    return QStringLiteral("usage: quirn-cli toc FILE [--encoding MODE] [--no-ads] [--json | --suggest] [rule options]\n"
                          "prints every volume and its chapters (indented) with the 1-based line of the heading,\n"
                          "then the counts; --json prints {encoding, lines, book, message, ads}.\n"
                          "--suggest tries common rule settings on the text and prints the best, ranked, as\n"
                          "options to add to the command.\n"
                          "advertisements are removed as an import does unless --no-ads.\n")
        + ruleOptionsUsage();
}

QString chapterList(const Book &book)
{
    QString text;
    qsizetype chapters = 0;
    for (const Volume &volume : book) {
        text += volume.juanName + QLatin1Char('\t') + QString::number(qint64(volume.Page) + 1) + QLatin1Char('\n');
        for (const Chapter &chapter : volume.list) {
            text += QLatin1String("  ") + chapter.item + QLatin1Char('\t') + QString::number(qint64(chapter.Page) + 1)
                + QLatin1Char('\n');
        }
        chapters += volume.list.size();
    }
    return text + QStringLiteral("%1 volumes, %2 chapters\n").arg(book.size()).arg(chapters);
}

int printSuggestions(const Workspace &workspace, const LoadOutcome &outcome, KillZhangLimits prune,
                     const RuleStart &start)
{
    if (!outcome.parsed && !foundNoChapters(outcome)) {
        printErr(shownMessage(outcome.message) + QLatin1Char('\n'));
        return analysisFailed;
    }
    const QList<RuleSuggestion> suggestions = suggestRules(workspace, prune, listedSuggestions);
    if (suggestions.isEmpty()) {
        printErr(QStringLiteral("no rule setting finds chapters in this text\n"));
        return analysisFailed;
    }
    printOut(suggestionListing(suggestions, start));
    return 0;
}

} // namespace

int runToc(const QStringList &arguments)
{
    QSet<QString> valueOptions = ruleValueOptions();
    valueOptions.insert(QStringLiteral("encoding"));
    QSet<QString> switches = ruleSwitches();
    switches.insert(QStringLiteral("json"));
    switches.insert(QStringLiteral("no-ads"));
    switches.insert(QStringLiteral("suggest"));
    const CliArgs args(arguments, valueOptions, switches);
    if (const std::optional<int> status = args.usageExit(usage(), 1, 1))
        return *status;
    const std::optional<LoadMode> mode = encodingOption(args);
    if (!mode)
        return 1;

    Workspace workspace;
    LoadSystemIni(workspace);
    const RuleStart start{workspace.Parm.TXTPram, ReadKillZhang()};
    RuleOverrides overrides;
    const QString optionError = applyRuleOptions(args, workspace.Parm, overrides);
    if (!optionError.isEmpty()) {
        printErr(optionError + QLatin1Char('\n'));
        return 1;
    }

    const std::optional<QFileInfo> file = readableFile(args.positional().first());
    if (!file)
        return 1;
    const LoadOutcome outcome = importText(workspace, file->absoluteFilePath(), *mode,
                                           !args.has(QStringLiteral("no-ads")), overrides.prune);
    const KillZhangLimits prune = overrides.prune.value_or(start.prune);
    if (args.has(QStringLiteral("suggest")))
        return printSuggestions(workspace, outcome, prune, start);
    const QString failure = outcome.parsed ? QString() : outcome.message;

    if (args.has(QStringLiteral("json"))) {
        const QJsonObject object{{QLatin1String("encoding"), loadModeName(outcome.encoding)},
                                 {QLatin1String("lines"), qint64(workspace.TxtLines.size())},
                                 {QLatin1String("book"), bookToJson(workspace.BookJson)},
                                 {QLatin1String("message"), failure},
                                 {QLatin1String("ads"), qint64(outcome.adLines)}};
        printOut(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) + QLatin1Char('\n'));
    } else if (outcome.parsed) {
        printOut(chapterList(workspace.BookJson));
    }
    if (outcome.parsed)
        return 0;
    printErr(failureMessage(outcome, workspace, prune, start) + QLatin1Char('\n'));
    return analysisFailed;
}
