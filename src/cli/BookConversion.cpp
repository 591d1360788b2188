#include "cli/BookConversion.h"

#include "cli/BookCounts.h"
#include "cli/CliText.h"
#include "cli/CommandInput.h"
#include "cli/Console.h"
#include "cli/ExitCodes.h"
#include "cli/RawArguments.h"
#include "cli/ReplaceOption.h"
#include "core/ChineseBook.h"
#include "core/ExceptionText.h"
#include "cover/CoverPicture.h"
#include "jobs/MakeBookJob.h"
#include "output/BookFileName.h"
#include "output/BookParts.h"
#include "output/StagingFolder.h"
#include "text/BookNameGuess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <variant>

namespace {

// Fonts are shared by the whole process: the titles of default covers are drawn one at a time.
QMutex coverDrawing;

QImage coverFor(const BookRequest &request, const MobiParm &parm)
{
    if (!request.coverPicture.isNull())
        return request.coverPicture;
    QMutexLocker lock(&coverDrawing);
    return DefaultCoverWithTitle(parm);
}

// A blank title, given or guessed, falls back to the guess and then to the text's file name:
// a book needs a title, and its files a name.
void nameTheBook(const BookRequest &request, const TextLines &lines, TBookPram &book)
{
    const QString baseName = QFileInfo(request.text.path).completeBaseName();
    const BookNameGuess guess = request.guessNames ? guessBookName(baseName, lines)
                                                   : BookNameGuess{book.BookName, QString()};
    const QString given = request.title ? request.title->trimmed() : QString();
    book.BookName = !given.isEmpty()       ? given
        : !guess.title.trimmed().isEmpty() ? guess.title.trimmed()
                                           : baseName.trimmed();
    book.ZZName = request.author ? request.author->trimmed() : guess.author;
}

// Moves the books from the private folder of the job to their names in folder, each in one
// step that replaces an earlier book of that name (when two runs make one title at once, the
// later one wins); answers the paths moved, or the reason one could not be moved.
std::variant<QStringList, QString> moveBooks(const QStringList &made, const QString &folder, const QString &stem)
{
    QStringList moved;
    for (const QString &path : made) {
        const QString target = QDir(folder).filePath(stem + QLatin1Char('.') + QFileInfo(path).suffix());
        if (std::rename(QFile::encodeName(path).constData(), QFile::encodeName(target).constData()) != 0)
            return QStringLiteral("%1：%2").arg(target, QString::fromLocal8Bit(std::strerror(errno)));
        moved.append(target);
    }
    return moved;
}

struct Destination {
    QString folder;
    OutputNames &names;
    qsizetype nameTurn;
};

struct PartOutcome {
    int exitCode = ExitDone;
    QString message;
    QString converter; // the MOBI converter used
};

// Makes the books of one workspace in its staging folder and moves them to their final names,
// appending their paths to files.
PartOutcome makeAndMoveBooks(Workspace &workspace, const MakeBookRequest &make, StatusView &view,
                             const Destination &destination, QStringList &files)
{
    const MakeBookResult made = runMakeBookJob(workspace, make, view);
    QStringList madeFiles;
    for (const QString &path : {made.epubPath, made.mobiPath, made.azw3Path}) {
        if (!path.isEmpty())
            madeFiles.append(path);
    }
    // The files are named as the book is written, in the script its reader asked for.
    TBookPram shown = workspace.Parm.BookPram;
    convertBookNames(shown);
    const QString stem = destination.names.reserve(destination.folder, bookFileStem(shown), destination.nameTurn);
    const auto moved = moveBooks(madeFiles, destination.folder, stem);
    if (const QString *reason = std::get_if<QString>(&moved))
        return {ExitBadInput, Cli::tr("cannot write into the folder %1").arg(*reason), made.mobiConverter};
    files += std::get<QStringList>(moved);
    if (made.failure != MakeBookResult::Failure::None) {
        return {made.failure == MakeBookResult::Failure::Epub ? ExitEpubFailed : ExitMobiFailed, made.message,
                made.mobiConverter};
    }
    return {ExitDone, QString(), made.mobiConverter};
}

BookOutcome convertBookUnguarded(const BookRequest &request, StatusView &view, OutputNames &names);

} // namespace

qsizetype wordCount(const TextLines &lines)
{
    qsizetype words = 0;
    for (QStringView line : lines) {
        for (const QChar c : line)
            words += c.isSpace() ? 0 : 1;
    }
    return words;
}

BookOutcome convertBook(const BookRequest &request, StatusView &view, OutputNames &names)
{
    try {
        return convertBookUnguarded(request, view, names);
    } catch (...) {
        // Memory running out, or any other fault inside one book, fails that book alone.
        BookOutcome failed;
        failed.exitCode = ExitBadInput;
        failed.message = currentExceptionText();
        return failed;
    }
}

namespace {

BookOutcome convertBookUnguarded(const BookRequest &request, StatusView &view, OutputNames &names)
{
    QElapsedTimer timer;
    timer.start();
    BookOutcome result;
    const auto finish = [&](int exitCode, const QString &message) {
        result.exitCode = exitCode;
        result.message = message;
        result.milliseconds = timer.elapsed();
        return result;
    };

    // A text that cannot be opened says why, instead of failing later as one of no encoding.
    if (const QString reason = unreadableReason(request.text.path); !reason.isEmpty())
        return finish(ExitBadInput, Cli::tr("cannot read %1: %2").arg(QFileInfo(request.text.path).fileName(), reason));

    Workspace workspace;
    workspace.Parm = request.parm;
    const LoadOutcome loaded = importText(workspace, request.text, view);
    if (!loaded.decodingWarning.isEmpty())
        printErr(QFileInfo(request.text.path).fileName() + QStringLiteral(": ") + loaded.decodingWarning
                 + QLatin1Char('\n'));
    for (const QString &failure : loaded.replacementFailures)
        printErr(QFileInfo(request.text.path).fileName() + QStringLiteral(": ") + failure + QLatin1Char('\n'));
    if (!loaded.parsed) {
        const KillZhangLimits prune = request.text.prune.value_or(request.ruleStart.prune);
        return finish(ExitAnalysisFailed, failureMessage(loaded, workspace, prune));
    }
    result.replacements = replacementReport(request.text.replacements, loaded.replacementCounts);
    TBookPram &book = workspace.Parm.BookPram;
    nameTheBook(request, workspace.TxtLines, book);
    // The cover and the report show the names as the book is written.
    MobiParm shown = workspace.Parm;
    convertBookNames(shown.BookPram);
    result.title = shown.BookPram.BookName;
    result.author = shown.BookPram.ZZName;
    result.volumes = workspace.BookJson.size();
    result.chapters = chapterCount(workspace.BookJson);
    result.words = wordCount(workspace.TxtLines);

    const QString folder = request.outputDir.isEmpty() ? textFolder(request.text.path) : request.outputDir;
    // A private folder beside the books: books made at once never share a source tree, and a
    // failed run leaves no half-written book under the final name.
    const StagingFolder staging(folder);
    if (!staging.isValid())
        return finish(ExitBadInput, Cli::tr("cannot write into the folder %1").arg(staging.failure()));
    book.WorkDir = staging.path();

    MakeBookRequest make;
    make.cover = coverFor(request, shown); // every part has the whole book's cover
    make.makeMobi = request.makeMobi;
    const QList<BookPart> parts = splitBook(workspace.BookJson, workspace.TxtLines, book.BookName, request.split);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        Workspace part = workspace;
        part.BookJson = parts[i].book;
        part.Parm.BookPram.BookName = parts[i].title;
        const PartOutcome made = makeAndMoveBooks(part, make, view, {folder, names, i == 0 ? request.nameTurn : -1},
                                                  result.files);
        if (i == 0 && !made.converter.isEmpty())
            printErr(QStringLiteral("MOBI converter: %1\n").arg(made.converter));
        if (made.exitCode != ExitDone)
            return finish(made.exitCode, made.message);
    }
    return finish(ExitDone, QString());
}

} // namespace
