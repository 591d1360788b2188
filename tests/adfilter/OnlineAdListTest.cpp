/*
 * Tests LoadOnlineAdList against a local HTTP server that serves a valid list, a truncated one and
 * a bare array, with the address set as adListUrl in the [Web] settings section. When nothing
 * usable arrives, the bundled list is held. A fetched list replaces it and sets the version label
 * from its trimmed uptime, and a later broken fetch keeps it.
 */
#include "adfilter/OnlineAdList.h"

#include "LocalHttpServer.h"
#include "TestSupport.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace {

class OnlineAdListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        httplib::Server &s = server.server();
        s.Get("/adlist.json", [](const httplib::Request &, httplib::Response &r) {
            // The blanks around uptime must be trimmed away in the version label.
            r.set_content(R"({"uptime": " 2021-01-05 ", "list": [{"keyID": "site", "list": ["rule"]}]})",
                          "application/json");
        });
        s.Get("/broken.json", [](const httplib::Request &, httplib::Response &r) {
            r.set_content(R"({"uptime": "2021-01-05", "list": [)", "application/json");
        });
        s.Get("/array.json",
              [](const httplib::Request &, httplib::Response &r) { r.set_content("[1, 2]", "application/json"); });
        ASSERT_TRUE(server.start());
    }

    QByteArray webSection(const char *adList) const
    {
        return "[Web]\nadListUrl=" + server.url(QString::fromLatin1(adList)).toUtf8() + "\n";
    }

    LocalHttpServer server;
};

TEST_F(OnlineAdListTest, BundledListServesWhenNothingCanBeFetched)
{
    const QJsonObject bundled = bundledAdList();
    ASSERT_FALSE(bundled.value(QLatin1String("list")).toArray().isEmpty());
    // No address, a missing path, invalid JSON and a top-level array must each end with the
    // bundled list held.
    const QByteArray settingsTexts[] = {QByteArray(), webSection("/missing.json"), webSection("/broken.json"),
                                        webSection("/array.json")};
    for (const QByteArray &text : settingsTexts) {
        ScopedSettings settings(text);
        Workspace workspace;
        EXPECT_EQ(adListVersionLabel(workspace), QStringLiteral("AD版本:未知"));
        LoadOnlineAdList(workspace);
        ASSERT_TRUE(workspace.onlineAdList.has_value()) << text.toStdString();
        EXPECT_EQ(*workspace.onlineAdList, bundled) << text.toStdString();
    }
}

TEST_F(OnlineAdListTest, FetchedListReplacesTheHeldOneAndABrokenOneLeavesIt)
{
    Workspace workspace;
    {
        ScopedSettings settings(webSection("/adlist.json"));
        // The workspace keeps the list after the ScopedSettings block ends, so the later label
        // still reads the fetched version.
        workspace.settings = settings.file();
        LoadOnlineAdList(workspace);
    }
    EXPECT_EQ(adListVersionLabel(workspace), QStringLiteral("AD版本:2021-01-05"));
    {
        ScopedSettings settings(webSection("/broken.json"));
        workspace.settings = settings.file();
        LoadOnlineAdList(workspace);
    }
    EXPECT_EQ(adListVersionLabel(workspace), QStringLiteral("AD版本:2021-01-05"));
}

} // namespace
