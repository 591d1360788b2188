/*
 * Runs the convert subcommand: checks the arguments against convertSpec, gathers the text files,
 * loads the settings and layers the command-line options over them into one BookRequest, then
 * converts. The options are applied in a fixed order, rule options, then book options, then look
 * options, and the first message stops the run with ExitBadInput. One text, or any number with
 * --join, makes one book on the calling thread; several texts go to a thread pool whose tasks
 * share one OutputNames and a reporting mutex, so each book's lines print together.
 */
#include "cli/BookConversion.h"
#include "cli/BookLookOptions.h"
#include "cli/ChineseOption.h"
#include "cli/CliArgs.h"
#include "cli/CliText.h"
#include "cli/CommandInput.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/ConvertReport.h"
#include "cli/ExitCodes.h"
#include "cli/FormatOptions.h"
#include "cli/InputFiles.h"
#include "cli/InterruptCleanup.h"
#include "cli/ReflowOption.h"
#include "cli/ReplaceOption.h"
#include "cli/RuleOptions.h"
#include "cli/TerminalStatusView.h"
#include "core/Settings.h"
#include "cover/CoverDecode.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMutex>
#include <QThread>
#include <QThreadPool>

#include <algorithm>

namespace {

// --split-every N, --split-volumes and --no-split over the settings' split.
QString applySplitOptions(const CliArgs &args, BookSplit &split)
{
    // Counting the three options as ints rejects any two together before split is touched; when
    // none is given, split keeps the value read from the settings.
    const bool every = args.has(QStringLiteral("split-every"));
    if (int(every) + int(args.has(QStringLiteral("split-volumes"))) + int(args.has(QStringLiteral("no-split"))) > 1)
        return Cli::tr("--split-every, --split-volumes and --no-split exclude each other");
    if (every) {
        bool ok = false;
        // toInt leaves ok false for a non-number, so "abc", "0" and "-3" all answer the same
        // message.
        const int chapters = args.value(QStringLiteral("split-every"))->toInt(&ok);
        if (!ok || chapters < 1)
            return Cli::tr("--split-every needs a number of chapters above 0");
        // Every N chapters: --split-every 50 gives {EveryChapters, 50}.
        split = {SplitMode::EveryChapters, chapters};
    }
    if (args.has(QStringLiteral("split-volumes")))
        split = {SplitMode::PerVolume, 0};
    // A default BookSplit, which overrides any split the settings asked for.
    if (args.has(QStringLiteral("no-split")))
        split = {};
    return QString();
}

// Applies the book options; answers a message for the first unusable one.
QString applyBookOptions(const CliArgs &args, qsizetype texts, BookRequest &request)
{
    // mkpath also succeeds when the folder already exists; the path is stored absolute so the
    // books do not depend on the current folder.
    if (const std::optional<QString> dir = args.value(QStringLiteral("output-dir"))) {
        if (!QDir().mkpath(*dir))
            return Cli::tr("cannot create the folder %1").arg(*dir);
        request.outputDir = QDir(*dir).absolutePath();
    }
    // The formats first: --keep-epub and --no-keep-epub then decide the EPUB alone.
    if (const QString problem = applyFormatOptions(args, request.parm.RunPram); !problem.isEmpty())
        return problem;
    // Copied only after applyFormatOptions may have changed MakeMobi, so the format options decide
    // whether a MOBI is made.
    request.makeMobi = request.parm.RunPram.MakeMobi;
    if (args.has(QStringLiteral("keep-epub")) && args.has(QStringLiteral("no-keep-epub")))
        return Cli::tr("--keep-epub and --no-keep-epub exclude each other");
    if (args.has(QStringLiteral("keep-epub")))
        request.parm.RunPram.SaveEpup = true;
    if (args.has(QStringLiteral("no-keep-epub")))
        request.parm.RunPram.SaveEpup = false;
    // removeAds is on unless --no-ads is given.
    request.text.removeAds = !args.has(QStringLiteral("no-ads"));
    request.title = args.value(QStringLiteral("title"));
    request.author = args.value(QStringLiteral("author"));
    // texts counts books, not files: runConvert passes 1 under --join, so --title and --author
    // work for a joined book of many texts.
    if (texts > 1 && (request.title || request.author))
        return Cli::tr("--title and --author name one book; give them with a single text");
    request.guessNames = !args.has(QStringLiteral("no-guess"));
    if (const QString error = applySplitOptions(args, request.split); !error.isEmpty())
        return error;
    if (const QString error = applyChineseOption(args, request.parm.BookPram.Chinese); !error.isEmpty())
        return error;
    if (const QString error = applyReflowOption(args, request.parm.TXTPram.reflow); !error.isEmpty())
        return error;
    if (const std::optional<QString> cover = args.value(QStringLiteral("cover"))) {
        // A path that names no file is a mistake in the command; a picture that cannot be
        // decoded is no reason to make no book.
        if (!QFileInfo(*cover).isFile())
            return Cli::tr("cannot read the picture %1: %2").arg(*cover, QStringLiteral("文件不存在"));
        // decodeCoverFile is given RunPram; on failure only a warning is printed and coverPicture
        // is left unset, so the book still gets the default cover.
        const DecodedPicture picture = decodeCoverFile(*cover, request.parm.RunPram);
        if (picture.ok())
            request.coverPicture = picture.fitted;
        else
            printErr(Cli::tr("warning: %1: %2 The default cover is used.").arg(*cover, picture.error)
                     + QLatin1Char('\n'));
    }
    return QString();
}

// Converts one book on the calling thread. Written paths go to stdout, one per line, and the
// summary to stderr; the view's held lines are shown only when the book did not end with ExitDone.
int convertOne(BookRequest request, bool verbose)
{
    OutputNames names;
    TerminalStatusView view(verbose);
    const BookOutcome outcome = convertBook(request, view, names);
    view.Close();
    if (outcome.exitCode != ExitDone)
        view.showHeldLines();
    for (const QString &file : outcome.files)
        printOut(QDir::toNativeSeparators(file) + QLatin1Char('\n'));
    printErr(bookSummary(outcome));
    return outcome.exitCode;
}

// Converts the texts on as many threads as there are cores, reporting each book as it ends.
int convertBatch(const QStringList &texts, const BookRequest &common, bool verbose)
{
    // The timer covers the whole batch, for the total time in the summary.
    QElapsedTimer timer;
    timer.start();
    OutputNames names;
    QList<BookOutcome> outcomes(texts.size());
    QMutex reporting;
    QThreadPool pool;
    // Threads are capped by the text count and kept at least one even if idealThreadCount answers
    // 0 or less: 3 texts on 8 cores give 3 threads, 20 texts on 8 cores give 8.
    pool.setMaxThreadCount(int(std::min<qsizetype>(std::max(1, QThread::idealThreadCount()), texts.size())));
    for (qsizetype i = 0; i < texts.size(); ++i) {
        // Captures by reference: texts, common, outcomes, names and the mutex outlive every task
        // because waitForDone below blocks until all have ended. Each task writes only its own
        // outcomes[i], so the list itself takes no lock.
        pool.start([&, i] {
            BookRequest request = common;
            request.text.path = texts[i];
            // nameTurn gives the request its place among the texts; pass(i) below tells the shared
            // OutputNames that this place is finished.
            request.nameTurn = i;
            // The file name prefix shows which text a progress line belongs to while several run
            // at once.
            TerminalStatusView view(verbose, QFileInfo(texts[i]).fileName() + QStringLiteral(": "));
            outcomes[i] = convertBook(request, view, names);
            names.pass(i);
            // Held under the lock, one book's held lines, paths and result line print as one
            // block; the lock is released when the task returns.
            QMutexLocker lock(&reporting);
            if (outcomes[i].exitCode != ExitDone)
                view.showHeldLines();
            for (const QString &file : std::as_const(outcomes[i].files))
                printOut(QDir::toNativeSeparators(file) + QLatin1Char('\n'));
            printErr(batchBookLine(texts[i], outcomes[i]));
        });
    }
    // Only after every task has ended is outcomes complete for the summary and the all-done check.
    pool.waitForDone();
    printErr(batchSummary(outcomes, timer.elapsed()));
    // One failed book makes the whole run ExitBatchFailed, even when the others were written.
    const bool allDone = std::all_of(outcomes.cbegin(), outcomes.cend(),
                                     [](const BookOutcome &outcome) { return outcome.exitCode == ExitDone; });
    return allDone ? ExitDone : ExitBatchFailed;
}

} // namespace

// Built fresh on each call; runConvert parses against it and the help is written from it, so an
// option added here is both accepted and documented.
CommandSyntax convertSpec()
{
    CommandSyntax spec;
    spec.name = QStringLiteral("convert");
    spec.arguments = Cli::tr("FILE|FOLDER...");
    // No upper limit on texts; minPositional keeps its default of 1.
    spec.maxPositional = std::numeric_limits<qsizetype>::max();
    spec.summary = Cli::tr("Makes EPUB, MOBI and AZW3 books of texts.");
    spec.description = Cli::tr(
        "Loads each text as the desktop's import does, then writes TITLE.epub and converts it into TITLE.mobi, and "
        "into TITLE.azw3 when asked (see --formats and --azw3). A "
        "FOLDER stands for every .txt file in it. Several texts are converted at once, one per processor core; "
        "each book's result is reported as it ends, and books of equal titles get the names \"TITLE (2)\" and so "
        "on. The paths of the books written go to standard output, progress and the summary to standard error.\n"
        "The MOBI is written by Quirn's own writer unless key converter of section system in the settings names a "
        "kindlegen-compatible program or ebook-convert; the converter used is printed on standard error.");
    spec.options = {
        {QStringLiteral("output-dir"), Cli::tr("DIR"),
         Cli::tr("Writes the books into DIR, created when missing (default: the folder of each text)."),
         ValueKind::Folder},
        {QStringLiteral("title"), Cli::tr("TITLE"),
         Cli::tr("The book's title (default: guessed, see --no-guess). Only with a single text.")},
        {QStringLiteral("author"), Cli::tr("AUTHOR"),
         Cli::tr("The book's author (default: guessed, see --no-guess). Only with a single text.")},
        {QStringLiteral("no-guess"), QString(),
         Cli::tr("Takes the title from the file name and leaves the author empty. By default both come from "
                 "file names such as 《书名》作者：某某.txt, 《书名》（作者：某某）.txt, 书名 作者：某某.txt or "
                 "书名 - 某某.txt, else from first lines such as 《书名》, 书名：… and 作者：…, else the title is the "
                 "file name.")},
        {QStringLiteral("cover"), Cli::tr("IMAGE"),
         Cli::tr("The cover picture, fitted to the cover size (default: the default cover with the title)."),
         ValueKind::File},
        {QStringLiteral("join"), QString(),
         Cli::tr("Makes one book of all the texts, in the order given (a folder's texts in the natural order of "
                 "their names, 2 before 10): each text is a chapter titled by its own heading or else its file "
                 "name, or a volume of its file name when it divides into chapters itself.")},
        {QStringLiteral("epub-only"), QString(), Cli::tr("Writes the EPUB book only, with no MOBI conversion.")},
        formatsOptionSpec(),
        azw3OptionSpec(),
        {QStringLiteral("keep-epub"), QString(),
         Cli::tr("Keeps the EPUB book after the MOBI conversion (default: key EPUB of section system in the "
                 "settings, on).")},
        {QStringLiteral("no-keep-epub"), QString(), Cli::tr("Removes the EPUB book after the MOBI conversion.")},
        {QStringLiteral("split-every"), Cli::tr("N"),
         Cli::tr("Makes a long book as several, every N chapters, titled \"TITLE (1-N)\" and so on; the front matter "
                 "goes with the first (default: key split of section system, none).")},
        {QStringLiteral("split-volumes"), QString(),
         Cli::tr("Makes one book per volume, titled \"TITLE · VOLUME\"; the front matter goes with the first.")},
        {QStringLiteral("no-split"), QString(), Cli::tr("Makes one book whatever the settings say.")},
        encodingOptionSpec(),
        replaceOptionSpec(),
        chineseOptionSpec(),
        reflowOptionSpec(),
        {QStringLiteral("no-ads"), QString(),
         Cli::tr("Keeps advertisements; by default they are removed with the settings' rules and the online rule "
                 "list, as an import does.")},
        {QStringLiteral("verbose"), QString(),
         Cli::tr("Shows the MOBI converter's own output; without it, the output is shown only when the "
                 "conversion fails.")},
    };
    // The look and rule options come after the command's own, in this order, in the help too.
    spec.options += bookLookOptionSpecs();
    spec.options += ruleOptionSpecs();
    spec.sections = {encodingsSection(), replaceRulesSection()};
    spec.exitCodes = exitCodeHelp(
        {ExitDone, ExitBadInput, ExitAnalysisFailed, ExitEpubFailed, ExitMobiFailed, ExitBatchFailed});
    return spec;
}

int runConvert(const QStringList &arguments)
{
    const CommandSyntax spec = convertSpec();
    const CliArgs args(arguments, spec);
    // --help, unknown options and a wrong count of texts end here, before any file or setting is
    // read.
    if (const std::optional<int> status = args.usageExit(spec))
        return *status;
    const std::optional<TextEncoding> encoding = encodingOption(args);
    std::optional<QTemporaryDir> nameLinks;
    const bool join = args.has(QStringLiteral("join"));
    // An unknown encoding skips collecting the texts, so both failures end in the same
    // ExitBadInput after their own messages; nameLinks may receive a temporary folder from
    // collectInputTexts, kept until runConvert returns.
    const std::optional<QStringList> texts =
        encoding ? collectInputTexts(args.positional(), nameLinks, join) : std::nullopt;
    if (!texts)
        return ExitBadInput;

    // The settings give the defaults; every option below is applied to the copy in request.parm.
    Workspace settings;
    LoadSystemIni(settings);
    BookRequest request;
    request.parm = settings.Parm;
    request.ruleStart = {settings.Parm.TXTPram, ReadKillZhang(settings.settings)};
    request.split = readBookSplit(settings.settings);
    // Dereferencing encoding is sound here because texts is only set when encoding was.
    request.text.mode = encoding->mode;
    request.text.ansiCodePage = encoding->ansiCodePage;
    // replaceOption gets the settings' ANSI code page; nullopt means it has already printed why.
    const std::optional<QList<ReplaceRule>> replacements = replaceOption(args, readAnsiCodePage(settings.settings));
    if (!replacements)
        return ExitBadInput;
    request.text.replacements = *replacements;
    RuleOverrides overrides;
    // Each step runs only while no message has been answered, so only the first problem is
    // printed.
    QString optionError = applyRuleOptions(args, request.parm, overrides);
    if (optionError.isEmpty())
        optionError = applyBookOptions(args, join ? 1 : texts->size(), request);
    if (optionError.isEmpty())
        optionError = applyBookLookOptions(args, request.parm.BookPram);
    if (!optionError.isEmpty()) {
        printErr(optionError + QLatin1Char('\n'));
        return ExitBadInput;
    }
    // overrides is read only once applyRuleOptions and the later steps have all succeeded.
    request.text.prune = overrides.prune;
    // These notes are printed but never stop the run.
    for (const QString &note : bookLookNotes(request.parm.BookPram, request.makeMobi))
        printErr(note + QLatin1Char('\n'));

    const bool verbose = args.has(QStringLiteral("verbose"));
    // An interrupted run removes its staging folders before it ends.
    const InterruptCleanup interruptCleanup;
    // With --join the first text is the book's path and the rest are joined onto it in order; a
    // single text takes the same path with nothing joined.
    if (texts->size() == 1 || join) {
        request.text.path = texts->first();
        request.joined = texts->mid(1);
        return convertOne(request, verbose);
    }
    return convertBatch(*texts, request, verbose);
}
