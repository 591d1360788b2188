#include "cli/CliArgs.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/CommandInput.h"
#include "core/Settings.h"
#include "text/EncodingLabel.h"
#include "text/FormatSize.h"
#include "text/TextLoader.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

int runInfo(const QStringList &arguments)
{
    const CliArgs args(arguments, {QStringLiteral("encoding")}, {QStringLiteral("json")});
    if (const std::optional<int> status =
            args.usageExit(QStringLiteral("usage: quirn-cli info FILE [--encoding MODE] [--json]\n"), 1, 1))
        return *status;
    const std::optional<LoadMode> mode = encodingOption(args);
    if (!mode)
        return 1;

    const std::optional<QFileInfo> file = readableFile(args.positional().first());
    if (!file)
        return 1;

    Workspace workspace;
    workspace.Parm.BookPram.BookPath = file->absoluteFilePath();
    const LoadMode result = LoadTxt(workspace, *mode);
    const qsizetype lines = workspace.TxtLines.size();

    if (args.has(QStringLiteral("json"))) {
        const QJsonObject object{{QLatin1String("encoding"), loadModeName(result)},
                                 {QLatin1String("lines"), qint64(lines)}};
        printOut(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) + QLatin1Char('\n'));
    } else {
        printOut(QStringLiteral("encoding: %1\nlines: %2\nsize: %3\n")
                     .arg(encodingLabel(result))
                     .arg(lines)
                     .arg(FormatSize(file->size())));
    }
    if (result == LoadMode::None) {
        printErr(encodingFailureText(result) + QLatin1Char('\n') + encodingChoiceHint(EncodingChoice::Option) + QLatin1Char('\n'));
        return 2;
    }
    return 0;
}
