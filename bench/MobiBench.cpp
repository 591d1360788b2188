// The generated 3 000-chapter novel as a MOBI and as an AZW3 book: our writers from the built
// book against calibre's ebook-convert from the EPUB of the same book. Each runs as a whole
// child process; its wall time and peak memory (maximum resident set) are reported.
//
// Run without arguments. The program starts itself with --write-mobi or --write-azw3 for our side.

#include "BenchSupport.h"
#include "analysis/AnalyseJuanZhang.h"
#include "core/WorkspaceText.h"
#include "cover/CoverFile.h"
#include "cover/CoverPicture.h"
#include "output/Kf8Writer.h"
#include "output/MakeBook.h"
#include "output/MobiWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

// The process environment, passed to posix_spawn so that each child inherits it.
extern char **environ;

namespace {

// Set in main to this program's own path, which runOurs starts as the child.
QString selfPath;

// The built book, written once: the text, its book model, the cover and the EPUB.
struct BuiltBook {
    // Members are constructed before this body runs, so novel's file already exists when it is
    // loaded here. The body analyses the text, saves the book model as JSON and a drawn default
    // cover beside it, and makes only the EPUB, copying that cover in. chapters sums the chapters
    // of every volume.
    BuiltBook()
    {
        Workspace workspace;
        workspace.Parm.BookPram.BookPath = novel.path;
        workspace.Parm.BookPram.BookName = QStringLiteral("bench");
        workspace.Parm.BookPram.WorkDir = novel.folder.path();
        LoadTxt(workspace, LoadMode::UTF8);
        CountingStatusView view;
        AnalyseJuanZhang(workspace, view);
        for (const Volume &volume : workspace.BookJson)
            chapters += volume.list.size();
        QFile json(bookJsonPath());
        json.open(QIODevice::WriteOnly);
        json.write(bookToJsonText(workspace.BookJson));
        json.close();
        SaveCoverFile(DefaultCoverWithTitle(workspace.Parm), coverPath(), workspace.Parm.RunPram.SaveImageMode);

        MakeBookOptions options;
        options.makeMobi = false;
        const QString cover = coverPath();
        options.saveDefaultCover = [cover](const QString &path) { return QFile::copy(cover, path); };
        // epubPath is the path MakeBook reports, and the external converter reads the book from
        // that file.
        epubPath = MakeBook(workspace, view, options).epubPath;
    }
    QString bookJsonPath() const { return novel.folder.filePath(QStringLiteral("book.json")); }
    QString coverPath() const { return novel.folder.filePath(QStringLiteral("cover.png")); }

    NovelFile novel;
    qsizetype chapters = 0;
    QString epubPath;
};

const BuiltBook &builtBook()
{
    // Built once, by the first benchmark that needs it. The benchmarks use manual time, so
    // building the book falls outside every reported child time.
    static const BuiltBook book;
    return book;
}

struct ChildRun {
    bool ok = false;
    double seconds = 0;
    double peakMegabytes = 0;
};

// Runs a program to its end; wait4 gives that one child's own peak memory.
ChildRun runChild(const QString &program, const QStringList &arguments)
{
    // storage owns the encoded bytes so that the argv pointers stay valid through posix_spawn. The
    // program path goes in argv[0], and the list ends with a null pointer.
    QList<QByteArray> storage{QFile::encodeName(program)};
    for (const QString &argument : arguments)
        storage.append(argument.toUtf8());
    std::vector<char *> argv;
    for (QByteArray &bytes : storage)
        argv.push_back(bytes.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output and error go to /dev/null, so its messages do not mix into the
    // benchmark report.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    ChildRun run;
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    // posix_spawn does not search PATH, unlike posix_spawnp, so program must be a path. Both
    // callers pass one: the found executable or this program's own path.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // A failed spawn or a failed wait returns with ok false, and with zero time and zero memory.
    if (spawned != 0)
        return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return run;
    run.seconds = double(timer.nsecsElapsed()) / 1e9;
    // On Linux ru_maxrss is in kilobytes, so dividing by 1024 gives megabytes: 524 288 becomes
    // 512.
    run.peakMegabytes = double(usage.ru_maxrss) / 1024.0;
    // Only a normal exit with status 0 counts as success.
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// Seconds of each side, ours and calibre's, per format.
struct Timings {
    double ours = 0;
    double theirs = 0;
};
// Each slot keeps the seconds of the last successful iteration of its side, and main compares the
// slots after all runs.
Timings mobiTimes;
Timings azw3Times;

void report(benchmark::State &state, const ChildRun &run, double &seconds)
{
    if (!run.ok) {
        state.SkipWithError("the conversion failed");
        return;
    }
    seconds = run.seconds;
    // Under manual time, this child's wall time is the time the iteration reports.
    state.SetIterationTime(run.seconds);
    state.counters["peakMB"] = run.peakMegabytes;
    state.counters["chapters"] = double(builtBook().chapters);
}

void runOurs(benchmark::State &state, const char *format, double &seconds)
{
    const BuiltBook &book = builtBook();
    for (auto _ : state) {
        report(
            state,
            runChild(selfPath,
                     {QStringLiteral("--write-") + QLatin1String(format), book.novel.path, book.bookJsonPath(),
                      book.coverPath(), book.novel.folder.filePath(QStringLiteral("quirn.") + QLatin1String(format))}),
            seconds);
    }
}

void runEbookConvert(benchmark::State &state, const char *format, double &seconds)
{
    const BuiltBook &book = builtBook();
    const QString program = QStandardPaths::findExecutable(QStringLiteral("ebook-convert"));
    if (program.isEmpty()) {
        state.SkipWithError("ebook-convert is not installed");
        return;
    }
    for (auto _ : state) {
        report(
            state,
            runChild(program,
                     {book.epubPath, book.novel.folder.filePath(QStringLiteral("calibre.") + QLatin1String(format))}),
            seconds);
    }
}

void BM_QuirnMobiFromBuiltBook(benchmark::State &state) { runOurs(state, "mobi", mobiTimes.ours); }
void BM_EbookConvertEpubToMobi(benchmark::State &state) { runEbookConvert(state, "mobi", mobiTimes.theirs); }
void BM_QuirnAzw3FromBuiltBook(benchmark::State &state) { runOurs(state, "azw3", azw3Times.ours); }
void BM_EbookConvertEpubToAzw3(benchmark::State &state) { runEbookConvert(state, "azw3", azw3Times.theirs); }

// The child side: load the text, read the book model, write the MOBI or the AZW3.
int writeFromBuiltBook(const QString &format, const QStringList &arguments)
{
    Workspace workspace;
    workspace.Parm.BookPram.BookPath = arguments[0];
    workspace.Parm.BookPram.BookName = QStringLiteral("bench");
    LoadTxt(workspace, LoadMode::UTF8);
    QFile json(arguments[1]);
    QFile cover(arguments[2]);
    // An unreadable book model or cover ends the child with 2. A writer error ends it with 1 after
    // printing the error to standard error, which runChild sends to /dev/null. runChild treats any
    // status but 0 as failure.
    if (!json.open(QIODevice::ReadOnly) || !cover.open(QIODevice::ReadOnly))
        return 2;
    const std::optional<Book> book = bookFromJsonText(json.readAll());
    if (!book)
        return 2;
    workspace.BookJson = *book;
    CountingStatusView view;
    const TBookPram &parameters = workspace.Parm.BookPram;
    // format is the mode flag itself. Any value other than --write-azw3 writes a MOBI.
    const QString error = format == QLatin1String("--write-azw3")
        ? writeAzw3(parameters, workspace.TxtLines, workspace.BookJson, cover.readAll(), {}, arguments[3], view)
        : writeMobi(parameters, workspace.TxtLines, workspace.BookJson, cover.readAll(), arguments[3], view);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", error.toUtf8().constData());
        return 1;
    }
    return 0;
}

} // namespace

BENCHMARK(BM_QuirnMobiFromBuiltBook)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_EbookConvertEpubToMobi)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_QuirnAzw3FromBuiltBook)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_EbookConvertEpubToAzw3)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

int main(int argc, char **argv)
{
    // When started with a mode flag and exactly four paths, the program acts as the child writer
    // under a plain core application and never runs the benchmarks.
    if (argc == 6 && (std::strcmp(argv[1], "--write-mobi") == 0 || std::strcmp(argv[1], "--write-azw3") == 0)) {
        QCoreApplication app(argc, argv);
        return writeFromBuiltBook(app.arguments().at(1), app.arguments().mid(2));
    }
    // The default cover is drawn with fonts, which need the GUI side of Qt.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    selfPath = QCoreApplication::applicationFilePath();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The ratio is printed only for formats where both sides recorded a time, so nothing is
    // printed if ebook-convert is missing. For example, 30 s for theirs against 3 s for ours
    // prints 10.0.
    for (const auto &[format, times] : {std::pair("MOBI", mobiTimes), std::pair("AZW3", azw3Times)}) {
        if (times.ours > 0 && times.theirs > 0)
            std::printf("%s, ebook-convert / ours: %.1f times faster\n", format, times.theirs / times.ours);
    }
    return 0;
}
