// The book options' cost: the generated 20 MB novel written as EPUB 3 beside EPUB 2, and a
// large CJK font cut down to the characters of a 3 000-chapter book.

#include "BenchSupport.h"
#include "analysis/AnalyseJuanZhang.h"
#include "core/WorkspaceText.h"
#include "output/BookCharacters.h"
#include "output/EpubArchive.h"
#include "output/EpubSource.h"
#include "output/FontSubset.h"

#include <QFileInfo>

#include <benchmark/benchmark.h>

namespace {

const QString notoSerif = QStringLiteral("/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc");

Workspace analysedNovel(const NovelFile &novel)
{
    Workspace workspace;
    workspace.Parm.BookPram.BookPath = novel.path;
    workspace.Parm.BookPram.BookName = QStringLiteral("大书");
    workspace.Parm.BookPram.WorkDir = novel.folder.path();
    LoadTxt(workspace, LoadMode::Auto);
    NullStatusView silent;
    AnalyseJuanZhang(workspace, silent);
    return workspace;
}

qsizetype chapterCount(const Workspace &workspace)
{
    qsizetype chapters = 0;
    for (const Volume &volume : workspace.BookJson)
        chapters += volume.list.size();
    return chapters;
}

// The documents of the book in the version of the benchmark's argument, packed.
void BM_BuildEpubSourceVersion(benchmark::State &state)
{
    const NovelFile novel;
    Workspace workspace = analysedNovel(novel);
    workspace.Parm.BookPram.epubVersion = int(state.range(0));
    CountingStatusView view;
    const QString path = novel.folder.filePath(QStringLiteral("book.epub"));
    for (auto _ : state) {
        EpubArchive archive(path);
        if (!BuildEpubSource(workspace, view, archive) || !archive.finish().isEmpty())
            state.SkipWithError("the archive could not be written");
    }
    state.SetBytesProcessed(state.iterations() * novel.bytes);
    state.counters["chapters"] = double(chapterCount(workspace));
}

// Every character of the book collected, then the font cut down to them: what a book with an
// embedded font adds to its making. The generated text uses a few hundred characters; the
// argument adds that many ideographs in one more line, as a real novel uses 4 000 to 6 000.
void BM_SubsetCjkFontForBook(benchmark::State &state)
{
    if (!QFileInfo::exists(notoSerif)) {
        state.SkipWithError("fonts-noto-cjk is not installed");
        return;
    }
    const NovelFile novel;
    Workspace workspace = analysedNovel(novel);
    QString ideographs;
    for (char16_t c = 0x4E00; c < 0x4E00 + state.range(0); ++c)
        ideographs.append(QChar(c));
    workspace.TxtLines.append(ideographs);
    qsizetype fontBytes = 0;
    qsizetype characters = 0;
    for (auto _ : state) {
        const std::vector<char32_t> codePoints = bookCodePoints(workspace);
        const FontSubset subset = subsetFont(notoSerif, 0, codePoints);
        if (!subset.failure.isEmpty())
            state.SkipWithError(subset.failure.toUtf8().constData());
        fontBytes = subset.font.size();
        characters = qsizetype(codePoints.size());
    }
    state.counters["chapters"] = double(chapterCount(workspace));
    state.counters["characters"] = double(characters);
    state.counters["subset_KB"] = double(fontBytes) / 1024;
    state.counters["source_KB"] = double(QFileInfo(notoSerif).size()) / 1024;
}

} // namespace

BENCHMARK(BM_BuildEpubSourceVersion)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SubsetCjkFontForBook)->Arg(0)->Arg(6000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
