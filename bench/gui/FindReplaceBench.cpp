// Find and replace in a 20 MB, 3 000-chapter novel through the window: how long a search for
// the commonest character and a replace-all of it take, the longest gap between two ticks of
// a 10 ms timer on the interface thread meanwhile (the window must not freeze), how long an
// undo and a redo of that replace-all hold the interface thread (they rebuild the tree), and
// how much memory the undo step keeps when every line changed.

#include "BenchSupport.h"

#include "ui/BoxMain.h"
#include "ui/ChapterTree.h"
#include "ui/FindReplacePanel.h"
#include "ui/MainWindow.h"
#include "ui/UiLook.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <functional>

namespace {

NovelShape twentyMegabytes()
{
    NovelShape shape;
    shape.linesPerChapter = 148;
    return shape;
}

double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096 / 1e6 : 0;
}

// Runs start, then the event loop until finished is emitted; answers the elapsed time and
// the longest gap between ticks meanwhile.
template <typename Sender, typename Signal>
std::pair<double, qint64> timed(Sender *sender, Signal finished, const std::function<void()> &start)
{
    QElapsedTimer elapsed;
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticks, &QTimer::timeout, [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
    const QMetaObject::Connection done = QObject::connect(sender, finished, [] { QCoreApplication::quit(); });
    QTimer::singleShot(0, [&] {
        ticks.start(10);
        sinceTick.start();
        elapsed.start();
        start();
    });
    QCoreApplication::exec();
    QObject::disconnect(done);
    return {elapsed.nsecsElapsed() / 1e6, longestGap};
}

void BM_FindAndReplaceThroughTheWindow(benchmark::State &state)
{
    NovelFile novel(NovelEncoding::UTF8, twentyMegabytes());
    for (auto _ : state) {
        TQuirn_Main::Options options;
        options.startupCheck = false;
        TQuirn_Main window(options);
        window.show();
        TFBoxMain *frame = window.FBoxMain();
        timed(frame, &TFBoxMain::jobFinished, [&] { frame->openTextFile(novel.path); });

        FindReplacePanel *panel = frame->findPanel();
        panel->open();
        panel->findEdit()->setText(QStringLiteral("的"));
        panel->replaceEdit()->setText(QStringLiteral("之"));
        const auto [searchMs, searchGap] = timed(panel, &FindReplacePanel::searchFinished, [&] { panel->search(); });

        const double before = residentMegabytes();
        // The replace-all ends with the search that lists what is left.
        const auto [replaceMs, replaceGap] = timed(panel, &FindReplacePanel::searchFinished,
                                                   [&] { panel->replaceAll(); });
        const double after = residentMegabytes();

        QElapsedTimer undo;
        undo.start();
        frame->undoEdit();
        const double undoMs = undo.nsecsElapsed() / 1e6;
        undo.start();
        frame->redoEdit();
        const double redoMs = undo.nsecsElapsed() / 1e6;
        state.SetIterationTime(replaceMs / 1e3);

        state.counters["search_ms"] = searchMs;
        state.counters["search_longest_gap_ms"] = double(searchGap);
        state.counters["replace_all_ms"] = replaceMs;
        state.counters["replace_all_longest_gap_ms"] = double(replaceGap);
        state.counters["undo_ms"] = undoMs;
        state.counters["redo_ms"] = redoMs;
        state.counters["undo_step_megabytes"] = after - before;
        state.counters["lines"] = double(window.workspace().TxtLines.size());
        state.counters["megabytes"] = double(novel.bytes) / 1e6;
    }
}
BENCHMARK(BM_FindAndReplaceThroughTheWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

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
