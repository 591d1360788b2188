/*
 * Implements the toc command. Arguments are parsed against tocSpec into a workspace that holds the
 * system settings, the file is imported with progress on the terminal, and notes about the load go
 * to standard error. The command then ranks rule suggestions, prints one line of JSON, or prints
 * an indented chapter list. Printed titles are converted to the chosen Chinese script, while the
 * suggestions work on the text as read.
 */
#include "cli/BookCounts.h"
#include "cli/ChineseOption.h"
#include "cli/CliArgs.h"
#include "cli/CliText.h"
#include "cli/CommandInput.h"
#include "cli/ReflowOption.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/ExitCodes.h"
#include "cli/ReplaceOption.h"
#include "cli/RuleOptions.h"
#include "cli/RuleSuggestionText.h"
#include "cli/TerminalStatusView.h"
#include "core/ChineseBook.h"
#include "core/Settings.h"
#include "jobs/TextImport.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// How many rule suggestions suggestRules is asked for.
constexpr int listedSuggestions = 5;

QString chapterList(const Book &book)
{
    QString text;
    for (const Volume &volume : book) {
        // Pages are 0-based line indexes, printed 1-based: a volume at Page 0 prints 1 and a
        // chapter at Page 12 prints 13. The qint64 keeps the + 1 from overflowing int.
        text += volume.juanName + QLatin1Char('\t') + QString::number(qint64(volume.Page) + 1) + QLatin1Char('\n');
        for (const Chapter &chapter : volume.list) {
            text += QLatin1String("  ") + chapter.item + QLatin1Char('\t') + QString::number(qint64(chapter.Page) + 1)
                + QLatin1Char('\n');
        }
    }
    // The last line gives the volume count and the chapter count.
    return text + countsLine(book.size(), chapterCount(book)) + QLatin1Char('\n');
}

int printSuggestions(const Workspace &workspace, const LoadOutcome &outcome, KillZhangLimits prune,
                     const RuleStart &start)
{
    // Any failure other than finding no chapters ends here with its message; finding no chapters
    // is the case the suggestions exist for, so that case goes on.
    if (!outcome.parsed && !foundNoChapters(outcome)) {
        printErr(outcome.message.text + QLatin1Char('\n'));
        return ExitAnalysisFailed;
    }
    const QList<RuleSuggestion> suggestions = suggestRules(workspace, prune, listedSuggestions);
    if (suggestions.isEmpty()) {
        printErr(Cli::tr("no rule setting finds chapters in this text") + QLatin1Char('\n'));
        return ExitAnalysisFailed;
    }
    // The listing is shown against start, the settings as they were read before the command-line
    // overrides.
    printOut(suggestionListing(suggestions, start));
    return ExitDone;
}

} // namespace

// runToc parses its arguments against this same spec, so an option listed here is one it can read.
CommandSyntax tocSpec()
{
    CommandSyntax spec;
    spec.name = QStringLiteral("toc");
    spec.arguments = Cli::tr("FILE");
    spec.summary = Cli::tr("Lists the volumes and chapters a text splits into.");
    spec.description = Cli::tr(
        "Loads FILE as the desktop's import does (decoding, advertisement removal, analysis) and prints "
        "every volume and its chapters, indented, each with the line number of its heading (the first "
        "line is 1), then the counts.");
    spec.options = {encodingOptionSpec(),
                    replaceOptionSpec(),
                    chineseOptionSpec(),
                    reflowOptionSpec(),
                    {QStringLiteral("no-ads"), QString(),
                     Cli::tr("Keeps advertisements; by default they are removed with the settings' rules and the "
                             "online rule list, as an import does.")},
                    {QStringLiteral("json"), QString(),
                     Cli::tr("Prints one line of JSON instead: {\"encoding\", \"lines\", \"book\", \"message\", "
                             "\"ads\"}; \"book\" is the book model with its own keys (juanName, Page, id, next, "
                             "list; item, pid, Page, next, id, index), titles in Base64; \"message\" is the final "
                             "message, empty on success.")},
                    {QStringLiteral("suggest"), QString(),
                     Cli::tr("Tries common rule settings on the text and prints the best, ranked, as options to add "
                             "to the command.")}};
    spec.options += ruleOptionSpecs();
    spec.sections = {encodingsSection(), replaceRulesSection()};
    // These are the codes runToc itself returns.
    spec.exitCodes = exitCodeHelp({ExitDone, ExitBadInput, ExitAnalysisFailed});
    return spec;
}

int runToc(const QStringList &arguments)
{
    const CommandSyntax spec = tocSpec();
    const CliArgs args(arguments, spec);
    // Any status from usageExit ends the command before the workspace is touched.
    if (const std::optional<int> status = args.usageExit(spec))
        return *status;
    const std::optional<TextEncoding> encoding = encodingOption(args);
    if (!encoding)
        return ExitBadInput;

    Workspace workspace;
    LoadSystemIni(workspace);
    // Captured before applyRuleOptions, so it keeps the settings as read from the ini; both the
    // suggestions and the default prune limits depend on that.
    const RuleStart start{workspace.Parm.TXTPram, ReadKillZhang(workspace.settings)};
    RuleOverrides overrides;
    QString optionError = applyRuleOptions(args, workspace.Parm, overrides);
    // Each option is applied only when the previous one raised no error, so only the first error
    // is reported.
    if (optionError.isEmpty())
        optionError = applyChineseOption(args, workspace.Parm.BookPram.Chinese);
    if (optionError.isEmpty())
        optionError = applyReflowOption(args, workspace.Parm.TXTPram.reflow);
    if (!optionError.isEmpty()) {
        printErr(optionError + QLatin1Char('\n'));
        return ExitBadInput;
    }

    // Replacement rules are read with the ANSI code page named in the settings.
    const std::optional<QList<ReplaceRule>> replacements = replaceOption(args, readAnsiCodePage(workspace.settings));
    if (!replacements)
        return ExitBadInput;
    const std::optional<QFileInfo> file = readableFile(args.positional().first());
    if (!file)
        return ExitBadInput;
    LoadOutcome outcome;
    {
        TerminalStatusView view;
        outcome = importText(workspace,
                             {file->absoluteFilePath(), encoding->mode, !args.has(QStringLiteral("no-ads")),
                              overrides.prune, encoding->ansiCodePage, *replacements},
                             view);
    }
    // All reports go to standard error, so standard output carries only the listing or the JSON.
    printErr(replacementReport(*replacements, outcome.replacementCounts));
    for (const QString &failure : outcome.replacementFailures)
        printErr(failure + QLatin1Char('\n'));
    if (!outcome.decodingWarning.isEmpty())
        printErr(outcome.decodingWarning + QLatin1Char('\n'));
    printErr(learnedHeadingNote(outcome));
    printErr(rejoinedLinesNote(outcome.rejoinedLines));
    if (!outcome.pictureNote.isEmpty())
        printErr(outcome.pictureNote + QLatin1Char('\n'));
    // The prune limits in effect: the command-line override when one was given, else those read
    // from the settings.
    const KillZhangLimits prune = overrides.prune.value_or(start.prune);
    if (args.has(QStringLiteral("suggest")))
        return printSuggestions(workspace, outcome, prune, start);
    // What is printed is what the book will show; the suggestions above judged the text as read.
    const Book shown = convertedTitles(workspace.BookJson, chineseConverter(workspace.Parm.BookPram.Chinese));
    // The OK that a final message asks for is the desktop's business: the text alone.
    const QString failure = outcome.parsed ? QString() : outcome.message.text;

    // JSON is printed even when the analysis failed, with the failure text under "message". The
    // plain listing is printed only on success.
    if (args.has(QStringLiteral("json"))) {
        const QJsonObject object{{QLatin1String("encoding"), loadModeName(outcome.encoding)},
                                 {QLatin1String("lines"), qint64(workspace.TxtLines.size())},
                                 {QLatin1String("book"), bookToJson(shown)},
                                 {QLatin1String("message"), failure},
                                 {QLatin1String("ads"), qint64(outcome.adLines)}};
        printOut(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) + QLatin1Char('\n'));
    } else if (outcome.parsed) {
        printOut(chapterList(shown));
    }
    if (outcome.parsed)
        return ExitDone;
    // On failure, the longer explanation goes to standard error after any JSON.
    printErr(failureMessage(outcome, workspace, prune) + QLatin1Char('\n'));
    return ExitAnalysisFailed;
}
