#include "jobs/ImportJob.h"

#include "adfilter/AdRemoval.h"
#include "analysis/AnalyseJuanZhang.h"
#include "core/ExceptionText.h"
#include "core/WorkspaceText.h"
#include "text/DecodingCheck.h"
#include "text/EncodingLabel.h"
#include "text/TrimTxt.h"

#include <QFileInfo>

namespace {

constexpr qsizetype minimumLines = 10;

// Ends a run early when a stop was requested; thrown only inside this file.
struct Stopped { };

void throwIfStopped(const std::stop_token &stop)
{
    if (stop.stop_requested())
        throw Stopped{};
}

// The message with the warning in front of it; a warning alone waits for OK.
UserMessage withWarning(const QString &warning, const UserMessage &message)
{
    if (warning.isEmpty())
        return message;
    if (message.text.isEmpty())
        return UserMessage::withOk(warning);
    return {warning + QStringLiteral("\r\n") + message.text, message.buttons};
}

// The steps of one run on the copy, up to the final message.
UserMessage loadAndAnalyse(Workspace &work, const LoadRequest &request, PipelineHost &host, StatusView &view,
                           LoadOutcome &outcome, const std::stop_token &stop)
{
    throwIfStopped(stop);
    if (request.Load) {
        view.Text(QStringLiteral("正在加载文件"));
        TBookPram &book = work.Parm.BookPram;
        book.BookName = trimBlanks(QFileInfo(book.BookPath).completeBaseName()).toString();

        outcome.encoding = LoadTxt(work, request.mode, request.ansiCodePage, stop);
        throwIfStopped(stop);
        host.ShowEncTxt(outcome.encoding, work.TxtCodePage);
        throwIfStopped(stop);
        outcome.refused = true;
        if (const QString failure = encodingFailureText(outcome.encoding); !failure.isEmpty())
            return {encodingChoiceCanHelp(outcome.encoding)
                        ? failure + QStringLiteral("\r\n") + encodingChoiceHint(request.encodingChoice)
                        : failure,
                    MessageButtons::None};
        if (work.TxtLines.size() < minimumLines)
            return UserMessage::withOk(QStringLiteral("解析失败,文本的行数低于10行"));
        outcome.refused = false;
        outcome.decodingWarning = decodingWarning(work.TxtLines, work.TxtOtherEncodingLines);
        outcome.message = withWarning(outcome.decodingWarning, RemoveAds(work, view, &outcome.adLines, stop));
        throwIfStopped(stop);
        if (!request.replacements.isEmpty()) {
            view.Text(QStringLiteral("正在替换文本"));
            QList<ReplaceRuleFailure> failures;
            outcome.replacementCounts = applyReplaceRules(request.replacements, work.TxtLines, stop, &failures);
            throwIfStopped(stop);
            for (const ReplaceRuleFailure &failure : failures)
                outcome.replacementFailures.append(replaceRuleFailureText(request.replacements, failure));
            if (!failures.isEmpty())
                outcome.message = withWarning(outcome.replacementFailures.join(QStringLiteral("\r\n")), outcome.message);
        }
    }

    view.Text(QStringLiteral("正在解析卷章"));
    AnalyseJuanZhang(work, view, request.prune, stop);
    throwIfStopped(stop);
    const Book &book = work.BookJson;
    if (book.isEmpty())
        return UserMessage::withOk(QStringLiteral("分析卷章失败，卷为0"));
    if (book.size() == 1 && book.first().list.isEmpty())
        return UserMessage::withOk(QStringLiteral("分析卷章失败，章为0"));

    view.Text(QStringLiteral("正在格式列表"));
    host.FormatTreeView(book);
    throwIfStopped(stop);
    outcome.parsed = true;
    return outcome.message;
}

// The message collected so far followed by what broke the run.
UserMessage brokenRunMessage(const UserMessage &collected, const QString &what)
{
    QString text = collected.text;
    if (!text.isEmpty())
        text += QStringLiteral("\r\n");
    return UserMessage::withOk(text + QStringLiteral("处理中断：") + what);
}

} // namespace

bool canLoad(const Workspace &workspace)
{
    const QString &path = workspace.Parm.BookPram.BookPath;
    return !path.isEmpty() && QFileInfo(path).isFile();
}

LoadOutcome loadSnapshot(Workspace snapshot, const LoadRequest &request, PipelineHost &host,
                         const std::stop_token &stop)
{
    LoadOutcome outcome;
    outcome.encoding = request.mode;
    outcome.book = snapshot.BookJson;
    const bool hadBook = !snapshot.BookJson.isEmpty();
    host.GetBoxParm(snapshot.Parm);
    if (stop.stop_requested()) {
        outcome.status = JobStatus::Cancelled;
        return outcome;
    }
    StatusView &view = host.createStatusView();
    bool broken = false;
    try {
        outcome.message = loadAndAnalyse(snapshot, request, host, view, outcome, stop);
    } catch (const Stopped &) {
        view.Close();
        outcome.status = JobStatus::Cancelled;
        outcome.parsed = false;
        return outcome;
    } catch (...) {
        broken = true;
        outcome.message = brokenRunMessage(outcome.message, currentExceptionText());
    }

    if (broken) {
        outcome.parsed = false;
    } else {
        outcome.book = snapshot.BookJson;
        outcome.workspace = std::move(snapshot);
    }
    outcome.status = outcome.parsed ? JobStatus::Done : JobStatus::Failed;
    if (outcome.message.isEmpty()) {
        view.Close();
    } else {
        // An unrecognised encoding names no button, yet the user must be able to dismiss it:
        // every final message waits for OK.
        view.showMessage(
            {outcome.message.text,
             outcome.message.buttons == MessageButtons::None ? MessageButtons::Ok : outcome.message.buttons});
    }
    host.setHasBook(outcome.workspace ? !outcome.book.isEmpty() : hadBook);
    return outcome;
}

LoadOutcome runLoadPipeline(Workspace &workspace, const LoadRequest &request, PipelineHost &host,
                            const std::stop_token &stop)
{
    LoadOutcome outcome = loadSnapshot(workspace, request, host, stop);
    if (outcome.workspace)
        workspace = *std::move(outcome.workspace);
    return outcome;
}
