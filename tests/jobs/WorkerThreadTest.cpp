// The engine driven from a worker thread the way the desktop drives it: every call of the
// pipeline host goes to the interface thread through handOver, and the interface thread may
// stop the job and wait for it at any moment.

#include "TestSupport.h"
#include "jobs/HandOver.h"
#include "jobs/ImportJob.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <gtest/gtest.h>

#include <latch>
#include <thread>

namespace {

QByteArray novel()
{
    QString text = QStringLiteral("书名\n");
    for (int chapter = 1; chapter <= 4; ++chapter) {
        text += QStringLiteral("第%1章 标题\n").arg(chapter);
        for (int line = 0; line < 6; ++line)
            text += QStringLiteral("他说的第%1句话。\n").arg(line);
    }
    return text.toUtf8();
}

// The window's side: each call runs on the interface thread and is recorded there.
class HandingHost : public PipelineHost {
public:
    HandingHost(QObject *window, std::stop_token stop)
        : m_window(window)
        , m_stop(std::move(stop))
    {
    }

    void GetBoxParm(MobiParm &parm) override
    {
        if (beforeFirstCall)
            beforeFirstCall->count_down();
        onWindow(QStringLiteral("GetBoxParm"), [&] { parm.TXTPram.zhang.Types = ZMode::isStr; });
    }
    StatusView &createStatusView() override { return view; }
    void ShowEncTxt(LoadMode encoding, const QString &) override
    {
        onWindow(QStringLiteral("ShowEncTxt:") + loadModeName(encoding));
    }
    void FormatTreeView(const Book &book) override { onWindow(QStringLiteral("FormatTreeView:%1").arg(book.size())); }
    void setHasBook(bool hasBook) override { onWindow(QStringLiteral("setHasBook:%1").arg(hasBook)); }

    RecordingStatusView view;
    QStringList calls; // written on the interface thread only
    bool allOnWindowThread = true;
    std::latch *beforeFirstCall = nullptr;

private:
    void onWindow(const QString &call, const std::function<void()> &work = {})
    {
        handOver(
            m_window,
            [&] {
                allOnWindowThread &= QThread::currentThread() == m_window->thread();
                calls.append(call);
                if (work)
                    work();
            },
            m_stop);
    }

    QObject *m_window;
    std::stop_token m_stop;
};

class WorkerThreadTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "test_jobs";
        static char *argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
    }

    TempFolder folder;
    QObject window;
    // A settings file of the test's own, handed to the workspace instead of the environment.
    SettingsFile settings{folder.filePath(QStringLiteral("Quirn.ini"))};
};

TEST_F(WorkerThreadTest, ALoadOnAWorkerHandsEveryWindowCallToTheInterfaceThread)
{
    Workspace workspace;
    workspace.settings = settings;
    workspace.Parm.BookPram.BookPath = folder.write(QStringLiteral("书.txt"), novel());
    std::stop_source stop;
    HandingHost host(&window, stop.get_token());
    LoadOutcome outcome;
    QEventLoop loop;
    std::jthread worker([&] {
        outcome = runLoadPipeline(workspace, {}, host, stop.get_token());
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();

    EXPECT_EQ(outcome.status, JobStatus::Done);
    EXPECT_TRUE(host.allOnWindowThread);
    EXPECT_EQ(host.calls,
              (QStringList{QStringLiteral("GetBoxParm"), QStringLiteral("ShowEncTxt:UTF8"),
                           QStringLiteral("FormatTreeView:1"), QStringLiteral("setHasBook:1")}));
    EXPECT_EQ(workspace.BookJson.first().list.size(), 5); // the preface and four chapters
}

TEST_F(WorkerThreadTest, StoppingAndWaitingWhileTheWorkerWaitsForTheWindowEndsTheJobUnchanged)
{
    Workspace workspace;
    workspace.settings = settings;
    workspace.Parm.BookPram.BookPath = folder.write(QStringLiteral("书.txt"), novel());
    workspace.TxtLines = QStringList{QStringLiteral("旧的一行")};
    const Book before{Volume{QStringLiteral("旧"), 0, 0, 1, {Chapter{QStringLiteral("旧章"), 0, 0, 1, 1, 99999}}}};
    workspace.BookJson = before;

    std::latch waiting(1);
    LoadOutcome outcome;
    std::optional<HandingHost> host;
    std::jthread worker([&](std::stop_token stop) {
        host.emplace(&window, stop);
        host->beforeFirstCall = &waiting;
        outcome = runLoadPipeline(workspace, {}, *host, stop);
    });
    // The interface thread closes the window: it asks the job to stop and waits for it
    // without handling any event in between.
    waiting.wait();
    worker.request_stop();
    worker.join();

    EXPECT_EQ(outcome.status, JobStatus::Cancelled);
    EXPECT_EQ(workspace.BookJson, before);
    EXPECT_EQ(workspace.TxtLines, QStringList{QStringLiteral("旧的一行")});
    // A dropped hand-over never runs later either.
    QCoreApplication::processEvents();
    EXPECT_TRUE(host->calls.isEmpty());
}

} // namespace
