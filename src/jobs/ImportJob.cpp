#include "jobs/ImportJob.h"

#include "adfilter/AdRemoval.h"
#include "analysis/AnalyseJuanZhang.h"
#include "analysis/HardWrappedText.h"
#include "core/ExceptionText.h"
#include "core/WorkspaceText.h"
#include "ebook/EpubBook.h"
#include "ebook/EpubWorkspace.h"
#include "text/DecodingCheck.h"
#include "text/EncodingLabel.h"
#include "text/TrimTxt.h"

#include <QFileInfo>

namespace {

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

// Loads the text file into the lines; answers why it cannot be used, else an empty message.
UserMessage loadText(Workspace &work, const LoadRequest &request, PipelineHost &host, LoadOutcome &outcome,
                     const std::stop_token &stop)
{
    TBookPram &book = work.Parm.BookPram;
    book.BookName = trimBlanks(QFileInfo(book.BookPath).completeBaseName()).toString();
    outcome.encoding = LoadTxt(work, request.mode, request.ansiCodePage, stop);
    throwIfStopped(stop);
    host.ShowEncTxt(outcome.encoding, work.TxtCodePage);
    throwIfStopped(stop);
    if (const QString failure = encodingFailureText(outcome.encoding); !failure.isEmpty())
        return {encodingChoiceCanHelp(outcome.encoding)
                    ? failure + QStringLiteral("\r\n") + encodingChoiceHint(request.encodingChoice)
                    : failure,
                MessageButtons::None};
    // The warning names lines as the file has them, before any are rejoined.
    outcome.decodingWarning = decodingWarning(work.TxtLines, work.TxtOtherEncodingLines);
    outcome.rejoinedLines = rejoinHardWrappedLines(work);
    throwIfStopped(stop);
    if (work.TxtLines.size() < request.minimumLines)
        return UserMessage::withOk(QStringLiteral("解析失败,文本的行数低于10行"));
    return {};
}

// Reads an e-book into the lines and the book model it already divides them by.
UserMessage loadEbook(Workspace &work, PipelineHost &host, LoadOutcome &outcome, const std::stop_token &stop)
{
    TBookPram &book = work.Parm.BookPram;
    book.BookName = trimBlanks(QFileInfo(book.BookPath).completeBaseName()).toString();
    const EpubLoad loaded = LoadEpub(work, stop);
    throwIfStopped(stop);
    outcome.encoding = LoadMode::UTF8;
    host.ShowEncTxt(outcome.encoding, work.TxtCodePage);
    if (!loaded.error.isEmpty())
        return UserMessage::withOk(loaded.error);
    outcome.pictureNote = loaded.note;
    return {};
}

qsizetype chapterCount(const Book &book)
{
    qsizetype chapters = 0;
    for (const Volume &volume : book)
        chapters += volume.list.size();
    return chapters;
}

// A converter that was given an undivided text makes a book of one chapter; the headings in
// its text divide it as they would the text's, unless they find no more chapters than it has.
void analyseUndividedEbook(Workspace &work, StatusView &view, const LoadRequest &request, const std::stop_token &stop)
{
    view.Text(QStringLiteral("正在解析卷章"));
    Workspace analysed = work;
    AnalyseJuanZhang(analysed, view, request.prune, stop);
    throwIfStopped(stop);
    if (chapterCount(analysed.BookJson) > chapterCount(work.BookJson))
        work.BookJson = std::move(analysed.BookJson);
}

// The steps of one run on the copy, up to the final message.
UserMessage loadAndAnalyse(Workspace &work, const LoadRequest &request, PipelineHost &host, StatusView &view,
                           LoadOutcome &outcome, const std::stop_token &stop)
{
    throwIfStopped(stop);
    const bool fromEbook = request.Load && isEpubPath(work.Parm.BookPram.BookPath);
    if (request.Load) {
        view.Text(QStringLiteral("正在加载文件"));
        outcome.refused = true;
        const UserMessage refusal =
            fromEbook ? loadEbook(work, host, outcome, stop) : loadText(work, request, host, outcome, stop);
        if (!refusal.isEmpty())
            return refusal;
        outcome.refused = false;
        outcome.message = withWarning(outcome.decodingWarning + outcome.pictureNote,
                                      RemoveAds(work, view, &outcome.adChanges, stop));
        outcome.adLines = outcome.adChanges.size();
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

    // An e-book comes divided already; its own contents beat any guess from the text.
    if (!fromEbook) {
        view.Text(QStringLiteral("正在解析卷章"));
        if (const std::optional<LearnedHeading> learned = AnalyseJuanZhang(work, view, request.prune, stop))
            outcome.learnedHeading = learned->text();
        throwIfStopped(stop);
    } else if (chapterCount(work.BookJson) < 2) {
        analyseUndividedEbook(work, view, request, stop);
    }
    const Book &book = work.BookJson;
    outcome.noChapters = book.isEmpty() || (book.size() == 1 && book.first().list.isEmpty());
    if (book.isEmpty())
        return UserMessage::withOk(QStringLiteral("分析卷章失败，卷为0"));
    if (outcome.noChapters)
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

QString noChaptersAdvice()
{
    return QStringLiteral(
        "没有找到章节标题：按现在的规则，文中没有一行像“第一章”那样的标题。\r\n"
        "可以点选规则面板下方的建议，或在规则面板中改用文中标题的字（如“回”“节”“集”）后点“重新分析”。");
}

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
        const QString text = outcome.noChapters && !broken
            ? withWarning(outcome.decodingWarning, UserMessage::withOk(noChaptersAdvice())).text
            : outcome.message.text;
        view.showMessage(
            {text, outcome.message.buttons == MessageButtons::None ? MessageButtons::Ok : outcome.message.buttons});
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
