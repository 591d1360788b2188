/*
 * RunLoadPipeline copies the panel into the parameters, opens the status overlay and runs
 * loadAndAnalyse. That step returns early with a failure text or ends with the
 * advertisement-removal message. A non-empty result is shown and waits for OK, while an empty one
 * closes the overlay. outcome is filled as the run goes, so a run that stops early leaves parsed
 * false and keeps the encoding reached so far.
 */
#include "core/LoadPipeline.h"

#include "adfilter/AdRemoval.h"
#include "analysis/AnalyseJuanZhang.h"
#include "text/EncodingLabel.h"
#include "text/TextLoader.h"
#include "text/TrimTxt.h"

#include <QFileInfo>
#include <exception>

namespace {

constexpr qsizetype minimumLines = 10;

// The steps of one run up to the final message.
QString loadAndAnalyse(Workspace &workspace, const LoadRequest &request, PipelineHost &host, StatusView &view,
                       LoadOutcome &outcome)
{
    host.TreeViewClear();
    if (request.Load) {
        view.Text(QStringLiteral("正在加载文件"));
        TBookPram &book = workspace.Parm.BookPram;
        book.BookName = TrimBlanks(QFileInfo(book.BookPath).completeBaseName()).toString();
        host.SetBookName(book.BookPath, book.BookName);

        outcome.encoding = LoadTxt(workspace, request.mode, request.ansiCodePage);
        host.ShowEncTxt(outcome.encoding);
        if (const QString failure = encodingFailureText(outcome.encoding); !failure.isEmpty())
            return failure;
        // Nine decoded lines stop the run here; ten go on to the advertisement removal.
        if (workspace.TxtLines.size() < minimumLines)
            return QStringLiteral("解析失败,文本的行数低于10行-but");
        // RemoveAds writes its message straight into outcome, so that text survives if a later
        // step throws.
        outcome.message = RemoveAds(workspace, view, &outcome.adLines);
    }

    view.Text(QStringLiteral("正在解析卷章"));
    AnalyseJuanZhang(workspace, &view, request.prune);
    const Book &book = workspace.BookJson;
    if (book.isEmpty())
        return QStringLiteral("分析卷章失败，卷为0-but");
    if (book.size() == 1 && book.first().list.isEmpty())
        return QStringLiteral("分析卷章失败，章为0-but");

    view.Text(QStringLiteral("正在格式列表"));
    host.FormatTreeView(book);
    outcome.parsed = true;
    return outcome.message;
}

} // namespace

bool canLoad(const Workspace &workspace)
{
    const QString &path = workspace.Parm.BookPram.BookPath;
    return !path.isEmpty() && QFileInfo(path).isFile();
}

LoadOutcome RunLoadPipeline(Workspace &workspace, const LoadRequest &request, PipelineHost &host)
{
    host.GetBoxParm(workspace.Parm);
    LoadOutcome outcome;
    outcome.encoding = request.mode;
    StatusView &view = host.createStatusView();
    try {
        // Only std::exception is caught here; any other exception leaves the function before the
        // overlay or the drop hint are updated.
        outcome.message = loadAndAnalyse(workspace, request, host, view, outcome);
    } catch (const std::exception &) {
        // An unexpected failure ends the run with the message collected so far.
    }

    if (outcome.message.isEmpty()) {
        view.Close();
    } else {
        // An unrecognised encoding carries no button suffix, yet the user must be able to
        // dismiss it: every final message waits for OK.
        const bool hasButton = outcome.message.endsWith(QLatin1String("-but"))
            || outcome.message.endsWith(QLatin1String("-but2"));
        view.Text(hasButton ? outcome.message : outcome.message + QLatin1String("-but"));
    }
    // This follows whether BookJson holds any volume, not the parsed flag.
    host.setHasBook(!workspace.BookJson.isEmpty());
    return outcome;
}
