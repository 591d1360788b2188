#include "jobs/BookPartsJob.h"

#include "cover/CoverPicture.h"

MadeParts makeBookParts(const Workspace &snapshot, const MakeBookRequest &request, const BookSplit &split,
                        StatusView &view, const std::stop_token &stop)
{
    MobiParm whole = snapshot.Parm;
    if (request.title)
        whole.BookPram.BookName = request.title->trimmed();
    if (request.author)
        whole.BookPram.ZZName = request.author->trimmed();
    const QList<BookPart> parts = splitBook(snapshot.BookJson, snapshot.TxtLines, whole.BookPram.BookName, split);

    MakeBookRequest partRequest = request;
    // Every part shows the whole book's cover, not one drawn with the part's title.
    if (parts.size() > 1 && (!request.cover || request.cover->isNull()))
        partRequest.cover = DefaultCoverWithTitle(whole);
    MadeParts made;
    for (const BookPart &part : parts) {
        Workspace work = snapshot;
        work.BookJson = part.book;
        partRequest.title = part.title;
        MakeBookOutcome outcome = makeBookFromSnapshot(work, partRequest, view, stop);
        made.books.append(outcome.result);
        made.failure = outcome.result.failure;
        made.message = outcome.result.message;
        made.parm = std::move(outcome.parm);
        if (made.failure != MakeBookResult::Failure::None)
            break;
    }
    // The workspace keeps the book's own names, not those of its last part.
    if (made.parm) {
        made.parm->BookPram.BookName = snapshot.Parm.BookPram.BookName;
        made.parm->BookPram.ZZName = snapshot.Parm.BookPram.ZZName;
        if (request.title)
            made.parm->BookPram.BookName = request.title->trimmed();
        if (request.author)
            made.parm->BookPram.ZZName = request.author->trimmed();
    }
    return made;
}
