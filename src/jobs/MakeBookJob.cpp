#include "jobs/MakeBookJob.h"

#include "cover/CoverFile.h"
#include "cover/CoverPicture.h"

MakeBookResult runMakeBookJob(Workspace &workspace, const MakeBookRequest &request, StatusView &view,
                              const std::stop_token &stop)
{
    Workspace work = workspace;
    TBookPram &book = work.Parm.BookPram;
    if (request.title)
        book.BookName = request.title->trimmed();
    if (request.author)
        book.ZZName = request.author->trimmed();

    MakeBookOptions options;
    options.makeMobi = request.makeMobi;
    if (request.cover) {
        const QImage cover = request.cover->isNull() ? DefaultCoverWithTitle(work.Parm)
                                                     : FitToCoverSize(*request.cover, work.Parm.RunPram);
        options.saveDefaultCover = [cover, mode = work.Parm.RunPram.SaveImageMode](const QString &path) {
            return SaveCoverFile(cover, path, mode);
        };
    } else {
        options.saveDefaultCover = [parm = work.Parm](const QString &path) {
            return SaveCoverFile(DefaultCoverWithTitle(parm), path, parm.RunPram.SaveImageMode);
        };
    }
    MakeBookResult result = MakeBook(work, view, options, stop);
    if (result.failure != MakeBookResult::Failure::Cancelled)
        workspace.Parm = work.Parm;
    return result;
}
