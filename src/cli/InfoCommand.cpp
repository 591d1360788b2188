/*
 * Implements the info command: infoSpec describes its syntax, options and exit codes, and runInfo
 * parses the arguments against that spec, checks the encoding option and the file, loads the text
 * into a fresh Workspace and prints the encoding, line count and size, as text or as one compact
 * JSON line.
 */
#include "cli/CliArgs.h"
#include "cli/CliText.h"
#include "cli/CommandInput.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/ExitCodes.h"
#include "core/Settings.h"
#include "core/WorkspaceText.h"
#include "text/DecodingCheck.h"
#include "text/EncodingLabel.h"
#include "text/FormatSize.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

CommandSyntax infoSpec()
{
    CommandSyntax spec;
    spec.name = QStringLiteral("info");
    spec.arguments = Cli::tr("FILE");
    spec.summary = Cli::tr("Shows the encoding, line count and size of a text.");
    spec.description = Cli::tr("Reads the text FILE and prints its encoding (detected or the one given), its number "
                               "of lines and its size.");
    // --json takes no value, hence its empty value name.
    spec.options = {encodingOptionSpec(),
                    {QStringLiteral("json"), QString(),
                     Cli::tr("Prints {\"encoding\", \"lines\"} as one line of JSON instead, with \"codePage\" for a "
                             "text read in a legacy code page.")}};
    spec.sections = {encodingsSection()};
    spec.exitCodes = exitCodeHelp({ExitDone, ExitBadInput, ExitUnknownEncoding});
    return spec;
}

int runInfo(const QStringList &arguments)
{
    const CommandSyntax spec = infoSpec();
    const CliArgs args(arguments, spec);
    // When usageExit answers a status, the command stops with it before reading anything.
    if (const std::optional<int> status = args.usageExit(spec))
        return *status;
    const std::optional<TextEncoding> encoding = encodingOption(args);
    if (!encoding)
        return ExitBadInput;

    // Only the first positional argument is read.
    const std::optional<QFileInfo> file = readableFile(args.positional().first());
    if (!file)
        return ExitBadInput;

    Workspace workspace;
    workspace.Parm.BookPram.BookPath = file->absoluteFilePath();
    // LoadTxt reads the file named by BookPath, so that must be set first; the mode it answers is
    // the one printed as the encoding.
    const LoadMode result = LoadTxt(workspace, encoding->mode, encoding->ansiCodePage);
    const qsizetype lines = workspace.TxtLines.size();

    if (args.has(QStringLiteral("json"))) {
        QJsonObject object{{QLatin1String("encoding"), loadModeName(result)}, {QLatin1String("lines"), qint64(lines)}};
        // codePage is added only when the load filled TxtCodePage, uppercased.
        if (!workspace.TxtCodePage.isEmpty())
            object.insert(QLatin1String("codePage"), workspace.TxtCodePage.toUpper());
        printOut(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) + QLatin1Char('\n'));
    } else {
        printOut(Cli::tr("encoding: %1\nlines: %2\nsize: %3")
                     .append(QLatin1Char('\n'))
                     .arg(encodingLabel(result, workspace.TxtCodePage))
                     .arg(lines)
                     .arg(FormatSize(file->size())));
    }
    // The report is printed before this check, so even a text whose encoding failed shows its line
    // count and size; printLoadFailure then gives the status.
    if (!encodingFailureText(result).isEmpty())
        return printLoadFailure(result);
    // The decoding warning goes to standard error and leaves the exit status at ExitDone.
    if (const QString warning = decodingWarning(workspace.TxtLines, workspace.TxtOtherEncodingLines);
        !warning.isEmpty())
        printErr(warning + QLatin1Char('\n'));
    return ExitDone;
}
