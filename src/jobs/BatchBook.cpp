/*
 * Imports one queued text to guess its names and count its chapters, and imports it again later to
 * make its books. textAt sets only the path, so every other import option keeps its default.
 * Analysis fills the caller's workspace, while the converters take theirs by value.
 */
#include "jobs/BatchBook.h"

#include "core/BookModel.h"
#include "jobs/JoinedImport.h"
#include "jobs/TextImport.h"
#include "text/BookNameGuess.h"

#include <QFileInfo>

#include <numeric>

namespace {

qsizetype chapterTotal(const Book &book)
{
    return std::accumulate(book.cbegin(), book.cend(), qsizetype(0),
                           [](qsizetype sum, const Volume &volume) { return sum + volume.list.size(); });
}

// Imported as the window imports a text: advertisements removed, the settings' pruning.
TextImportRequest textAt(const QString &path)
{
    TextImportRequest request;
    request.path = path;
    return request;
}

} // namespace

BatchAnalysis analyseBatchText(Workspace &work, const QString &path, StatusView &view, const std::stop_token &stop)
{
    BatchAnalysis analysis;
    const LoadOutcome loaded = importText(work, textAt(path), view, stop);
    // An empty line list gives no encoding label.
    analysis.encoding = work.TxtLines.isEmpty() ? QString() : encodingLabel(loaded.encoding, work.TxtCodePage);
    const BookNameGuess guess = guessBookName(QFileInfo(path).completeBaseName(), work.TxtLines);
    // A blank guess falls back to the base name: "novel.part1.txt" gives "novel.part1".
    analysis.title = guess.title.trimmed().isEmpty() ? QFileInfo(path).completeBaseName() : guess.title.trimmed();
    analysis.author = guess.author;
    analysis.chapters = loaded.parsed ? chapterTotal(work.BookJson) : 0;
    analysis.ready = loaded.parsed && analysis.chapters > 0;
    // This is set only when the text loaded unrefused but analysis found no chapters; a refused or
    // empty load is simply not ready.
    analysis.noChapters = !loaded.parsed && !loaded.refused && !work.TxtLines.isEmpty();
    if (!analysis.ready)
        analysis.message = loaded.message.text;
    return analysis;
}

namespace {

MadeParts makeLoadedBook(Workspace &work, const LoadOutcome &loaded, const QString &title, const QString &author,
                         const BookSplit &split, StatusView &view, const std::stop_token &stop)
{
    if (!loaded.parsed || stop.stop_requested()) {
        MadeParts failed;
        // A stop takes precedence over a failed parse; the message is the load's own.
        failed.failure = stop.stop_requested() ? MakeBookResult::Failure::Cancelled : MakeBookResult::Failure::Broken;
        failed.message = loaded.message.text;
        return failed;
    }
    MakeBookRequest request;
    request.title = title;
    request.author = author;
    // An empty image selects the default cover.
    request.cover = QImage();
    return makeBookParts(work, request, split, view, stop);
}

} // namespace

MadeParts convertBatchText(Workspace work, const QString &path, const QString &title, const QString &author,
                           const BookSplit &split, StatusView &view, const std::stop_token &stop)
{
    const LoadOutcome loaded = importText(work, textAt(path), view, stop);
    return makeLoadedBook(work, loaded, title, author, split, view, stop);
}

MadeParts convertJoinedTexts(Workspace work, const QStringList &paths, const QString &title, const QString &author,
                             const BookSplit &split, StatusView &view, const std::stop_token &stop)
{
    // The first path is loaded as the main text, and the rest are joined after it in order; an
    // empty list gives an empty first path.
    const LoadOutcome loaded = importJoined(work, textAt(paths.value(0)), paths.mid(1), view, stop);
    return makeLoadedBook(work, loaded, title, author, split, view, stop);
}
