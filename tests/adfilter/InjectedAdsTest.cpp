/*
 * Checks that the default rules remove every catalogued ad form wherever it sits in a line. These
 * rules are the base list from settings plus the bundled online list. Story sentences that borrow
 * banner words, brackets or a spoken address must come through whole. The rules are built once by
 * defaultRules and applied line by line through CleanLine.
 */
#include "adfilter/AdCleaner.h"
#include "adfilter/AdRemoval.h"
#include "adfilter/OnlineAdList.h"
#include "core/Settings.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Today's injected forms, each as one site would write it (invented sites and addresses).
const QString injectedAds[] = {
    QStringLiteral("天才一秒记住本站地址：[闲书阁]https://www.xianshuge.com最快更新！无广告！"),
    QStringLiteral("一秒记住【云海书屋 www.yunhai.info】，精彩小说无弹窗免费阅读！"),
    QStringLiteral("请记住本书首发域名：lanting8.com。"),
    QStringLiteral("请记住本书首发域名：ｌａｎｔｉｎｇ８。ｃｏｍ。"),
    QStringLiteral("闲书阁手机版阅读网址：m.xianshuge.net"),
    QStringLiteral("手机用户请浏览m.qingfeng.cc阅读，更优质的阅读体验。"),
    QStringLiteral("最新网址：ｍ．ｑｉｎｇｆｅｎｇ．ｃｏｍ"),
    QStringLiteral("记住网址 w w w . q i n g f e n g . c o m"),
    QStringLiteral("新书友请收藏：http://www.moyu520.org/book/3321/"),
    QStringLiteral("【推荐下，换源app追书真的好用，这里下载 shuyuanapp.org 大家去快可以试试吧。】"),
    QStringLiteral("【关注公众号：青灯书话，看书领现金红包！】"),
    QStringLiteral("（本章未完，请翻页）"),
    QStringLiteral("-->>本章未完，点击下一页继续阅读"),
    QStringLiteral("本章未完，请点击下一页继续阅读后面精彩内容！"),
    QStringLiteral("章节错误,点此报送(免注册),报送后维护人员会在两分钟内校正章节内容,请耐心等待。"),
    QStringLiteral("章节错误，点此举报（免注册）"),
    QStringLiteral("申明:本书由书香苑(Www.ShuXiangYuan.Com)自网络收集整理制作,仅供预览交流学习使用,"
                   "版权归原作者和出版社所有,如果喜欢,请支持订阅购买正版."),
    QStringLiteral("本书来自 http://www.pinshu.la/txt/88/"),
    QStringLiteral("本书首发来自墨鱼小说网"),
    QStringLiteral("ｗｗｗ．ｘｉａｎｓｈｕｇｅ．ｃｏｍ 最快更新"),
    QStringLiteral("百度搜索 墨鱼小说网 即可找到本书最新章节。"),
    QStringLiteral("【墨鱼小说网 ｍｏｙｕ．ｎｅｔ】"),
    QStringLiteral("下载APP免费阅读：app.kanshu99.com"),
    QStringLiteral("(https://m.tianya5.com)"),
    QStringLiteral("纯文字在线阅读本站域名 ｓｈｕ１２３．ｃｏｍ 手机同步阅读请访问 ｍ．ｓｈｕ１２３．ｃｏｍ"),
    QStringLiteral("天天小说网首发 https://www.tt5.org"),
    QStringLiteral("八一中文网 ｗｗＷ．８１ＺＷ．ｃｏＭ 首发"),
    QStringLiteral("笔下文学 bixia。cc 更新最快 无弹窗"),
    QStringLiteral("一秒记住ｈｔｔｐｓ：／／ｍ．ｂａｉｙｕｅ．ｏｒｇ"),
    QStringLiteral("手机请访问：ｍ．ｌｉｎｇｘｉ．ｉｎｆｏ"),
    QStringLiteral("记住本站：ｗｗｗ．ａｂｃｄｅ．ｎｅｔ。"),
    QStringLiteral("请到 x i a o s h u o 8 . c c 阅读最新章节"),
    QStringLiteral("最快更新无错小说阅读，请访问 www.wuzuo8.com 请收藏本站阅读最新小说！"),
    QStringLiteral("【手机阅读 m.qingdeng.top 书签永久有效】"),
    QStringLiteral("笔趣阁 ｘｂｉｑｕｇｅ．ｌａ 最快更新！"),
    QStringLiteral("一秒记住【顶点书院 www.dd88.cc】，更新快，无弹窗，免费读！"),
    QStringLiteral("【看书福利】关注公众号：书友夜航船，每天看书抽现金/点币！"),
    QStringLiteral("【领红包】现金or点币红包已经发放到你的账户！微信关注公.众.号【书友夜航船】领取！"),
    QStringLiteral("天才一秒钟就能记住：ｗｗｗ．ｐｉａｏｍｉａｏ．ｃｏｍ"),
    QStringLiteral("百度搜索“看小说”，免费看最新章节。"),
    QStringLiteral("八零电子书 www.80ebook.com 免费下载"),
};

// Story text with words that banners use too, brackets, an author's note and an address
// spoken about: none of it may go.
const QString sentences[][2] = {
    {QStringLiteral("　　林远记住了那个名字。"), QStringLiteral("他打开手机，阅读刚到的消息。")},
    {QStringLiteral("　　“下载完了吗？”她问。"), QStringLiteral("【叮！新手任务完成，奖励已发放。】")},
    {QStringLiteral("　　（他笑了笑，没有说话）"), QStringLiteral("窗外的雨更大了。")},
    {QStringLiteral("　　他在 github.com 上找到了那段代码。"), QStringLiteral("收藏的古书都堆在地上。")},
    {QStringLiteral("　　她在公众号上写文章，已经三年了。"), QStringLiteral("他关掉了电脑。")},
};

// Builds and compiles the rules from fresh default settings; the given lines are the book text
// passed to appendOnlineAdRules, so which bundled rules are added may depend on them.
QList<AdRule> defaultRules(const QStringList &lines)
{
    ScopedSettings settings;
    Workspace workspace;
    LoadSystemIni(workspace);
    QStringList rules = adRuleLines(workspace.Parm.RunPram.BaseADList);
    TextLines text;
    // appendOnlineAdRules takes TextLines, so the list is copied over line by line.
    for (const QString &line : lines)
        text.append(line);
    appendOnlineAdRules(rules, bundledAdList(), text);
    return compileAdRules(rules);
}

// Compared as UTF-8 so that a failure shows the text.
std::string cleaned(const QList<AdRule> &rules, const QString &line)
{
    const ADParm result = CleanLine(rules, line);
    // A line no rule touches is returned as given, so an untouched story compares equal to its
    // input.
    return (result.OKEY ? result.NewStr : line).toStdString();
}

// Tries each ad in three places for every sentence pair: as the whole line, glued to the end of
// the first sentence, and between both sentences. The first sentence begins with the full-width
// indent, which must survive too.
TEST(InjectedAdsTest, EveryFormGoesInEveryPositionAndTheStoryStays)
{
    QStringList book;
    for (const QString &ad : injectedAds)
        book.append(ad);
    const QList<AdRule> rules = defaultRules(book);
    for (const auto &pair : sentences) {
        const QString story = pair[0] + pair[1];
        // The pair alone must come through unchanged before any ad is added.
        EXPECT_EQ(cleaned(rules, story), story.toStdString());
        for (const QString &ad : injectedAds) {
            EXPECT_EQ(cleaned(rules, ad), "") << "whole line: " << ad.toStdString();
            EXPECT_EQ(cleaned(rules, pair[0] + ad), pair[0].toStdString()) << "paragraph end: " << ad.toStdString();
            EXPECT_EQ(cleaned(rules, pair[0] + ad + pair[1]), story.toStdString())
                << "between sentences: " << ad.toStdString();
        }
    }
}

// An address alone on a line is a site's stamp; inside a sentence without banner words it is
// the story's.
TEST(InjectedAdsTest, AnAddressInTheStoryWithoutBannerWordsStays)
{
    const QString lines[] = {
        QStringLiteral("他在 example.com 注册了账号，设了密码。"),
        QStringLiteral("她的邮箱是 chen@163.com，你记住了吗？"),
        QStringLiteral("“www.moyu.net 这个网站早就关了。”老周说。"),
        QStringLiteral("屏幕上跳出一行字：ｗｗｗ．ｑｉｎｇｆｅｎｇ．ｃｏｍ，随后黑了下去。"),
        QStringLiteral("他把 dian.com 念成了“点康姆”。"),
    };
    // The book text here holds only the address words www and 网址, so any bundled rules picked
    // because of such words are in play while the story addresses are checked.
    const QList<AdRule> rules = defaultRules({QStringLiteral("www"), QStringLiteral("网址")});
    for (const QString &line : lines)
        EXPECT_EQ(cleaned(rules, line), line.toStdString());
    // A full-width address between full-width spaces, with nothing else on the line, is removed
    // entirely.
    EXPECT_EQ(cleaned(rules, QStringLiteral("　ｗｗｗ．ｌｉｎｇｘｉ．ｃｃ　")), "");
}

} // namespace
