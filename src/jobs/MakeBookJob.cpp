#include "jobs/MakeBookJob.h"

#include "core/ChineseBook.h"
#include "core/ExceptionText.h"
#include "cover/CoverFile.h"
#include "cover/CoverPicture.h"

#include <QMutex>

namespace {

// Fonts are shared by the whole process, and books are made on several threads at once: the
// titles of default covers are drawn one at a time.
QImage titledDefaultCover(const MobiParm &parm)
{
    static QMutex drawing;
    const QMutexLocker lock(&drawing);
    return DefaultCoverWithTitle(parm);
}

MakeBookOptions coverOptions(const MakeBookRequest &request, const MobiParm &parm)
{
    MakeBookOptions options;
    options.makeMobi = request.makeMobi;
    if (request.cover) {
        const QImage cover = request.cover->isNull() ? titledDefaultCover(parm)
                                                     : FitToCoverSize(*request.cover, parm.RunPram);
        options.saveDefaultCover = [cover, mode = parm.RunPram.SaveImageMode](const QString &path) {
            return SaveCoverFile(cover, path, mode);
        };
    } else {
        options.saveDefaultCover = [parm](const QString &path) {
            return SaveCoverFile(titledDefaultCover(parm), path, parm.RunPram.SaveImageMode);
        };
    }
    return options;
}

} // namespace

MakeBookOutcome makeBookFromSnapshot(const Workspace &snapshot, const MakeBookRequest &request, StatusView &view,
                                     const std::stop_token &stop)
{
    Workspace work = snapshot;
    TBookPram &book = work.Parm.BookPram;
    if (request.title)
        book.BookName = request.title->trimmed();
    if (request.author)
        book.ZZName = request.author->trimmed();

    // The book is written in the script asked for; the workspace keeps the names as given.
    const TBookPram given = book;
    MakeBookOutcome outcome;
    try {
        convertBookScript(work, stop);
        outcome.result = MakeBook(work, view, coverOptions(request, work.Parm), stop);
    } catch (...) {
        // The steps the overlay showed stay in front of what broke the job.
        outcome.result.failure = MakeBookResult::Failure::Broken;
        outcome.result.message = QStringLiteral("处理中断：") + currentExceptionText();
        view.showMessage(UserMessage::withOk(outcome.result.message));
    }
    book.BookName = given.BookName;
    book.ZZName = given.ZZName;
    if (outcome.result.failure != MakeBookResult::Failure::Cancelled)
        outcome.parm = work.Parm;
    return outcome;
}

MakeBookResult runMakeBookJob(Workspace &workspace, const MakeBookRequest &request, StatusView &view,
                              const std::stop_token &stop)
{
    MakeBookOutcome outcome = makeBookFromSnapshot(workspace, request, view, stop);
    if (outcome.parm)
        workspace.Parm = *std::move(outcome.parm);
    return outcome.result;
}
