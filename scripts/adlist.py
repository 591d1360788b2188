#!/usr/bin/env python3
"""Writes resources/adlist.json, the bundled advertisement rule list (the online list has the
same form). The generic rules are expressions ("re:", see src/adfilter/AdExpression.h) built
from the word lists below, so that a new banner word is added in one place. Run it from the
source folder after changing a list, and commit both files.

Expressions see full-width forms as ASCII: write "," for "，", ":" for "：", "!" for "！".
"""
import json
import sys


def screened(signal, pattern):
    """The pattern, given up at once on a line without any character of the class signal: a
    line is then looked through once instead of trying the pattern at every position."""
    return "(?:^(?![^%s]*+[%s])(*COMMIT)(*FAIL))?(?:%s)" % (signal, signal, pattern)


def words(alternatives):
    """The alternatives behind a check of their first characters: a regular expression tries an
    alternation word by word at every position, the class costs one test."""
    firsts = sorted({word[0] for word in alternatives.split("|")})
    return "(?:(?=[%s])(?:%s))" % ("".join(firsts), alternatives)


# banner words before an address
BW = "记住|网址|地址|域名|首发|最快更新|更新最快|最新章节|手机版|手机用户|手机阅读|手机看|手机站|电脑版|阅读网|在线阅读|免费阅读|全文阅读|阅读|下载|收藏|书签|app|公众号|换源|本站|请到|请访问|访问|浏览|本书来自|来自|看书|追书|无弹窗|搜索|登陆|登录"
# words that mark a bracket as a promotion (besides an address)
BB = "记住|网址|地址|域名|首发|最快更新|更新最快|最新章节|手机版|免费阅读|全文阅读|无弹窗|app|公众号|换源|追书|书城|小说网|二维码|客户端|本章未完|翻页|收藏本站|加入书签|书签|阅读器|看书神器|红包|本站|福利"
# what trails an address in a banner
ST = "最快更新|更新最快|无弹窗|免费阅读|无广告|全文阅读|最新章节|阅读体验|首发|手机阅读|精彩阅读|看正版(?:内容)?|正版内容|最新小说|更新快|免费读|免费看|免费下载|无错"
WEAK = "阅读|下载|看书|收藏|app"
BW, BB, ST, WEAK = words(BW), words(BB), words(ST), words(WEAK)
# Older texts end sentences with the full-width dot, which expressions see as "."; a dot between
# letters or digits is an address's.
TERM = "(?:[。!?;…]|[.](?![a-z0-9]))"
IN_CLAUSE = "(?:[^。!?;…,.]|[.](?=[a-z0-9]))"
IN_SENTENCE = "(?:[^。!?;….]|[.](?=[a-z0-9]))"
NOB = "[^.。!?;…,、:\"“”「」『』()【】\\[\\]<>《》\\s]"
# A site name ("墨香阁", "青灯小说网"), taken only at a clause start, and the words a banner opens
# with ("天才一秒", "请", "新书友"), taken anywhere.
SITE = "%s{0,8}?%s[ ]*" % (NOB, words("小说网|中文网|文学网|书网|小说|中文|文学|书城|书屋|书阁|书院|书苑|书吧|书库|电子书|看书|阁|网"))
PRE = words("天才|一秒|请|您|本站|本书|新|最新|手机|电脑|百度|纯文字|同步|在线|书友|各位")
# Lead-in words, each followed by at most three characters before the next or the banner word.
LEADIN = "(?:%s%s{0,3}?)*" % (PRE, NOB)
# Blanks after an ad go only at the line end or before another banner: between sentences they
# may be the story's layout.
END = "(?:[ ]*%s+)?(?:[ ]*$|[ ]+(?=%s|(?:%s)))?" % (TERM, PRE, BW)
# A strong trailer counts wherever it stands; a weak one, or a clause ending in a strong one, only
# where the ad plainly ends after it (punctuation, the line end or another trailer), so that the
# story's next sentence never goes with it.
AFTER = "(?=[ ]*(?:[.。!?;…,、:)\\]】\"”]|$|%s|%s))" % (ST, WEAK)
TRAIL = "(?:[ ]*(?:%s)|[ ]*[,、:!]?[ ]*%s{0,8}?(?:%s)%s|[ ]*(?:%s)%s)" % (ST, NOB, ST, AFTER, WEAK, AFTER)

# A bracketed promotion: a bracket that holds a banner word, or an address with at most a site name.
# A banner lead-in before it ("一秒记住【...】") goes with it, and so does a site name before it when
# trailers follow ("闲书屋（x.net）无弹窗全文阅读").
INNER = "[^【】\\[\\]〔〕()]"
BRACKET = "[【\\[〔(](?:%s{0,80}?(?:%s)%s{0,80}?|%s{0,10}[ ]*(?&addr)[ ]*)[】\\]〕)]" % (INNER, BB, INNER, NOB)
bracket = "re:" + screened("【\\[〔(", "(?:(?:(?&start)(?:%s)?)?%s*(?:%s)[ :]*)?%s%s*%s|(?&start)%s%s%s+%s" % (
    SITE, PRE, BW, BRACKET, TRAIL, END, SITE, BRACKET, TRAIL, END))
# a banner clause ahead of the one with the address ("最快更新无错小说阅读，请访问 ...")
PRECLAUSE = "%s*(?:%s)%s{0,8}[,][ ]*" % (PRE, ST, NOB)
# An address after a banner word, from the start of the banner's clause to the end of the address
# and its trailers; an address before a trailer; an address alone on a line. An address with no
# banner word near it is the story's.
addr_after_word = "re:" + screened("a-z0-9", "(?:(?&start)(?:%s)?(?:%s)?)?%s(?:%s)%s{0,24}?(?&addr)(?:[ ]*[】\\])])?%s*%s" % (
    PRECLAUSE, SITE, LEADIN, BW, IN_CLAUSE, TRAIL, END))
addr_before_word = "re:" + screened("a-z0-9", "(?:(?&start)(?:%s)?)?(?&addr)%s+%s" % (SITE, TRAIL, END))
addr_alone = "re:^[ ]*(?&addr)[ ]*$"

# Fixed lines: chapter-error reports, "next page" notes, source notices, search hints.
fixed = [
    "re:(?:章节错误|章节报错)[,]?点此(?:举报|报送)(?:\\(免注册\\))?(?:[,]?(?:举报|报送)后(?&rest))?" + END,
    "re:(?:举报|报送)后维护人员(?&rest)",
    "re:[-=>《»]*[ ]*本章(?:节)?未完[,]?(?:请)?(?:点击|点)?(?:下一页|翻页)?(?:继续阅读)?(?:后面)?(?:精彩内容)?[>》»]*" + END,
    "re:[-=>《»]*[ ]*(?:请)?点击下一页(?:继续阅读)?(?:后面)?(?:精彩内容)?[>》»]*" + END,
    "re:(?&start)本书(?:首发)?来自" + IN_CLAUSE + "{1,12}?(?:小说网|中文网|文学网|书网|书屋|书城)" + TRAIL + "*" + END,
    "re:(?:百度|谷歌)?搜索[^。!?;…]{1,20}?(?:即可|就可以|就能|免费)?(?:找到|看到|看|观看|阅读)(?:本书最新(?:章节)?|最新章节)" + END,
    # A promotion asks to follow or names the account after a colon; a story may say 公众号 too.
    "re:(?:(?:微信)?(?:关注|搜索|添加)(?:微信)?公[.]?众[.]?号|(?:微信)?公[.]?众[.]?号[ ]*[:])(?&rest)",
    "re:(?:现金|点币)(?:or|或|/)?(?:点币|现金)?红包已经?发放到你的账户" + END,
]

LIST = {
    "uptime": "2026-12-14",
    "netbook": [],
    "list": [
        # A source notice may hold a bracketed address: it goes whole, before the brackets are looked at.
        {"keyID": "申明", "list": ["re:申明[:]本书由(?&rest)"]},
        {"keyID": "【|〔|[|(|［|（", "list": [bracket]},
        {"keyID": "举报|报送|本章未完|本章节未完|下一页|本书来自|本书首发来自|搜索|公众号|众.号|红包", "list": fixed},
        # Site-specific rules, each bounded by its own last words.
        {"keyID": "自网络收集整理制作", "list": ["申明:本书由*请支持订阅购买正版.", "申明：本书由*请支持订阅购买正版。"]},
        {"keyID": "一秒记住", "list": ["天才一秒记住本站地址*无广告！", "一秒记住【*无弹窗免费阅读！"]},
        {"keyID": "手机用户请浏览", "list": ["手机用户请浏览*更优质的阅读体验。"]},
        {"keyID": "本书首发来自", "list": ["本书首发来自*第一时间看正版内容！"]},
        {"keyID": "点此举报", "list": ["章节错误,点此举报(免注册)",
                                   ",举报后维护人员会在两分钟内校正章节内容,请耐心等待。",
                                   "，举报后维护人员会在两分钟内校正章节内容，请耐心等待。"]},
        {"keyID": "点击下一页继续阅读", "list": ["|->|本章未完，点击下一页继续阅读"]},
        {"keyID": "更多精彩好书", "list": ["re:(?&start)更多精彩好书" + IN_SENTENCE + "{0,40}?(?&addr)" + END]},
        {"keyID": "www|http|.com|.net|.org|.cc|.info|.la|。com|ｗｗｗ|．ｃｏｍ|ｃｏｍ|c o m|网址|域名|地址|首发|手机|更新|记住|书签|收藏|下载|app|公众号|换源|本站|小说网",
         "list": [addr_after_word, addr_before_word, addr_alone]},
        {"keyID": "&nbsp;", "list": ["&nbsp;*|"]},
        {"keyID": "<br", "list": ["<br />*|", "<br/>*|", "<br>*|"]},
        {"keyID": "</p>", "list": ["<p>*|", "</p>*|"]},
        {"keyID": "</div>", "list": ["<div*>", "</div>*|"]},
    ],
}

if __name__ == "__main__":
    target = sys.argv[1] if len(sys.argv) > 1 else "resources/adlist.json"
    with open(target, "w", encoding="utf-8") as out:
        out.write(json.dumps(LIST, ensure_ascii=False, indent=2) + "\n")
