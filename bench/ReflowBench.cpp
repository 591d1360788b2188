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

// The generated novel's short paragraphs run together five at a time, then broken every 35
// characters; headings and blank lines stay as they are.
TextLines hardWrapped(const TextLines &lines)
{
    TextLines wrapped;
    QString paragraph;
    int joined = 0;
    const auto flush = [&] {
        for (qsizetype at = 0; at < paragraph.size(); at += 35)
            wrapped.append(QStringView(paragraph).mid(at, 35));
        paragraph.clear();
        joined = 0;
    };
    for (const QStringView line : lines) {
        if (line.isEmpty())
            continue;
        if (line.startsWith(u'第')) {
            flush();
            wrapped.append(line);
            continue;
        }
        paragraph += line;
        if (++joined == 5)
            flush();
    }
    flush();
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
