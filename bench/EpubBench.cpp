// Writing a large book as EPUB: the source tree, the archive, and the whole job.

#include "core/StatusView.h"
#include "output/EpubArchive.h"
#include "output/EpubSource.h"
#include "output/MakeBook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

class SilentView : public StatusView {
public:
    void Text(const QString &) override {}
    void PBShow(bool) override {}
    void Memo(const QString &) override {}
    void Close() override {}

protected:
    void showPercent(int) override {}
};

// About 20 MB of UTF-8 text: 2 000 chapters of 30 lines of 110 characters in 20 volumes.
Workspace largeBook(const QString &workDir)
{
    const QString pool = QStringLiteral("的一是了我不人在他有这个上们来到时大地为子中你说生国年着就那和要她出也得里后自以会家可下而过天去能对小多然于心学么之都好看起发当没成只如事把还用第样道想作种开美总从无情己面最女但现前些所同日手又行意动方期它头经长儿回位分爱老因很给名法间斯知世什两次使身者被高已亲其进此话常与活正感，。！？“”");
    QRandomGenerator random(42);
    Workspace workspace;
    workspace.Parm.BookPram.BookName = QStringLiteral("大书");
    workspace.Parm.BookPram.WorkDir = workDir;
    const int volumes = 20, chaptersPerVolume = 100, linesPerChapter = 30, lineLength = 110;
    for (int v = 0; v < volumes; ++v) {
        Volume volume{QStringLiteral("第%1卷 卷名").arg(v + 1), int(workspace.TxtLines.size()), v + 1, 0, {}};
        workspace.TxtLines.append(volume.juanName);
        for (int c = 0; c < chaptersPerVolume; ++c) {
            const int page = int(workspace.TxtLines.size());
            const QString title = QStringLiteral("第%1章 章名").arg(v * chaptersPerVolume + c + 1);
            workspace.TxtLines.append(title);
            for (int l = 0; l < linesPerChapter; ++l) {
                QString line(lineLength, Qt::Uninitialized);
                for (QChar &ch : line)
                    ch = pool[random.bounded(int(pool.size()))];
                workspace.TxtLines.append(QStringLiteral("　　") + line);
            }
            volume.list.append(Chapter{title, v + 1, page, 0, 0, c});
        }
        workspace.BookJson.append(volume);
    }
    // Each chapter runs to the next heading (the last one to the end of the text).
    int *previousNext = nullptr;
    for (Volume &volume : workspace.BookJson) {
        for (Chapter &chapter : volume.list) {
            if (previousNext)
                *previousNext = chapter.Page;
            previousNext = &chapter.next;
        }
    }
    *previousNext = int(workspace.TxtLines.size());
    return workspace;
}

qint64 textBytes(const Workspace &workspace)
{
    qint64 bytes = 0;
    for (const QString &line : workspace.TxtLines)
        bytes += line.toUtf8().size() + 2;
    return bytes;
}

bool writeCover(const QString &path)
{
    QFile file(path);
    const QByteArray png = QByteArray::fromBase64(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==");
    return file.open(QIODevice::WriteOnly) && file.write(png) == png.size();
}

void BM_BuildEpubSource(benchmark::State &state)
{
    QTemporaryDir dir;
    Workspace workspace = largeBook(dir.path());
    SilentView view;
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildEpubSource(workspace, view));
    state.SetBytesProcessed(state.iterations() * textBytes(workspace));
}

void BM_PackEpub(benchmark::State &state)
{
    QTemporaryDir dir;
    Workspace workspace = largeBook(dir.path());
    SilentView view;
    QStringList entries = *BuildEpubSource(workspace, view);
    const QString source = GetEpubSourceDir(workspace.Parm.BookPram);
    writeCover(source + QStringLiteral("cover.png"));
    entries.append(QStringLiteral("cover.png"));
    for (auto _ : state)
        benchmark::DoNotOptimize(PackEpub(source, entries, dir.filePath(QStringLiteral("大书.epub"))));
    state.SetBytesProcessed(state.iterations() * textBytes(workspace));
}

void BM_MakeBookEpubOnly(benchmark::State &state)
{
    QTemporaryDir dir;
    Workspace workspace = largeBook(dir.path());
    SilentView view;
    MakeBookOptions options;
    options.makeMobi = false;
    options.saveDefaultCover = writeCover;
    for (auto _ : state) {
        const MakeBookResult result = MakeBook(workspace, view, options);
        if (result.failure != MakeBookResult::Failure::None)
            state.SkipWithError("the job failed");
    }
    state.SetBytesProcessed(state.iterations() * textBytes(workspace));
    state.counters["text_MB"] = double(textBytes(workspace)) / 1e6;
    state.counters["epub_MB"] = double(QFileInfo(dir.filePath(QStringLiteral("大书.epub"))).size()) / 1e6;
}

} // namespace

BENCHMARK(BM_BuildEpubSource)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PackEpub)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MakeBookEpubOnly)->Unit(benchmark::kMillisecond)->Iterations(3);
