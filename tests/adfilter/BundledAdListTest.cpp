/*
 * Runs the bundled ad list through the whole removal path. RemoveAds is run on a table of typical
 * injected lines, then CleanLines on a shared corpus of classic books, where only the listed lines
 * may change. Story sentences that share banner words, and markup around real text, show what must
 * stay.
 */
#include "adfilter/AdCleaner.h"
#include "adfilter/AdRemoval.h"
#include "adfilter/OnlineAdList.h"
#include "core/Settings.h"
#include "core/WorkspaceText.h"

#include "TestSupport.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

TEST(BundledAdListTest, RemovesTypicalInjectedTextAndKeepsTheStory)
{
    struct Case {
        QString line;
        QString cleaned;
    };
    // Each row pairs a line with its expected result: a line that is all advertisement becomes
    // empty, and a banner ahead of story text leaves the story. Markup tags and the lowercase
    // entity &nbsp; go, while the uppercase &NBSP; stays.
    const Case cases[] = {
        {QStringLiteral("天才一秒记住本站地址：[笔趣阁]https://www.biquge.com最快更新！无广告！"), QString()},
        {QStringLiteral("一秒记住【笔趣阁 www.biquge.info】，精彩小说无弹窗免费阅读！林动睁开眼。"),
         QStringLiteral("林动睁开眼。")},
        {QStringLiteral("请记住本书首发域名：biquge.com。笔趣阁手机版阅读网址：m.biquge.com"), QString()},
        {QStringLiteral("手机用户请浏览m.abc.com阅读，更优质的阅读体验。"), QString()},
        {QStringLiteral("本书首发来自17K小说网，第一时间看正版内容！"), QString()},
        {QStringLiteral("章节错误,点此举报(免注册),举报后维护人员会在两分钟内校正章节内容,请耐心等待。"), QString()},
        {QStringLiteral("-->>本章未完，点击下一页继续阅读"), QString()},
        {QStringLiteral("顶点小说 ２３ＵＳ．ＣＯＭ更新最快"), QString()},
        {QStringLiteral(
             "申明:本书由奇书网(Www.Qisuu.Com)自网络收集整理制作,仅供预览交流学习使用,版权归原作者和出版社所有,"
             "如果喜欢,请支持订阅购买正版."),
         QString()},
        {QStringLiteral("更多精彩好书，更多原创电子书，请登陆SJTXT小说下载网--www.sjtxt.com"), QString()},
        {QStringLiteral("他笑了。&nbsp;&nbsp;&NBSP;她也笑了。"), QStringLiteral("他笑了。&NBSP;她也笑了。")},
        {QStringLiteral("第一段<br />第二段<br/>第三段<BR>"), QStringLiteral("第一段第二段第三段")},
        {QStringLiteral("<p>正文</p>"), QStringLiteral("正文")},
        {QStringLiteral("<div class=\"ad\">正文</div>"), QStringLiteral("正文")},
        {QStringLiteral("他记住了本站的地址，一秒也没有忘。"), QStringLiteral("他记住了本站的地址，一秒也没有忘。")},
        {QStringLiteral("　　他说：“这一页继续阅读。”"), QStringLiteral("　　他说：“这一页继续阅读。”")},
    };
    Workspace workspace;
    // Hands the bundled list to RemoveAds through the workspace.
    workspace.onlineAdList = bundledAdList();
    for (const Case &c : cases)
        workspace.TxtLines.append(c.line);
    RecordingStatusView view;
    RemoveAds(workspace, view);
    // Results are matched to rows by index, so emptied lines must stay in place as empty lines
    // rather than being dropped.
    for (qsizetype i = 0; i < workspace.TxtLines.size(); ++i)
        EXPECT_EQ(workspace.TxtLines[i], cases[i].cleaned) << cases[i].line.toStdString();
}

TEST(BundledAdListTest, CorpusLosesOnlyTheDownloadSiteStamps)
{
    if (!QFileInfo(corpusPath(QString())).isDir())
        GTEST_SKIP() << "skipped: the shared corpus is absent (" << corpusPath(QString()).toStdString() << ")";
    ScopedSettings settings;
    struct Case {
        const char *file;
        QList<qsizetype> changed;
    };
    // Each book lists the indices of the lines expected to change, in the order CleanLines reports
    // them; an empty list means the book must come through unchanged.
    const Case cases[] = {
        {"jingshi-tongyan.txt", {2, 4996}},
        {"liaozhai-juan1-3.txt", {2, 699, 2072, 3127, 4026}},
        {"hongloumeng.txt", {}},
        {"sanguo-yanyi.txt", {}},
        {"xiyouji.txt", {}},
        {"xiyouji-trad.txt", {}},
        {"rulin-waishi.txt", {}},
        {"aq-zhengzhuan.txt", {}},
    };
    for (const Case &c : cases) {
        Workspace workspace;
        LoadSystemIni(workspace);
        workspace.Parm.BookPram.BookPath = corpusPath(QString::fromLatin1(c.file));
        ASSERT_NE(LoadTxt(workspace, LoadMode::Auto), LoadMode::None) << c.file;
        // Base rules come from settings, then the bundled online rules, which appendOnlineAdRules
        // picks with this book's lines in view.
        QStringList rules = adRuleLines(workspace.Parm.RunPram.BaseADList);
        appendOnlineAdRules(rules, bundledAdList(), workspace.TxtLines);
        RecordingStatusView view;
        QList<qsizetype> changed;
        // Each returned ADParm carries the changed line's index with its text before and after the
        // change.
        for (const ADParm &change : CleanLines(workspace, rules, view, true)) {
            changed.append(change.index);
            // A stamp glued to the end of a paragraph goes; the paragraph stays.
            EXPECT_TRUE(change.Oldstr.startsWith(change.NewStr)) << c.file;
            EXPECT_FALSE(change.NewStr.contains(QLatin1String("sjtxt"), Qt::CaseInsensitive)) << c.file;
        }
        EXPECT_EQ(changed, c.changed) << c.file;
    }
}

} // namespace
