#include "cli/CliArgs.h"
#include "cli/CommandInput.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/InterruptCleanup.h"
#include "cli/RuleOptions.h"
#include "cli/TerminalStatusView.h"
#include "core/Settings.h"
#include "jobs/MakeBookJob.h"
#include "jobs/TextImport.h"

#include <QDir>
#include <QImage>
#include <QImageReader>

namespace {

enum ExitStatus { Done = 0, BadInput = 1, AnalysisFailed = 3, EpubFailed = 4, MobiFailed = 5 };

QString usage()
{
    return QStringLiteral("usage: quirn-cli convert FILE [--output-dir DIR] [--title T] [--author A] [--cover IMAGE]\n"
                          "       [--epub-only] [--keep-epub | --no-keep-epub] [--encoding MODE] [--no-ads]\n"
                          "       [rule options]\n"
                          "writes TITLE.epub and TITLE.mobi into DIR (default: the work directory of the settings)\n"
                          "and prints the paths of the books it made.\n")
        + ruleOptionsUsage();
}

// Applies the book options; answers a message for the first unusable one.
QString applyBookOptions(const CliArgs &args, MobiParm &parm)
{
    if (const std::optional<QString> dir = args.value(QStringLiteral("output-dir"))) {
        if (!QDir().mkpath(*dir))
            return QStringLiteral("cannot create the folder %1").arg(*dir);
        parm.BookPram.WorkDir = QDir(*dir).absolutePath();
    }
    if (args.has(QStringLiteral("keep-epub")) && args.has(QStringLiteral("no-keep-epub")))
        return QStringLiteral("--keep-epub and --no-keep-epub exclude each other");
    if (args.has(QStringLiteral("keep-epub")))
        parm.RunPram.SaveEpup = true;
    if (args.has(QStringLiteral("no-keep-epub")))
        parm.RunPram.SaveEpup = false;
    return QString();
}

} // namespace

int runConvert(const QStringList &arguments)
{
    QSet<QString> valueOptions = ruleValueOptions();
    valueOptions.unite({QStringLiteral("encoding"), QStringLiteral("output-dir"), QStringLiteral("title"),
                        QStringLiteral("author"), QStringLiteral("cover")});
    QSet<QString> switches = ruleSwitches();
    switches.unite({QStringLiteral("epub-only"), QStringLiteral("keep-epub"), QStringLiteral("no-keep-epub"),
                    QStringLiteral("no-ads")});
    const CliArgs args(arguments, valueOptions, switches);
    if (const std::optional<int> status = args.usageExit(usage(), 1, 1))
        return *status;
    const std::optional<LoadMode> mode = encodingOption(args);
    const std::optional<QFileInfo> file = mode ? readableFile(args.positional().first()) : std::nullopt;
    if (!file)
        return BadInput;

    Workspace workspace;
    LoadSystemIni(workspace);
    RuleOverrides overrides;
    QString optionError = applyRuleOptions(args, workspace.Parm, overrides);
    if (optionError.isEmpty())
        optionError = applyBookOptions(args, workspace.Parm);
    if (!optionError.isEmpty()) {
        printErr(optionError + QLatin1Char('\n'));
        return BadInput;
    }

    QImage picture;
    if (const std::optional<QString> cover = args.value(QStringLiteral("cover"))) {
        QImageReader reader(*cover);
        picture = reader.read();
        if (picture.isNull()) {
            printErr(QStringLiteral("cannot read the picture %1: %2\n").arg(*cover, reader.errorString()));
            return BadInput;
        }
    }

    const InterruptCleanup interruptCleanup;
    TerminalStatusView view;
    const LoadOutcome outcome = importText(
        workspace, {file->absoluteFilePath(), *mode, !args.has(QStringLiteral("no-ads")), overrides.prune}, view);
    if (!outcome.parsed) {
        view.Close();
        printErr(outcome.message.text + QLatin1Char('\n'));
        return AnalysisFailed;
    }

    MakeBookRequest request;
    request.title = args.value(QStringLiteral("title"));
    request.author = args.value(QStringLiteral("author")).value_or(QString());
    // A picture of the user's, or the default cover with the title.
    request.cover = picture;
    request.makeMobi = !args.has(QStringLiteral("epub-only"));
    const MakeBookResult result = runMakeBookJob(workspace, request, view);
    view.Close();
    if (result.failure != MakeBookResult::Failure::None) {
        printErr(result.message + QLatin1Char('\n'));
        return result.failure == MakeBookResult::Failure::Epub ? EpubFailed : MobiFailed;
    }
    for (const QString &path : {result.epubPath, result.mobiPath}) {
        if (!path.isEmpty())
            printOut(QDir::toNativeSeparators(path) + QLatin1Char('\n'));
    }
    return Done;
}
