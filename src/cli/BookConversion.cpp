#include "cli/BookConversion.h"

#include "cli/BookCounts.h"
#include "cli/CliText.h"
#include "cli/CommandInput.h"
#include "cli/Console.h"
#include "cli/ExitCodes.h"
#include "cli/RawArguments.h"
#include "cli/ReflowOption.h"
#include "cli/ReplaceOption.h"
#include "core/ChineseBook.h"
#include "core/ExceptionText.h"
#include "cover/CoverPicture.h"
#include "jobs/BookNames.h"
#include "jobs/BookPartsJob.h"
#include "jobs/JoinedImport.h"
#include "output/BookFileName.h"
#include "output/BookParts.h"
#include "output/StagingFolder.h"
#include "text/BookNameGuess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <variant>

namespace {

// The cover given, else the one an e-book carries; without either each part draws its own.
QImage coverFor(const BookRequest &request, const MobiParm &parm, const BookSource &source)
{
    if (!request.coverPicture.isNull())
        return request.coverPicture;
    if (const QImage stored = QImage::fromData(source.cover); !stored.isNull())
        return FitToCoverSize(stored, parm.RunPram);
    return {};
}

// A blank title, given or guessed, falls back to the guess and then to the text's file name:
// a book needs a title, and its files a name.
void nameTheBook(const BookRequest &request, const Workspace &workspace, TBookPram &book)
{
    const QString baseName = QFileInfo(request.text.path).completeBaseName();
    const BookNameGuess guess = request.guessNames || !workspace.source.title.isEmpty()
        ? importedBookNames(workspace)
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

// Moves the books of a part made in the staging folder to their final names in folder, adding
// their paths to files; answers why they could not be moved.
std::optional<QString> moveMadeBooks(const MakeBookResult &made, TBookPram names, const QString &folder,
                                     OutputNames &outputNames, qsizetype nameTurn, QStringList &files)
{
    QStringList madeFiles;
    for (const QString &path : {made.epubPath, made.mobiPath, made.azw3Path}) {
        if (!path.isEmpty())
            madeFiles.append(path);
    }
    // The files are named as the book is written, in the script its reader asked for.
    convertBookNames(names);
    const QString stem = outputNames.reserve(folder, bookFileStem(names), nameTurn);
    const auto moved = moveBooks(madeFiles, folder, stem);
    if (const QString *reason = std::get_if<QString>(&moved))
        return Cli::tr("cannot write into the folder %1").arg(*reason);
    files += std::get<QStringList>(moved);
    return std::nullopt;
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
    const LoadOutcome loaded = request.joined.isEmpty()
        ? importText(workspace, request.text, view)
        : importJoined(workspace, request.text, request.joined, view);
    if (!loaded.decodingWarning.isEmpty())
        printErr(QFileInfo(request.text.path).fileName() + QStringLiteral(": ") + loaded.decodingWarning
                 + QLatin1Char('\n'));
    if (const QString note = learnedHeadingNote(loaded); !note.isEmpty())
        printErr(QFileInfo(request.text.path).fileName() + QStringLiteral(": ") + note);
    if (loaded.rejoinedLines > 0)
        printErr(QFileInfo(request.text.path).fileName() + QStringLiteral(": ")
                 + rejoinedLinesNote(loaded.rejoinedLines));
    if (!loaded.pictureNote.isEmpty())
        printErr(QFileInfo(request.text.path).fileName() + QStringLiteral(": ") + loaded.pictureNote
                 + QLatin1Char('\n'));
    for (const QString &failure : loaded.replacementFailures)
        printErr(QFileInfo(request.text.path).fileName() + QStringLiteral(": ") + failure + QLatin1Char('\n'));
    if (!loaded.parsed) {
        const KillZhangLimits prune = request.text.prune.value_or(request.ruleStart.prune);
        return finish(ExitAnalysisFailed, failureMessage(loaded, workspace, prune));
    }
    result.replacements = replacementReport(request.text.replacements, loaded.replacementCounts);
    TBookPram &book = workspace.Parm.BookPram;
    nameTheBook(request, workspace, book);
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
    make.cover = coverFor(request, shown, workspace.source);
    make.makeMobi = request.makeMobi;
    std::optional<QString> moveFailure;
    const MadeParts made = makeBookParts(
        workspace, make, request.split, view, {},
        [&](qsizetype index, const MakeBookResult &part, const TBookPram &partNames) {
            if (index == 0 && !part.mobiConverter.isEmpty())
                printErr(QStringLiteral("MOBI converter: %1\n").arg(part.mobiConverter));
            moveFailure = moveMadeBooks(part, partNames, folder, names, index == 0 ? request.nameTurn : -1,
                                        result.files);
            return !moveFailure;
        });
    if (moveFailure)
        return finish(ExitBadInput, *moveFailure);
    if (made.failure != MakeBookResult::Failure::None)
        return finish(made.failure == MakeBookResult::Failure::Epub ? ExitEpubFailed : ExitMobiFailed, made.message);
    return finish(ExitDone, QString());
}

} // namespace
