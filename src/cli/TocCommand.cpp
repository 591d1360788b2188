#include "analysis/AnalyseJuanZhang.h"
#include "cli/CliArgs.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/EncodingOption.h"
#include "cli/RuleOptions.h"
#include "cli/TerminalStatusView.h"
#include "core/Settings.h"
#include "text/EncodingLabel.h"
#include "text/TextLoader.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr int analysisFailed = 3;
constexpr qsizetype minimumLines = 10;

QString usage()
{
    return QStringLiteral("usage: quirn-cli toc FILE [--encoding MODE] [--json] [rule options]\n"
                          "prints every volume and its chapters (indented) with the 1-based line of the heading,\n"
                          "then the counts; --json prints {encoding, lines, book, message}.\n")
        + ruleOptionsUsage();
}

// Loads and analyses the file as an import does, without advertisement removal. Answers the
// failure message ("-but" included), or an empty text.
QString loadAndAnalyse(Workspace &workspace, LoadMode mode, LoadMode &result, const RuleOverrides &overrides)
{
    TerminalStatusView view;
    view.Text(QStringLiteral("正在加载文件"));
    result = LoadTxt(workspace, mode);
    QString message = encodingFailureText(result);
    if (message.isEmpty() && workspace.TxtLines.size() < minimumLines)
        message = QStringLiteral("解析失败,文本的行数低于10行-but");
    if (message.isEmpty()) {
        view.Text(QStringLiteral("正在解析卷章"));
        AnalyseJuanZhang(workspace, &view, overrides.prune);
        const Book &book = workspace.BookJson;
        if (book.isEmpty())
            message = QStringLiteral("分析卷章失败，卷为0-but");
        else if (book.size() == 1 && book.first().list.isEmpty())
            message = QStringLiteral("分析卷章失败，章为0-but");
    }
    view.Close();
    return message;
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
    const CliArgs args(arguments, valueOptions, switches);
    if (!args.error().isEmpty() || args.positional().size() != 1) {
        printErr(args.error().isEmpty() ? usage() : args.error() + QLatin1Char('\n'));
        return 1;
    }
    LoadMode mode = LoadMode::Auto;
    if (const std::optional<QString> encoding = args.value(QStringLiteral("encoding"))) {
        const std::optional<LoadMode> parsed = parseEncodingOption(*encoding);
        if (!parsed) {
            printErr(QStringLiteral("unknown encoding: %1 (auto, ansi, utf8, unicode or bigunicode)\n").arg(*encoding));
            return 1;
        }
        mode = *parsed;
    }

    Workspace workspace;
    LoadSystemIni(workspace);
    RuleOverrides overrides;
    const QString optionError = applyRuleOptions(args, workspace.Parm, overrides);
    if (!optionError.isEmpty()) {
        printErr(optionError + QLatin1Char('\n'));
        return 1;
    }

    const QFileInfo file(args.positional().first());
    if (!file.isFile() || !file.isReadable()) {
        printErr(QStringLiteral("cannot read %1\n").arg(args.positional().first()));
        return 1;
    }
    workspace.Parm.BookPram.BookPath = file.absoluteFilePath();
    workspace.Parm.BookPram.BookName = file.completeBaseName().trimmed();

    LoadMode result = LoadMode::None;
    const QString message = loadAndAnalyse(workspace, mode, result, overrides);

    if (args.has(QStringLiteral("json"))) {
        const QJsonObject object{{QLatin1String("encoding"), loadModeName(result)},
                                 {QLatin1String("lines"), qint64(workspace.TxtLines.size())},
                                 {QLatin1String("book"), bookToJson(workspace.BookJson)},
                                 {QLatin1String("message"), message}};
        printOut(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) + QLatin1Char('\n'));
    } else if (message.isEmpty()) {
        printOut(chapterList(workspace.BookJson));
    }
    if (message.isEmpty())
        return 0;
    printErr((message.endsWith(QLatin1String("-but")) ? message.chopped(4) : message) + QLatin1Char('\n'));
    return analysisFailed;
}
