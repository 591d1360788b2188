// The window never freezes: the longest gap between two ticks of a 10 ms timer on the
// interface thread while a 20 MB, 3 000-chapter novel is imported through the window, from
// the drop to the finished tree; and how long the tree of that book takes to build. The same
// timer on the idle window shows what a busy machine adds by itself. The rule suggestions that
// follow an import are timed too, with the longest gap while they run.

#include "BenchSupport.h"

#include "ui/BoxMain.h"
#include "ui/ChapterTree.h"
#include "ui/MainWindow.h"
#include "ui/UiLook.h"

#include <QApplication>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QMimeData>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

// 30 volumes of 100 chapters, about 20 MB of UTF-8.
NovelShape twentyMegabytes()
{
    NovelShape shape;
    shape.linesPerChapter = 148;
    return shape;
}

void dropFile(QWidget *target, const QString &path)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

void BM_ImportThroughTheWindow(benchmark::State &state)
{
    NovelFile novel(NovelEncoding::UTF8, twentyMegabytes());
    // Gaps are reported as the worst iteration's: one freeze is one too many.
    qint64 worstGap = 0;
    qint64 worstGapAt = 0;
    qint64 worstIdleGap = 0;
    qint64 worstSuggestingGap = 0;
    for (auto _ : state) {
        TQuirn_Main::Options options;
        options.startupCheck = false;
        TQuirn_Main window(options);
        window.show();
        TFBoxMain *frame = window.FBoxMain();

        QElapsedTimer importTime;
        qint64 longestGap = 0;
        double dropMs = 0;
        QElapsedTimer sinceTick;
        QTimer ticks;
        ticks.setTimerType(Qt::PreciseTimer);
        qint64 gapAt = 0;
        // After the import the rule suggestions run on a worker: the timer keeps ticking.
        bool importing = true;
        qint64 suggestingGap = 0;
        double suggestionsMs = 0;
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            const qint64 gap = sinceTick.restart();
            if (!importing) {
                suggestingGap = std::max(suggestingGap, gap);
            } else if (gap > longestGap) {
                longestGap = gap;
                gapAt = importTime.elapsed();
            }
        });
        QObject::connect(frame, &TFBoxMain::jobFinished, [&] {
            state.SetIterationTime(importTime.nsecsElapsed() / 1e9);
            importing = false;
            suggestionsMs = importTime.nsecsElapsed() / 1e6;
        });
        QObject::connect(frame, &TFBoxMain::suggestionsFound, [&] {
            suggestionsMs = importTime.nsecsElapsed() / 1e6 - suggestionsMs;
            ticks.stop();
            QCoreApplication::quit();
        });
        QTimer::singleShot(0, [&] {
            ticks.start(10);
            sinceTick.start();
            importTime.start();
            dropFile(frame->tree()->viewport(), novel.path);
            dropMs = importTime.nsecsElapsed() / 1e6;
        });
        QCoreApplication::exec();

        // The same timer on an idle window for as long: what the machine itself adds.
        qint64 idleGap = 0;
        sinceTick.start();
        QObject::disconnect(&ticks, nullptr, nullptr, nullptr);
        QObject::connect(&ticks, &QTimer::timeout, [&] { idleGap = std::max(idleGap, sinceTick.restart()); });
        QTimer::singleShot(int(importTime.elapsed()), [] { QCoreApplication::quit(); });
        ticks.start(10);
        QCoreApplication::exec();
        ticks.stop();

        // The same tree built again, on its own.
        QElapsedTimer build;
        build.start();
        frame->tree()->FormatTreeView(window.workspace().BookJson);
        const double treeMs = build.nsecsElapsed() / 1e6;

        int chapters = 0;
        for (const Volume &volume : window.workspace().BookJson)
            chapters += int(volume.list.size());
        if (longestGap > worstGap) {
            worstGap = longestGap;
            worstGapAt = gapAt;
        }
        worstIdleGap = std::max(worstIdleGap, idleGap);
        worstSuggestingGap = std::max(worstSuggestingGap, suggestingGap);
        state.counters["suggestions_ms"] = suggestionsMs;
        state.counters["drop_handler_ms"] = dropMs;
        state.counters["tree_build_ms"] = treeMs;
        state.counters["volumes"] = double(window.workspace().BookJson.size());
        state.counters["chapters"] = chapters;
        state.counters["megabytes"] = double(novel.bytes) / 1e6;
    }
    state.counters["longest_gap_ms"] = double(worstGap);
    state.counters["gap_ends_at_ms"] = double(worstGapAt);
    state.counters["idle_longest_gap_ms"] = double(worstIdleGap);
    state.counters["suggesting_longest_gap_ms"] = double(worstSuggestingGap);
}
BENCHMARK(BM_ImportThroughTheWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    applyQuirnLook(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
