// Writing the generated 20 MB novel as EPUB, once analysed: the source tree, the archive,
// and the whole job.

#include "BenchSupport.h"
#include "analysis/AnalyseJuanZhang.h"
#include "core/WorkspaceText.h"
#include "output/EpubArchive.h"
#include "output/EpubSource.h"
#include "output/MakeBook.h"

#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

namespace {

// The novel loaded and analysed as an import leaves it, with the work directory beside it.
Workspace analysedNovel(const NovelFile &novel)
{
    Workspace workspace;
    workspace.Parm.BookPram.BookPath = novel.path;
    workspace.Parm.BookPram.BookName = QStringLiteral("大书");
    // The work directory is the novel's own temporary folder, so any outputs land beside the text
    // and are removed with it.
    workspace.Parm.BookPram.WorkDir = novel.folder.path();
    LoadTxt(workspace, LoadMode::Auto);
    NullStatusView silent;
    AnalyseJuanZhang(workspace, silent);
    return workspace;
}

bool writeCover(const QString &path)
{
    QFile file(path);
    // The embedded bytes are decoded on every call. The function returns true only when the file
    // opens and every byte is written.
    const QByteArray png = QByteArray::fromBase64(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==");
    return file.open(QIODevice::WriteOnly) && file.write(png) == png.size();
}

// Every document made and packed into the archive, the cover aside.
void BM_BuildEpubSource(benchmark::State &state)
{
    // This NovelFile is local to the benchmark rather than a shared static, so each benchmark
    // generates and writes its own copy of the novel.
    const NovelFile novel;
    Workspace workspace = analysedNovel(novel);
    CountingStatusView view;
    const QString path = novel.folder.filePath(QStringLiteral("大书.epub"));
    for (auto _ : state) {
        // A new archive is opened at the same path on each iteration. If BuildEpubSource fails or
        // finish returns a non-empty text, the benchmark is marked skipped.
        EpubArchive archive(path);
        if (!BuildEpubSource(workspace, view, archive) || !archive.finish().isEmpty())
            state.SkipWithError("the archive could not be written");
    }
    state.SetBytesProcessed(state.iterations() * novel.bytes);
}

void BM_MakeBookEpubOnly(benchmark::State &state)
{
    const NovelFile novel;
    Workspace workspace = analysedNovel(novel);
    CountingStatusView view;
    MakeBookOptions options;
    options.makeMobi = false;
    // Only the EPUB is made, and writeCover supplies the cover file whenever the job asks for a
    // default one.
    options.saveDefaultCover = writeCover;
    for (auto _ : state) {
        const MakeBookResult result = MakeBook(workspace, view, options);
        if (result.failure != MakeBookResult::Failure::None)
            state.SkipWithError("the job failed");
    }
    state.SetBytesProcessed(state.iterations() * novel.bytes);
    state.counters["text_MB"] = double(novel.bytes) / 1e6;
    // The size is read from 大书.epub in the novel's folder. If no file is there, QFileInfo reports
    // 0.
    state.counters["epub_MB"] = double(QFileInfo(novel.folder.filePath(QStringLiteral("大书.epub"))).size()) / 1e6;
}

} // namespace

BENCHMARK(BM_BuildEpubSource)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MakeBookEpubOnly)->Unit(benchmark::kMillisecond)->Iterations(3);
