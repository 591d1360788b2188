// How long the preview takes to show another chapter of a 3 000-chapter novel: from the
// selection in the tree to the browser's load-finished signal, over 200 selections spread
// across the book. Reports the median and the 90th percentile.

#include "BenchSupport.h"

#include "preview/PreviewHookup.h"
#include "preview/ScriptGateWebEngine.h"
#include "preview/TFrame_Web.h"
#include "ui/BoxMain.h"
#include "ui/ChapterTree.h"
#include "ui/MainWindow.h"
#include "ui/UiLook.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWebEngineView>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <unistd.h>

namespace {

constexpr int selections = 200;

void BM_SelectChapterToLoadFinished(benchmark::State &state)
{
    NovelFile novel; // 30 volumes of 100 chapters
    for (auto _ : state) {
        TQuirn_Main::Options options;
        options.startupCheck = false;
        TQuirn_Main window(options);
        window.resize(1100, 700);
        TFrame_Web *preview = installPreview(window);
        window.show();
        TFBoxMain *frame = window.FBoxMain();
        ChapterTree *tree = frame->tree();

        QObject::connect(frame, &TFBoxMain::jobFinished, [] { QCoreApplication::quit(); });
        QTimer::singleShot(0, [&] { frame->openTextFile(novel.path); });
        QCoreApplication::exec();
        tree->expandAll();
        QList<QTreeWidgetItem *> chapters;
        for (int v = 0; v < tree->topLevelItemCount(); ++v)
            for (int c = 0; c < tree->topLevelItem(v)->childCount(); ++c)
                chapters.append(tree->topLevelItem(v)->child(c));

        // One selection after the other: the next starts when the previous page has loaded.
        QList<double> times;
        QElapsedTimer sinceSelection;
        int next = 0;
        const auto selectNext = [&] {
            QTreeWidgetItem *item = chapters.at((next * 37 + 11) % chapters.size());
            ++next;
            sinceSelection.start();
            tree->setCurrentItem(item);
        };
        QObject::connect(preview->WebBrowser1(), &QWebEngineView::loadFinished, [&](bool ok) {
            if (!ok)
                return;
            times.append(sinceSelection.nsecsElapsed() / 1e6);
            if (times.size() == selections + 1)
                QCoreApplication::quit();
            else
                QTimer::singleShot(0, selectNext);
        });
        QTimer::singleShot(0, selectNext);
        QCoreApplication::exec();

        times.removeFirst(); // the first page starts the browser's renderer
        std::sort(times.begin(), times.end());
        state.SetIterationTime(times.at(times.size() / 2) / 1e3);
        state.counters["median_ms"] = times.at(times.size() / 2);
        state.counters["p90_ms"] = times.at(times.size() * 9 / 10);
        state.counters["max_ms"] = times.last();
        state.counters["chapters"] = double(chapters.size());
    }
}
BENCHMARK(BM_SelectChapterToLoadFinished)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The browser's sandbox cannot run as root; the offscreen platform has no GPU.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    registerScriptGatePlatform();
    QApplication app(argc, argv);
    applyQuirnLook(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
