// CleanLines over a generated 20 MB novel: with 50 wildcard rules, and with the bundled list.

#include "BenchSupport.h"
#include "adfilter/AdCleaner.h"
#include "adfilter/AdRemoval.h"
#include "adfilter/OnlineAdList.h"
#include "text/TextDecoder.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>

// Counts heap allocations so that the run can show that unchanged lines allocate nothing.
extern "C" void *__libc_malloc(size_t size);
extern "C" void *__libc_realloc(void *pointer, size_t size);
extern "C" void *__libc_calloc(size_t count, size_t size);
// Incremented with relaxed ordering because only the total matters, and the benchmark reads it on
// its own thread before and after each call.
static std::atomic<std::uint64_t> allocations{0};
// Defining malloc, realloc and calloc replaces the C library's symbols for the whole process. Each
// wrapper counts the call and then forwards to glibc's __libc_ entry point, which does not come
// back into these wrappers. free is left alone because only allocations are counted, and realloc
// counts even when it keeps the same block.
extern "C" void *malloc(size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
extern "C" void *realloc(void *pointer, size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(pointer, size);
}
extern "C" void *calloc(size_t count, size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}

namespace {

QStringList fiftyRules()
{
    QStringList rules{QStringLiteral("<strong>*</strong>"),
                      QStringLiteral("<a*/a>"),
                      QStringLiteral("|123456789;|&#*"),
                      QStringLiteral("天才一秒记住本站地址*无广告！"),
                      QStringLiteral("一秒记住【*无弹窗免费阅读！"),
                      QStringLiteral("请记住本书首发域名：*。"),
                      QStringLiteral("手机版阅读网址：*"),
                      QStringLiteral("&nbsp;*|"),
                      QStringLiteral("<br />*|"),
                      QStringLiteral("<br/>*|"),
                      QStringLiteral("<br>*|"),
                      QStringLiteral("<p>*|"),
                      QStringLiteral("</p>*|"),
                      QStringLiteral("<div*>"),
                      QStringLiteral("</div>*|"),
                      QStringLiteral("www.*.com"),
                      QStringLiteral("biquge"),
                      QStringLiteral("qisuu"),
                      QStringLiteral("http*|"),
                      QStringLiteral("|-=|*广告"),
                      QStringLiteral("广告*|=|")};
    // The 21 listed rules are topped up with numbered filler rules until there are exactly 50: i
    // runs from 0 to 28, which adds 29 rules.
    for (int i = 0; rules.size() < 50; ++i)
        rules.append(QStringLiteral("第%1号广告位招租").arg(i));
    return rules;
}

void BM_CleanLines(benchmark::State &state)
{
    NovelShape shape;
    // The argument is the ad rate. 0 gives a text with no injected ads, and 10 injects an ad into
    // about 1 paragraph in 100.
    shape.adsPerThousandParagraphs = int(state.range(0));
    const QByteArray text = generateNovel(shape);
    Workspace workspace;
    // Decoding and splitting happen once, outside the timed loop, so only CleanLines is measured.
    workspace.TxtLines = splitLines(decodeText(text, LoadMode::UTF8));
    const QStringList rules = fiftyRules();
    CountingStatusView status;
    qsizetype changed = 0;
    std::uint64_t allocated = 0;
    for (auto _ : state) {
        // The difference in the counter covers only this CleanLines call. Each iteration
        // overwrites allocated, so the reported allocs is that of the last of the three
        // iterations.
        const std::uint64_t before = allocations.load();
        const TADParm changes = CleanLines(workspace, rules, status, false);
        allocated = allocations.load() - before;
        changed = changes.size();
        benchmark::DoNotOptimize(changes.constData());
    }
    // Throughput is counted in bytes of the encoded UTF-8 file, not in characters of the decoded
    // lines.
    state.SetBytesProcessed(state.iterations() * text.size());
    state.counters["lines"] = double(workspace.TxtLines.size());
    state.counters["changed"] = double(changed);
    state.counters["allocs"] = double(allocated);
}

// The rules a load uses by default: the general rules and the bundled list's generic banners.
void BM_CleanLinesBundledList(benchmark::State &state)
{
    NovelShape shape;
    shape.adsPerThousandParagraphs = int(state.range(0));
    const QByteArray text = generateNovel(shape);
    Workspace workspace;
    workspace.TxtLines = splitLines(decodeText(text, LoadMode::UTF8));
    QStringList rules{QStringLiteral("<strong>*</strong>"), QStringLiteral("<a*/a>"),
                      QStringLiteral("|123456789;|&#*")};
    // The bundled list is appended after the three general rules. appendOnlineAdRules is also
    // given the loaded lines, and the resulting count is reported as the rules counter.
    appendOnlineAdRules(rules, bundledAdList(), workspace.TxtLines);
    CountingStatusView status;
    qsizetype changed = 0;
    for (auto _ : state) {
        const TADParm changes = CleanLines(workspace, rules, status, false);
        changed = changes.size();
        benchmark::DoNotOptimize(changes.constData());
    }
    state.SetBytesProcessed(state.iterations() * text.size());
    state.counters["rules"] = double(rules.size());
    state.counters["changed"] = double(changed);
}

} // namespace

// Both benchmarks run exactly three iterations, at ad rates 0 and 10, and report in milliseconds.
BENCHMARK(BM_CleanLinesBundledList)
    ->Arg(0)
    ->Arg(10)
    ->ArgNames({"ads_per_1000"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_CleanLines)->Arg(0)->Arg(10)->ArgNames({"ads_per_1000"})->Unit(benchmark::kMillisecond)->Iterations(3);
