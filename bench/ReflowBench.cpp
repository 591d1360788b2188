// Rejoining hard-wrapped paragraphs at load: what the guess costs an ordinary 20 MB novel of
// one paragraph a line, and what rejoining costs the same novel broken into 35-character lines.

#include "BenchSupport.h"
#include "analysis/HardWrappedText.h"
#include "core/WorkspaceText.h"

#include <benchmark/benchmark.h>

namespace {

Workspace loadedNovel()
{
    static const NovelFile file;
    Workspace workspace;
    workspace.Parm.BookPram.BookPath = file.path;
    LoadTxt(workspace, LoadMode::Auto);
    return workspace;
}

TextLines hardWrapped(const TextLines &lines)
{
    TextLines wrapped;
    for (const QStringView line : lines) {
        for (qsizetype at = 0; at < line.size(); at += 35)
            wrapped.append(line.mid(at, 35));
    }
    return wrapped;
}

void guessOnOneParagraphALine(benchmark::State &state)
{
    Workspace workspace = loadedNovel();
    for (auto _ : state)
        benchmark::DoNotOptimize(rejoinHardWrappedLines(workspace));
    state.counters["lines"] = double(workspace.TxtLines.size());
}

void rejoinHardWrapped(benchmark::State &state)
{
    Workspace workspace = loadedNovel();
    const TextLines wrapped = hardWrapped(workspace.TxtLines);
    qsizetype fewer = 0;
    for (auto _ : state) {
        workspace.TxtLines = wrapped;
        fewer = rejoinHardWrappedLines(workspace);
    }
    state.counters["lines"] = double(wrapped.size());
    state.counters["fewer"] = double(fewer);
}

} // namespace

BENCHMARK(guessOnOneParagraphALine)->Unit(benchmark::kMillisecond);
BENCHMARK(rejoinHardWrapped)->Unit(benchmark::kMillisecond);
