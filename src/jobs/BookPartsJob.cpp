#include "jobs/BookPartsJob.h"

MadeParts makeBookParts(const Workspace &snapshot, const MakeBookRequest &request, const BookSplit &split,
                        StatusView &view, const std::stop_token &stop, const MadePartHandler &partMade)
{
    MobiParm whole = snapshot.Parm;
    if (request.title)
        whole.BookPram.BookName = request.title->trimmed();
    if (request.author)
        whole.BookPram.ZZName = request.author->trimmed();
    const QList<BookPart> parts = splitBook(snapshot.BookJson, snapshot.TxtLines, whole.BookPram.BookName, split);

    // A part without a picture of its own gets the default cover with the part's title, so
    // that the parts can be told apart on a reader's shelf.
    MakeBookRequest partRequest = request;
    MadeParts made;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        Workspace work = snapshot;
        work.BookJson = parts[i].book;
        partRequest.title = parts[i].title;
        MakeBookOutcome outcome = makeBookFromSnapshot(work, partRequest, view, stop);
        made.books.append(outcome.result);
        made.failure = outcome.result.failure;
        made.message = outcome.result.message;
        made.parm = std::move(outcome.parm);
        TBookPram names = whole.BookPram;
        names.BookName = parts[i].title;
        const bool goOn = !partMade || partMade(i, outcome.result, names);
        if (made.failure != MakeBookResult::Failure::None || !goOn)
            break;
    }
    // The workspace keeps the book's own names, not those of its last part.
    if (made.parm) {
        made.parm->BookPram.BookName = whole.BookPram.BookName;
        made.parm->BookPram.ZZName = whole.BookPram.ZZName;
    }
    return made;
}
