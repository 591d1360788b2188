// Analysis and normalisation of a 20 MB novel against decoding the same file.

#include "BenchSupport.h"
#include "analysis/AnalyseJuanZhang.h"
#include "analysis/LearnedHeading.h"
#include "analysis/RuleSuggestions.h"
#include "core/WorkspaceText.h"

#include <benchmark/benchmark.h>

namespace {

// Control passes both static declarations on the first call, so that call generates both novels
// whatever encoding it asks for. Every later call shares them. The GBK one is constructed second,
// so QUIRN_INI ends up pointing into its folder.
const NovelFile &novel(NovelEncoding encoding)
{
    static const NovelFile utf8(NovelEncoding::UTF8);
    static const NovelFile gbk(NovelEncoding::GBK);
    return encoding == NovelEncoding::UTF8 ? utf8 : gbk;
}

void decodeNovel(benchmark::State &state, NovelEncoding encoding)
{
    const NovelFile &file = novel(encoding);
    Workspace workspace;
    workspace.Parm.BookPram.BookPath = file.path;
    for (auto _ : state) {
        // Each iteration reloads the whole file into the same workspace with LoadMode::Auto, so
        // the time covers reading, detection and decoding.
        LoadTxt(workspace, LoadMode::Auto);
        benchmark::DoNotOptimize(workspace.TxtLines.size());
    }
    state.counters["lines"] = double(workspace.TxtLines.size());
    state.SetBytesProcessed(state.iterations() * file.bytes);
}

void analyseNovel(benchmark::State &state, NovelEncoding encoding)
{
    const NovelFile &file = novel(encoding);
    Workspace workspace;
    workspace.Parm.BookPram.BookPath = file.path;
    LoadTxt(workspace, LoadMode::Auto);
    CountingStatusView view;
    for (auto _ : state) {
        // Reset on each iteration so that the handOvers counter reports the status updates of one
        // analysis, the last one.
        view.handOvers = 0;
        // The analysis runs again on the same workspace every time. The volume and chapter counts
        // below come from the BookJson left by the final run.
        AnalyseJuanZhang(workspace, view);
        benchmark::DoNotOptimize(workspace.BookJson.size());
    }
    qsizetype chapters = 0;
    for (const Volume &volume : workspace.BookJson)
        chapters += volume.list.size();
    state.counters["volumes"] = double(workspace.BookJson.size());
    state.counters["chapters"] = double(chapters);
    state.counters["handOvers"] = double(view.handOvers);
    state.SetBytesProcessed(state.iterations() * file.bytes);
}

// Every trial of the suggestions analyses the whole novel again on the lines already loaded.
void suggestRulesForNovel(benchmark::State &state)
{
    const NovelFile &file = novel(NovelEncoding::UTF8);
    Workspace workspace;
    workspace.Parm.BookPram.BookPath = file.path;
    LoadTxt(workspace, LoadMode::Auto);
    QList<RuleSuggestion> suggestions;
    for (auto _ : state) {
        // The limits are the defaults from KillZhangLimits(). The chapters counter comes from the
        // first suggestion's outline, or is 0 when no suggestion is returned.
        suggestions = suggestRules(workspace, KillZhangLimits(), 5);
        benchmark::DoNotOptimize(suggestions.size());
    }
    state.counters["suggestions"] = double(suggestions.size());
    state.counters["chapters"] = suggestions.isEmpty() ? 0.0 : double(suggestions.first().outline.chapters);
    state.SetBytesProcessed(state.iterations() * file.bytes);
}

// The pass that reads a heading pattern off a text in which no rule finds a chapter.
void learnHeadingOfNovel(benchmark::State &state)
{
    const NovelFile &file = novel(NovelEncoding::UTF8);
    Workspace workspace;
    workspace.Parm.BookPram.BookPath = file.path;
    LoadTxt(workspace, LoadMode::Auto);
    const TZhang &zhang = workspace.Parm.TXTPram.zhang;
    std::optional<LearnedHeading> learned;
    for (auto _ : state) {
        // The length bound passed is ItemLength plus twice Zlength from the loaded settings. The
        // counter reports the lines of the last learned heading, or 0 when nothing is learned.
        learned = learnHeading(workspace.TxtLines, zhang.ItemLength + 2 * zhang.Zlength);
        benchmark::DoNotOptimize(learned.has_value());
    }
    state.counters["headings"] = learned ? double(learned->lines.size()) : 0.0;
    state.SetBytesProcessed(state.iterations() * file.bytes);
}

// No iteration count is fixed for these, so the library chooses how many runs each one gets.
BENCHMARK_CAPTURE(decodeNovel, utf8, NovelEncoding::UTF8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(analyseNovel, utf8, NovelEncoding::UTF8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeNovel, gbk, NovelEncoding::GBK)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(analyseNovel, gbk, NovelEncoding::GBK)->Unit(benchmark::kMillisecond);
BENCHMARK(suggestRulesForNovel)->Unit(benchmark::kMillisecond);
BENCHMARK(learnHeadingOfNovel)->Unit(benchmark::kMillisecond);

} // namespace
