// Simplified → traditional conversion of a generated novel of about 11 MB, side by side:
// quirn-cli convert --epub-only with and without --chinese s2t (the difference is what the
// conversion adds to a convert), the opencc command on the same file, and the conversion of
// the loaded lines alone.

#include "BenchSupport.h"
#include "text/ChineseConversion.h"
#include "text/TextLoader.h"

#include <QProcess>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

namespace {

const NovelFile &novel()
{
    // Sixteen volumes of the default 100 chapters give 1 600 chapters. That is 16/30 of the
    // default novel's text, which is how it comes to about 11 MB instead of 20.
    static const NovelFile file(NovelEncoding::UTF8, NovelShape{.volumes = 16});
    return file;
}

void runToEnd(benchmark::State &state, const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    // The child's error output is forwarded to this process, and the wait has no time limit. A run
    // that does not finish, ends abnormally or exits non-zero marks the benchmark skipped with an
    // error.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        state.SkipWithError("the run failed");
}

void convert(benchmark::State &state, const QStringList &extra)
{
    const NovelFile &file = novel();
    for (auto _ : state) {
        // QUIRN_CLI is a string-literal macro that names the command-line program. Every iteration
        // converts the same file into the same books folder, and the extra arguments are appended
        // last.
        runToEnd(state, QStringLiteral(QUIRN_CLI),
                 QStringList{QStringLiteral("convert"), file.path, QStringLiteral("--epub-only"),
                             QStringLiteral("--no-ads"), QStringLiteral("--output-dir"),
                             file.folder.filePath(QStringLiteral("books"))}
                     + extra);
    }
    state.SetBytesProcessed(state.iterations() * file.bytes);
}

void BM_QuirnConvert(benchmark::State &state) { convert(state, {}); }
void BM_QuirnConvertS2T(benchmark::State &state) { convert(state, {QStringLiteral("--chinese=s2t")}); }

void BM_OpenccCommandS2T(benchmark::State &state)
{
    const NovelFile &file = novel();
    const QString program = QStandardPaths::findExecutable(QStringLiteral("opencc"));
    if (program.isEmpty()) {
        state.SkipWithError("opencc is not installed");
        return;
    }
    for (auto _ : state) {
        runToEnd(state, program,
                 {QStringLiteral("-c"), QStringLiteral("s2t"), QStringLiteral("-i"), file.path, QStringLiteral("-o"),
                  file.folder.filePath(QStringLiteral("opencc.txt"))});
    }
    state.SetBytesProcessed(state.iterations() * file.bytes);
}

void BM_ConvertLinesS2T(benchmark::State &state)
{
    const NovelFile &file = novel();
    TextLines lines;
    LoadTxt(file.path, LoadMode::UTF8, lines, QString());
    const ChineseConverter converter(ChineseConversion::S2T);
    for (auto _ : state) {
        // The copy is made inside the loop, so every iteration converts from the unconverted
        // lines, and the copying is part of the timed work.
        TextLines copy = lines;
        converter.convertLines(copy);
        benchmark::DoNotOptimize(copy);
    }
    state.SetBytesProcessed(state.iterations() * file.bytes);
}

} // namespace

// Real time is used because most of the work in the process benchmarks runs in child processes,
// whose CPU time this process's clock would not count.
BENCHMARK(BM_QuirnConvert)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_QuirnConvertS2T)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_OpenccCommandS2T)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ConvertLinesS2T)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
