#include "cli/CliArgs.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/CommandInput.h"
#include "cli/RuleOptions.h"
#include "cli/TerminalStatusView.h"
#include "core/Settings.h"
#include "jobs/TextImport.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr int analysisFailed = 3;

QString usage()
{
    return QStringLiteral("usage: quirn-cli toc FILE [--encoding MODE] [--no-ads] [--json] [rule options]\n"
                          "prints every volume and its chapters (indented) with the 1-based line of the heading,\n"
                          "then the counts; --json prints {encoding, lines, book, message, ads}.\n"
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

} // namespace

int runToc(const QStringList &arguments)
{
    QSet<QString> valueOptions = ruleValueOptions();
    valueOptions.insert(QStringLiteral("encoding"));
    QSet<QString> switches = ruleSwitches();
    switches.insert(QStringLiteral("json"));
    switches.insert(QStringLiteral("no-ads"));
    const CliArgs args(arguments, valueOptions, switches);
    if (const std::optional<int> status = args.usageExit(usage(), 1, 1))
        return *status;
    const std::optional<LoadMode> mode = encodingOption(args);
    if (!mode)
        return 1;

    Workspace workspace;
    LoadSystemIni(workspace);
    RuleOverrides overrides;
    const QString optionError = applyRuleOptions(args, workspace.Parm, overrides);
    if (!optionError.isEmpty()) {
        printErr(optionError + QLatin1Char('\n'));
        return 1;
    }

    const std::optional<QFileInfo> file = readableFile(args.positional().first());
    if (!file)
        return 1;
    LoadOutcome outcome;
    {
        TerminalStatusView view;
        outcome = importText(workspace, {file->absoluteFilePath(), *mode, !args.has(QStringLiteral("no-ads")), overrides.prune},
                             view);
    }
    const UserMessage failure = outcome.parsed ? UserMessage() : outcome.message;

    if (args.has(QStringLiteral("json"))) {
        const QJsonObject object{{QLatin1String("encoding"), loadModeName(outcome.encoding)},
                                 {QLatin1String("lines"), qint64(workspace.TxtLines.size())},
                                 {QLatin1String("book"), bookToJson(workspace.BookJson)},
                                 {QLatin1String("message"), taggedText(failure)},
                                 {QLatin1String("ads"), qint64(outcome.adLines)}};
        printOut(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) + QLatin1Char('\n'));
    } else if (outcome.parsed) {
        printOut(chapterList(workspace.BookJson));
    }
    if (outcome.parsed)
        return 0;
    printErr(failure.text + QLatin1Char('\n'));
    return analysisFailed;
}
