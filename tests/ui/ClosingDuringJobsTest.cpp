// The window destroyed while its jobs run: the destruction returns without waiting for work
// nobody will see, nothing crashes, and nothing reaches the disk or the network after it.

#include "LocalHttpServer.h"
#include "UiTestSupport.h"

#include "ui/BoxMain.h"
#include "ui/ChapterTree.h"
#include "ui/CoverEditor.h"
#include "ui/IconButton.h"
#include "ui/JobRunner.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <chrono>
#include <map>
#include <stdexcept>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

constexpr int jobTimeout = 60000;

// Every file below folder with its size and time of change.
std::map<QString, std::pair<qint64, QDateTime>> folderState(const QString &folder)
{
    std::map<QString, std::pair<qint64, QDateTime>> state;
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QFileInfo file(files.next());
        state[file.filePath()] = {file.size(), file.lastModified()};
    }
    return state;
}

// Destroys the window and answers how long that took, for the log.
qint64 destroyWindow(TestWindow &test)
{
    QElapsedTimer clock;
    clock.start();
    test.window.reset();
    return clock.elapsed();
}

// After the window has gone, the work folder and the settings file stay as they are.
void expectNothingWrittenAfter(TestWindow &test)
{
    const auto files = folderState(test.folder.path());
    const QByteArray settings = test.settings->content();
    QTest::qWait(500);
    QCOMPARE(folderState(test.folder.path()), files);
    QCOMPARE(test.settings->content(), settings);
}

void importNovel(TestWindow &test, int chapters)
{
    dropFiles(test.tree()->viewport(), {test.writeText(u"长篇.txt"_s, novelText(chapters))});
    QTRY_VERIFY_WITH_TIMEOUT(!test.frame()->busy(), jobTimeout);
    QVERIFY(test.tree()->topLevelItemCount() > 0);
}

// A cover search service whose pictures never finish arriving until released.
class StalledCoverServer {
public:
    StalledCoverServer()
    {
        httplib::Server &server = m_http.server();
        server.Get("/webh/mysoft/getImage.php", [this](const httplib::Request &, httplib::Response &response) {
            const QString answer = uR"(["%1", "%2"])"_s.arg(m_http.url(u"/p/1.png"_s), m_http.url(u"/p/2.png"_s));
            response.set_content(answer.toStdString(), "application/json");
        });
        server.Get(R"(/p/\d\.png)", [this](const httplib::Request &, httplib::Response &response) {
            ++m_pictureRequests;
            while (!m_released)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            response.set_content("", "image/png");
        });
        m_running = m_http.start();
    }
    ~StalledCoverServer() { m_released = true; }

    bool isRunning() const { return m_running; }
    QString address() const { return m_http.url(QString()); }
    int pictureRequests() const { return m_pictureRequests; }
    void release() { m_released = true; }

private:
    std::atomic<int> m_pictureRequests = 0;
    std::atomic<bool> m_released = false;
    LocalHttpServer m_http;
    bool m_running = false;
};

} // namespace

class ClosingDuringJobsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpUiTests(); }

    void duringAConversion()
    {
        TestWindow test;
        importNovel(test, 1500);
        QTest::mouseClick(test.frame()->convertButton(), Qt::LeftButton);
        QVERIFY(test.frame()->busy());
        // The overlay stands: the worker talks to the interface thread from now on.
        QTRY_VERIFY_WITH_TIMEOUT(!overlays(test.window.get()).isEmpty(), jobTimeout);
        QVERIFY(test.frame()->busy());
        qInfo() << "closed during a conversion in" << destroyWindow(test) << "ms";
        expectNothingWrittenAfter(test);
    }

    void duringRuleSuggestions()
    {
        TestWindow test;
        importNovel(test, 1500);
        // The import has ended and handed the text to the suggestions, which run on.
        QSignalSpy found(test.frame(), &TFBoxMain::suggestionsFound);
        QVERIFY(test.window->jobs().busy());
        qInfo() << "closed during rule suggestions in" << destroyWindow(test) << "ms";
        QCOMPARE(found.count(), 0);
        expectNothingWrittenAfter(test);
    }

    void duringACoverSearch()
    {
        StalledCoverServer server;
        QVERIFY(server.isRunning());
        TestWindow test;
        // A window made anew reads the settings naming the server.
        test.window.reset();
        QFile settings(test.settings->path());
        QVERIFY(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
        settings.write(
            u"[system]\r\ndir=%1/\r\n[Web]\r\ncoverServer=%2\r\n"_s.arg(test.folder.path(), server.address()).toUtf8());
        settings.close();
        TQuirn_Main::Options options;
        options.startupCheck = false;
        test.window = std::make_unique<TQuirn_Main>(options);
        test.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(test.window.get()));

        auto *editor = test.window->findChild<TFrameImage *>();
        QVERIFY(editor);
        QTest::mouseClick(editor->findChild<IconButton *>(u"Image1"_s), Qt::LeftButton);
        QVERIFY(editor->isSearching());
        QTRY_COMPARE_WITH_TIMEOUT(server.pictureRequests(), 1, jobTimeout);

        // The fetch under way is abandoned: a close that waited for it would wait for the
        // fetch's own time-out of 60 s.
        const qint64 closing = destroyWindow(test);
        qInfo() << "closed during a cover search in" << closing << "ms";
        QVERIFY2(closing < 30000, qPrintable(u"%1 ms"_s.arg(closing)));
        server.release();
        QTest::qWait(500);
        QCOMPARE(server.pictureRequests(), 1);
        expectNothingWrittenAfter(test);
    }

    void aJobThatThrowsIsReported()
    {
        JobRunner jobs;
        QObject context;
        bool done = false;
        QString failure;
        jobs.start(
            JobRunner::Role::Workspace, &context,
            [](const std::stop_token &) -> int { throw std::runtime_error("broken"); }, [&](int) { done = true; },
            [&](const QString &what) { failure = what; });
        QVERIFY(jobs.busy(JobRunner::Role::Workspace));
        QTRY_VERIFY_WITH_TIMEOUT(!jobs.busy(), jobTimeout);
        QVERIFY(!done);
        QCOMPARE(failure, u"broken"_s);
    }
};

QTEST_MAIN(ClosingDuringJobsTest)
#include "ClosingDuringJobsTest.moc"
