#include "adfilter/AdCleaner.h"
#include "adfilter/AdRemoval.h"
#include "adfilter/OnlineAdList.h"
#include "cli/CliArgs.h"
#include "cli/Commands.h"
#include "cli/CommandInput.h"
#include "cli/Console.h"
#include "cli/TerminalStatusView.h"
#include "core/Settings.h"
#include "text/EncodingLabel.h"
#include "text/TextDecoder.h"
#include "text/TextLoader.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>

namespace {

const QString usageText =
    QStringLiteral("usage: quirn-cli clean FILE [--rules RULES.txt] [--no-online] [--output OUT] [--report]\n");

std::optional<QStringList> readRuleFile(const QString &path)
{
    if (const QString reason = unreadableReason(path); !reason.isEmpty()) {
        printErr(QStringLiteral("cannot read %1: %2\n").arg(path, reason));
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QList<qsizetype> blankLines;
    QStringList rules = adRuleLines(decodeByMark(file.readAll(), ReadAnsiCodePage()), &blankLines);
    if (!blankLines.isEmpty())
        printErr(blankRuleLinesMessage(blankLines) + QLatin1Char('\n'));
    return rules;
}

QByteArray joinedLines(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += line.toUtf8();
        bytes += '\n';
    }
    return bytes;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

int runClean(const QStringList &arguments)
{
    const CliArgs args(arguments, {QStringLiteral("rules"), QStringLiteral("output")},
                       {QStringLiteral("no-online"), QStringLiteral("report")});
    if (const std::optional<int> status = args.usageExit(usageText, 1, 1))
        return *status;
    const std::optional<QFileInfo> file = readableFile(args.positional().first());
    if (!file)
        return 1;

    Workspace workspace;
    LoadSystemIni(workspace);
    QStringList rules;
    if (const std::optional<QString> rulesPath = args.value(QStringLiteral("rules"))) {
        const std::optional<QStringList> fromFile = readRuleFile(*rulesPath);
        if (!fromFile)
            return 1;
        rules = *fromFile;
    } else {
        rules = adRuleLines(workspace.Parm.RunPram.BaseADList);
    }

    workspace.Parm.BookPram.BookPath = file->absoluteFilePath();
    const LoadMode encoding = LoadTxt(workspace, LoadMode::Auto);
    if (encoding == LoadMode::None) {
        printErr(encodingFailureText(encoding) + QLatin1Char('\n') + encodingChoiceHint(EncodingChoice::Option) + QLatin1Char('\n'));
        return 2;
    }
    if (!args.has(QStringLiteral("no-online"))) {
        LoadOnlineAdList(workspace);
        AppendOnlineAdRules(rules, *workspace.OnlineAdList, workspace.TxtLines);
    }

    TADParm changes;
    {
        // Progress is drawn on a terminal only and is gone before the count is printed.
        TerminalStatusView status;
        changes = CleanLines(workspace, rules, status, true);
    }
    const QByteArray cleaned = joinedLines(workspace.TxtLines);
    if (const std::optional<QString> output = args.value(QStringLiteral("output"))) {
        if (!writeFile(*output, cleaned)) {
            printErr(QStringLiteral("cannot write %1\n").arg(*output));
            return 1;
        }
    } else {
        printOut(QString::fromUtf8(cleaned));
    }
    if (args.has(QStringLiteral("report")))
        printErr(AdReport(changes));
    printErr(QStringLiteral("已经处理广告：%1 条\n").arg(changes.size()));
    return 0;
}
