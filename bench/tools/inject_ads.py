#!/usr/bin/env python3
"""Injects today's advertisement forms into a novel and measures how `quirn-cli clean` removes them.

    inject_ads.py NOVEL.txt OUT_DIR [--cli build/src/quirn-cli] [--every 40] [--seed 1]

Writes OUT_DIR/injected.txt (UTF-8: one ad every N paragraphs, as a whole line, at the end of a
paragraph or between two of its sentences) and OUT_DIR/truth.txt (the text before injection), runs
`clean` on the injected text with the settings in force, and prints how many ads went, how many
characters of the story were lost and how long `clean` took.
"""
import argparse
import difflib
import random
import re
import subprocess
import sys
import time
from pathlib import Path

# Sites, addresses and wordings are invented; the forms are those seen in pirated texts.
FORMS = [
    "天才一秒记住本站地址：[{site}]https://www.{dom}.com最快更新！无广告！",
    "一秒记住【{site} www.{dom}.info】，精彩小说无弹窗免费阅读！",
    "请记住本书首发域名：{dom}.com。",
    "请记住本书首发域名：{fdom}。ｃｏｍ。",
    "{site}手机版阅读网址：m.{dom}.net",
    "手机用户请浏览m.{dom}.cc阅读，更优质的阅读体验。",
    "最新网址：ｍ．{fdom}．ｃｏｍ",
    "记住网址 w w w . {sdom} . c o m",
    "新书友请收藏：http://www.{dom}.org/book/{n}/",
    "【推荐下，换源app追书真的好用，这里下载 {dom}app.org 大家去快可以试试吧。】",
    "【关注公众号：{site}，看书领现金红包！】",
    "（本章未完，请翻页）",
    "-->>本章未完，点击下一页继续阅读",
    "章节错误,点此报送(免注册),报送后维护人员会在两分钟内校正章节内容,请耐心等待。",
    "申明:本书由{site}(Www.{dom}.Com)自网络收集整理制作,仅供预览交流学习使用,版权归原作者和出版社所有,如果喜欢,请支持订阅购买正版.",
    "本书来自 http://www.{dom}.la/txt/{n}/",
    "ｗｗｗ．{fdom}．ｃｏｍ 最快更新",
    "百度搜索 {site} 即可找到本书最新章节。",
    "【{site} ｍ．{fdom}．ｎｅｔ】",
    "下载APP免费阅读：app.{dom}.com",
    "(https://m.{dom}.com)",
    "{site}首发 https://www.{dom}.org",
    "{site} {fdom}．ＣＯＭ 首发",
    "{site} {dom}。cc 更新最快 无弹窗",
    "一秒记住ｈｔｔｐｓ：／／ｍ．{fdom}．ｏｒｇ",
    "手机请访问：ｍ．{fdom}．ｉｎｆｏ",
    "请到 {sdom} . c c 阅读最新章节",
    "【手机阅读 m.{dom}.top 书签永久有效】",
    "最新章节请到{dom}.com阅读。",
    "{site}（{dom}.net）无弹窗全文阅读",
    "（{site} www.{dom}.com 首发）",
    "本站网址：{dom}.la，收藏本站阅读最新小说！",
]
SITES = ["墨香阁", "青灯小说网", "闲书屋", "云海文学", "笔下书城", "星河中文网"]
DOMAINS = ["moxiang", "qingdeng", "xianshu8", "yunhai", "bixia520", "xinghe"]


def fullwidth(text):
    return "".join(chr(ord(c) + 0xFEE0) if "!" <= c <= "~" else c for c in text)


def make_ad(rng):
    site, dom = rng.choice(SITES), rng.choice(DOMAINS)
    return rng.choice(FORMS).format(site=site, dom=dom, fdom=fullwidth(dom), sdom=" ".join(dom), n=rng.randint(1, 9999))


def read_novel(path):
    data = Path(path).read_bytes()
    for encoding in ("utf-8-sig", "gb18030"):
        try:
            return data.decode(encoding).splitlines()
        except UnicodeDecodeError:
            pass
    sys.exit("cannot decode " + path)


def inject(lines, every, rng):
    out, truth, ads, paragraphs = [], [], 0, 0
    for line in lines:
        # A paragraph that does not end a sentence is a hard-wrapped line: a site injects into
        # whole paragraphs only.
        whole = len(line) >= 20 and line.rstrip()[-1:] in "。！？．”」…"
        paragraphs += whole
        if not whole or paragraphs % every:
            out.append(line)
            truth.append(line)
            continue
        ads += 1
        ad, position = make_ad(rng), ads % 3
        if position == 0:
            out += [line, ad]
            truth += [line, ""]
            continue
        cut = [m.end() for m in re.finditer("[。！？]", line)]
        if position == 2 and len(cut) > 1:
            out.append(line[:cut[0]] + ad + line[cut[0]:])
        else:
            out.append(line + ad)
        truth.append(line)
    return out, truth, ads


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("novel")
    parser.add_argument("out")
    parser.add_argument("--cli", default="build/src/quirn-cli")
    parser.add_argument("--every", type=int, default=40)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    out_dir = Path(args.out)
    out_dir.mkdir(parents=True, exist_ok=True)
    injected, truth, ads = inject(read_novel(args.novel), args.every, random.Random(args.seed))
    (out_dir / "injected.txt").write_text("\n".join(injected) + "\n", encoding="utf-8")
    (out_dir / "truth.txt").write_text("\n".join(truth) + "\n", encoding="utf-8")

    started = time.monotonic()
    result = subprocess.run([args.cli, "clean", str(out_dir / "injected.txt"), "--output",
                             str(out_dir / "cleaned.txt")], capture_output=True, text=True)
    seconds = time.monotonic() - started
    if result.returncode:
        sys.exit(result.stderr)
    cleaned = (out_dir / "cleaned.txt").read_text(encoding="utf-8").splitlines()

    left, lost, lossy = 0, 0, []
    for number, (want, got) in enumerate(zip(truth, cleaned), 1):
        want, got = want.strip(), got.strip()
        if want == got:
            continue
        matcher = difflib.SequenceMatcher(None, want, got, autojunk=False)
        missing = len(want) - sum(block.size for block in matcher.get_matching_blocks())
        if missing:
            lost += missing
            lossy.append(number)
        left += len(got) > len(want) - missing
    print(f"ads injected: {ads}, left (partly or whole): {left}, removed: {ads - left}")
    print(f"story characters lost: {lost} in {len(lossy)} lines {lossy[:10]}")
    print(f"clean took {seconds:.2f} s for {len(injected)} lines")


if __name__ == "__main__":
    main()
