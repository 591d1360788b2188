// CleanLines with 50 rules over a generated 20 MB novel.

#include "adfilter/AdCleaner.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>

// Counts heap allocations so that the run can show that unchanged lines allocate nothing.
extern "C" void *__libc_malloc(size_t size);
extern "C" void *__libc_realloc(void *pointer, size_t size);
extern "C" void *__libc_calloc(size_t count, size_t size);
static std::atomic<std::uint64_t> allocations{0};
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

class NoStatusView : public StatusView {
public:
    void Text(const QString &) override {}
    void PBShow(bool) override {}
    void Memo(const QString &) override {}
    void Close() override {}

protected:
    void showPercent(int) override {}
};

// Paragraphs of common characters, one in a hundred carrying an injected advertisement.
QStringList generateNovel(qsizetype utf8Bytes, bool withAds)
{
    const QString characters = QStringLiteral("的一是了我不人在他有这个上们来到时大地为子中你说生国年着就那和要她出也得里后自以会"
                                              "家可下而过天去能对小多然于心学么之都好看起发当没成只如事把还用第样道想作种开美总从"
                                              "无情己面最女但现前些所同日手又行意动方期它头经长儿回位分爱老因很给名法间斯知世什两次");
    const QString punctuation = QStringLiteral("，。！？：“”");
    const QStringList ads{QStringLiteral("天才一秒记住本站地址：[笔趣阁]https://www.biquge.com最快更新！无广告！"),
                          QStringLiteral("<br /><br />"), QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;"),
                          QStringLiteral("<a href=\"http://x.com\">点击</a>"), QStringLiteral("请记住本书首发域名：abc.com。")};
    std::uint32_t seed = 12345;
    auto next = [&seed](std::uint32_t bound) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % bound;
    };
    QStringList lines;
    qsizetype bytes = 0;
    while (bytes < utf8Bytes) {
        QString line = QStringLiteral("　　");
        const std::uint32_t length = 40 + next(200);
        for (std::uint32_t i = 0; i < length; ++i)
            line += next(12) == 0 ? punctuation[next(std::uint32_t(punctuation.size()))]
                                  : characters[next(std::uint32_t(characters.size()))];
        if (withAds && next(100) == 0)
            line.insert(2 + next(length), ads[next(std::uint32_t(ads.size()))]);
        bytes += line.size() * 3 + 1;
        lines.append(line);
    }
    return lines;
}

QStringList fiftyRules()
{
    QStringList rules{QStringLiteral("<strong>*</strong>"), QStringLiteral("<a*/a>"), QStringLiteral("|123456789;|&#*"),
                      QStringLiteral("天才一秒记住本站地址*无广告！"), QStringLiteral("一秒记住【*无弹窗免费阅读！"),
                      QStringLiteral("请记住本书首发域名：*。"), QStringLiteral("手机版阅读网址：*"),
                      QStringLiteral("&nbsp;*|"), QStringLiteral("<br />*|"), QStringLiteral("<br/>*|"),
                      QStringLiteral("<br>*|"), QStringLiteral("<p>*|"), QStringLiteral("</p>*|"),
                      QStringLiteral("<div*>"), QStringLiteral("</div>*|"), QStringLiteral("www.*.com"),
                      QStringLiteral("biquge"), QStringLiteral("qisuu"), QStringLiteral("http*|"),
                      QStringLiteral("|-=|*广告"), QStringLiteral("广告*|=|")};
    for (int i = 0; rules.size() < 50; ++i)
        rules.append(QStringLiteral("第%1号广告位招租").arg(i));
    return rules;
}

void BM_CleanLines(benchmark::State &state)
{
    const bool withAds = state.range(0) != 0;
    Workspace workspace;
    workspace.TxtLines = generateNovel(20 * 1024 * 1024, withAds);
    const QStringList rules = fiftyRules();
    NoStatusView status;
    qsizetype changed = 0;
    std::uint64_t allocated = 0;
    for (auto _ : state) {
        const std::uint64_t before = allocations.load();
        const TADParm changes = CleanLines(workspace, rules, status, false);
        allocated = allocations.load() - before;
        changed = changes.size();
        benchmark::DoNotOptimize(changes.constData());
    }
    state.SetBytesProcessed(state.iterations() * 20 * 1024 * 1024);
    state.counters["lines"] = double(workspace.TxtLines.size());
    state.counters["changed"] = double(changed);
    state.counters["allocs"] = double(allocated);
}

} // namespace

BENCHMARK(BM_CleanLines)->Arg(0)->Arg(1)->ArgNames({"ads"})->Unit(benchmark::kMillisecond)->Iterations(3);
