// The generated 20 MB novel from text file to EPUB: quirn-cli convert --epub-only against
// calibre's ebook-convert on the same file, both as the child processes a user would run.

#include "BenchSupport.h"

#include <QProcess>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

namespace {

const NovelFile &novel()
{
    // The default shape, generated once on first use and then shared by both benchmarks.
    static const NovelFile file;
    return file;
}

void runToEnd(benchmark::State &state, const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    // A failure to finish, an abnormal end or a non-zero exit marks the benchmark skipped. The
    // wait has no time limit.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        state.SkipWithError("the conversion failed");
}

void BM_QuirnConvertEpubOnly(benchmark::State &state)
{
    const NovelFile &file = novel();
    for (auto _ : state) {
        // Each side writes into its own output location in the same temporary folder, so the
        // outputs of one never replace the other's.
        runToEnd(state, QStringLiteral(QUIRN_CLI),
                 {QStringLiteral("convert"), file.path, QStringLiteral("--epub-only"), QStringLiteral("--output-dir"),
                  file.folder.filePath(QStringLiteral("quirn"))});
    }
    state.SetBytesProcessed(state.iterations() * file.bytes);
}

void BM_EbookConvert(benchmark::State &state)
{
    const NovelFile &file = novel();
    const QString program = QStandardPaths::findExecutable(QStringLiteral("ebook-convert"));
    if (program.isEmpty()) {
        state.SkipWithError("ebook-convert is not installed");
        return;
    }
    for (auto _ : state)
        runToEnd(state, program, {file.path, file.folder.filePath(QStringLiteral("calibre.epub"))});
    state.SetBytesProcessed(state.iterations() * file.bytes);
}

} // namespace

// Wall-clock time is reported because the work happens in a child process. The external converter
// gets a single iteration, and ours gets three.
BENCHMARK(BM_QuirnConvertEpubOnly)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_EbookConvert)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
