/*
 * Runs the startup check against a local HTTP server whose settings file points it at an
 * advertisement-list address and a version address. The fixture serves a valid list, a version
 * notice and a stalling address that only answers when the test releases it or after twenty
 * seconds. One test reads the fetched list, its version label and the update notice, plus the
 * fallback to the bundled list without addresses. The other runs the check on a thread, waits
 * until the stalling handler has been entered, requests a stop and checks that the job ended
 * before the server answered.
 */
#include "jobs/StartupCheckJob.h"

#include "adfilter/OnlineAdList.h"

#include "LocalHttpServer.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <latch>
#include <mutex>
#include <thread>

namespace {

class StartupCheckJobTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        httplib::Server &s = server.server();
        s.Get("/adlist.json", [](const httplib::Request &, httplib::Response &r) {
            r.set_content(R"({"uptime": "2021-01-05", "list": [{"keyID": "site", "list": ["rule"]}]})",
                          "application/json");
        });
        s.Get("/softvar.json", [](const httplib::Request &, httplib::Response &r) {
            // The notes use "/n" as the line break, which the result shows as CRLF with one after
            // the last line too.
            r.set_content(R"({"quirn_pc": "99.0.0.0", "info_pc": [{"var": "99.0.0.0", "info": "新/n功能"}]})",
                          "text/plain; charset=utf-8");
        });
        // Answers when the test releases it, or after 20 s: well inside the fetch's own time
        // limit, so a check that does not stop receives this answer.
        s.Get("/stalling.json", [this](const httplib::Request &, httplib::Response &r) {
            // Lets the test know the fetch has actually reached the server before it requests the
            // stop.
            stallingReached.count_down();
            std::unique_lock lock(mutex);
            // The predicate guards against spurious wake-ups and against a release that came
            // before the wait.
            released.wait_for(lock, std::chrono::seconds(20), [this] { return isReleased; });
            // Set even when the wait times out, so it shows whether the handler got as far as
            // answering.
            stallingAnswered = true;
            r.set_content("{}", "application/json");
        });
        ASSERT_TRUE(server.start());
    }

    // Releasing here keeps a still-waiting handler from holding the server's shutdown for twenty
    // seconds.
    void TearDown() override { release(); }

    void release()
    {
        const std::lock_guard lock(mutex);
        isReleased = true;
        released.notify_all();
    }

    QByteArray webSection(const char *adList, const char *softVar) const
    {
        // Builds a [Web] section whose two addresses point at paths on the local server.
        return "[Web]\nadListUrl=" + server.url(QString::fromLatin1(adList)).toUtf8()
            + "\nsoftVarUrl=" + server.url(QString::fromLatin1(softVar)).toUtf8() + "\n";
    }

    // Declared before the server, which ends its handlers before these go.
    std::latch stallingReached{1};
    std::mutex mutex;
    std::condition_variable released;
    bool isReleased = false;
    bool stallingAnswered = false;
    LocalHttpServer server;
};

TEST_F(StartupCheckJobTest, AnswersTheListTheLabelAndTheNotice)
{
    const TempFolder folder;
    const SettingsFile settings(folder.write(QStringLiteral("Quirn.ini"), webSection("/adlist.json", "/softvar.json")));
    const StartupCheckResult result = runStartupCheck(settings);
    EXPECT_EQ(result.status, JobStatus::Done);
    ASSERT_TRUE(result.onlineAdList.has_value());
    EXPECT_EQ(result.onlineAdList->value(QLatin1String("uptime")).toString(), QStringLiteral("2021-01-05"));
    // The label is the list's uptime behind a fixed prefix.
    EXPECT_EQ(result.adVersionLabel, QStringLiteral("AD版本:2021-01-05"));
    EXPECT_TRUE(result.newVersion);
    EXPECT_EQ(result.latest, QStringLiteral("99.0.0.0"));
    EXPECT_EQ(result.notes, QStringLiteral("新\r\n功能\r\n"));

    // Without addresses the bundled list serves and no notice shows.
    const StartupCheckResult quiet = runStartupCheck(SettingsFile(folder.filePath(QStringLiteral("none.ini"))));
    EXPECT_EQ(quiet.adVersionLabel,
              QStringLiteral("AD版本:") + bundledAdList().value(QLatin1String("uptime")).toString());
    EXPECT_FALSE(quiet.newVersion);
}

TEST_F(StartupCheckJobTest, StopEndsAFetchThatHangs)
{
    const TempFolder folder;
    const SettingsFile settings(
        folder.write(QStringLiteral("Quirn.ini"), webSection("/stalling.json", "/softvar.json")));
    std::stop_source stop;
    StartupCheckResult result;
    // The check runs on its own thread because the test thread must wait for the handler and then
    // request the stop.
    std::thread worker([&] { result = runStartupCheck(settings, stop.get_token()); });
    stallingReached.wait();
    stop.request_stop();
    worker.join();

    EXPECT_EQ(result.status, JobStatus::Cancelled);
    EXPECT_FALSE(result.newVersion);
    // The flag is written by the server thread under this mutex, so it is read under it too.
    const std::lock_guard lock(mutex);
    EXPECT_FALSE(stallingAnswered) << "the job waited for the server instead of stopping";
}

} // namespace
