/*
 * Checks how ad rules are gathered and applied. Rules come from a base list and from online
 * entries whose markers occur in the book. bookWith builds a workspace whose base list holds a
 * padded, an empty and a wildcard line, together with an empty online list, so each test changes
 * only what it checks.
 */
#include "adfilter/AdRemoval.h"

#include "core/Settings.h"

#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

QJsonObject adList(const char *json) { return QJsonDocument::fromJson(json).object(); }

Workspace bookWith(const QStringList &lines)
{
    Workspace workspace;
    workspace.TxtLines = lines;
    workspace.Parm.RunPram.BaseADList = QStringLiteral(" 广告 \r\n\r\n<b>*</b>");
    // An empty object still counts as having an online list; resetting it is one of the conditions
    // that stops the run.
    workspace.onlineAdList = QJsonObject();
    return workspace;
}

const QStringList fiveLines{QStringLiteral("第一章"), QStringLiteral("正文广告<b>x</b>"), QStringLiteral("正文"),
                            QStringLiteral("<b>y</b>"), QStringLiteral("完")};

TEST(AdRemovalTest, RunsOnlyWhenSwitchedOnWithFiveLinesAndAnOnlineList)
{
    struct Case {
        const char *name;
        void (*prepare)(Workspace &);
    };
    // Each case breaks one condition of a workspace that would otherwise be cleaned, so no message
    // and no change may follow.
    const Case cases[] = {
        {"switched off", [](Workspace &w) { w.Parm.TXTPram.zhang.AutoDelAd = false; }},
        {"four lines", [](Workspace &w) { w.TxtLines = w.TxtLines.toStringList().first(4); }},
        {"no online list", [](Workspace &w) { w.onlineAdList.reset(); }},
        {"no rules at all", [](Workspace &w) { w.Parm.RunPram.BaseADList = QStringLiteral(" \r\n "); }},
    };
    for (const Case &c : cases) {
        Workspace workspace = bookWith(fiveLines);
        c.prepare(workspace);
        const TextLines before = workspace.TxtLines;
        RecordingStatusView view;
        EXPECT_EQ(RemoveAds(workspace, view), UserMessage()) << c.name;
        EXPECT_EQ(workspace.TxtLines, before) << c.name;
    }
}

TEST(AdRemovalTest, CountsChangedLinesOnce)
{
    Workspace workspace = bookWith(fiveLines);
    RecordingStatusView view;
    EXPECT_EQ(RemoveAds(workspace, view), UserMessage::withOk(QStringLiteral("已经处理广告：2 条")));
    EXPECT_EQ(workspace.TxtLines[1], QStringLiteral("正文"));
    EXPECT_EQ(workspace.TxtLines[3], QString());
    EXPECT_EQ(workspace.TxtLines.size(), 5);
    EXPECT_EQ(view.texts(), (QStringList{QStringLiteral("正在处理广告文字"), QStringLiteral("正在处理广告文字")}));

    Workspace clean = bookWith(
        {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"), QStringLiteral("四"), QStringLiteral("五")});
    EXPECT_EQ(RemoveAds(clean, view), UserMessage());
}

TEST(AdRemovalTest, DefaultGeneralRulesLoseTheControlCharacterOfTheStoredDefault)
{
    // The stored default ends two of its lines with U+0003, which the rule trimming removes.
    ScopedSettings settings;
    // Under scoped settings, LoadSystemIni fills the base list from the stored default, which
    // adRuleLines splits into trimmed rule lines.
    Workspace workspace;
    LoadSystemIni(workspace);
    EXPECT_EQ(adRuleLines(workspace.Parm.RunPram.BaseADList),
              (QStringList{QStringLiteral("<strong>*</strong>"), QStringLiteral("<a*/a>"),
                           QStringLiteral("|123456789;|&#*")}));
}

TEST(AdRemovalTest, AddsTheRulesOfMarkersTheBookContains)
{
    // Expected: a numeric keyID and list value are taken as text, a blank rule and one already
    // held are dropped, empty or missing keys and lists are skipped, and a keyID with | parts
    // matches when one part occurs in the book.
    const QJsonObject list = adList(R"({"list": [
        {"keyID": "site.com", "list": ["SITE.COM提醒您", " ", "广告"]},
        {"keyID": "Site.com", "list": ["upper"]},
        {"keyID": "", "list": ["empty"]},
        {"list": ["nokey"]},
        {"keyID": "site.com"},
        {"keyID": 123, "list": ["数字", 7]},
        {"keyID": "absent", "list": ["正文"]},
        {"keyID": "none|第123|", "list": ["either"]}
    ]})");
    QStringList rules{QStringLiteral("广告")};
    appendOnlineAdRules(rules, list, {QStringLiteral("Visit SITE.com"), QStringLiteral("第123章")});
    EXPECT_EQ(rules,
              (QStringList{QStringLiteral("广告"), QStringLiteral("SITE.COM提醒您"), QStringLiteral("数字"),
                           QStringLiteral("7"), QStringLiteral("either")}));

    // A marker may span the line break the book text is joined with.
    QStringList joined;
    appendOnlineAdRules(joined, adList(R"({"list": [{"keyID": "a\r\nb", "list": ["r"]}]})"),
                        {QStringLiteral("A"), QStringLiteral("B")});
    EXPECT_EQ(joined, QStringList{QStringLiteral("r")});

    // A long book is searched a part at a time: a marker across the parts' edge is still found.
    QStringList longBook(3000, QString(1000, QLatin1Char('x')));
    QString markers;
    QStringList expected;
    for (int i = 900; i < 1200; ++i) {
        longBook[i] = QStringLiteral("MARK%1").arg(i) + longBook[i];
        longBook[i - 1] += QStringLiteral("End%1").arg(i);
        markers += QStringLiteral(R"({"keyID": "end%1\r\nmark%1", "list": ["r%1"]},)").arg(i);
        expected.append(QStringLiteral("r%1").arg(i));
    }
    QStringList found;
    // The trailing entry without a list keeps the array valid JSON after the last generated comma.
    const QByteArray json = QStringLiteral(R"({"list": [%1 {"keyID": "none"}]})").arg(markers).toUtf8();
    appendOnlineAdRules(found, adList(json.constData()), longBook);
    EXPECT_EQ(found, expected);

    QStringList untouched{QStringLiteral("x")};
    appendOnlineAdRules(untouched, adList(R"({"uptime": "1"})"), {QStringLiteral("x")});
    EXPECT_EQ(untouched, QStringList{QStringLiteral("x")});
}

TEST(AdRemovalTest, OnlineRuleEqualToAHeldOneIgnoringCaseIsNotRepeated)
{
    Workspace workspace = bookWith({QStringLiteral("abcABC"), QStringLiteral("二"), QStringLiteral("三"),
                                    QStringLiteral("四"), QStringLiteral("ÄäÄ")});
    workspace.Parm.RunPram.BaseADList = QStringLiteral("abc\r\nä*|");
    workspace.onlineAdList = adList(R"({"list": [{"keyID": "abc", "list": ["ABC", "Ä*|"]}]})");
    RecordingStatusView view;
    EXPECT_EQ(RemoveAds(workspace, view), UserMessage::withOk(QStringLiteral("已经处理广告：2 条")));
    EXPECT_EQ(workspace.TxtLines[0], QStringLiteral("ABC"));
    EXPECT_EQ(workspace.TxtLines[4], QStringLiteral("ÄÄ"));
}

TEST(AdRemovalTest, DiagnosticSwitchSendsTheReportToTheMemo)
{
    Workspace workspace = bookWith(fiveLines);
    // MobiBug sends the change report to the memo exactly once; without it, no memo call is made.
    workspace.MobiBug = true;
    RecordingStatusView view;
    RemoveAds(workspace, view);
    QStringList memos;
    for (const QString &call : view.calls) {
        if (call.startsWith(QLatin1String("Memo:")))
            memos.append(call);
    }
    ASSERT_EQ(memos.size(), 1);
    EXPECT_TRUE(memos[0].startsWith(QStringLiteral("Memo:=====================\n行号：1\n原文：正文广告<b>x</b>\n")));
    EXPECT_TRUE(memos[0].contains(QStringLiteral("行号：3\n")));

    Workspace quiet = bookWith(fiveLines);
    RecordingStatusView silent;
    RemoveAds(quiet, silent);
    EXPECT_FALSE(silent.calls.join(QLatin1Char('|')).contains(QLatin1String("Memo:")));
}

} // namespace
