// What detection adds to the load of the generated 20 MB novel: the load with the encoding
// detected (byte-order mark, statistical guess on a bounded prefix, stop words) against the
// load with the encoding given, in UTF-8 and in GBK.

#include "BenchSupport.h"
#include "text/TextLoader.h"

#include <benchmark/benchmark.h>

namespace {

const NovelFile &novel(NovelEncoding encoding)
{
    static const NovelFile utf8(NovelEncoding::UTF8);
    static const NovelFile gbk(NovelEncoding::GBK);
    return encoding == NovelEncoding::UTF8 ? utf8 : gbk;
}

void load(benchmark::State &state, NovelEncoding encoding, LoadMode mode)
{
    const NovelFile &file = novel(encoding);
    for (auto _ : state) {
        TextLines lines;
        const LoadMode result = LoadTxt(file.path, mode, lines, QStringLiteral("GB18030"));
        if (result == LoadMode::None || lines.isEmpty())
            state.SkipWithError("the text was not read");
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(state.iterations() * file.bytes);
}

void BM_LoadUtf8Detected(benchmark::State &state) { load(state, NovelEncoding::UTF8, LoadMode::Auto); }
void BM_LoadUtf8Given(benchmark::State &state) { load(state, NovelEncoding::UTF8, LoadMode::UTF8); }
void BM_LoadGbkDetected(benchmark::State &state) { load(state, NovelEncoding::GBK, LoadMode::Auto); }
void BM_LoadGbkGiven(benchmark::State &state) { load(state, NovelEncoding::GBK, LoadMode::Ansi); }

} // namespace

BENCHMARK(BM_LoadUtf8Detected)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_LoadUtf8Given)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_LoadGbkDetected)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_LoadGbkGiven)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
