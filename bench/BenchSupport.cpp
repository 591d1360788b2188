/*
 * Produces the synthetic novels the benchmarks read. generateNovel builds one deterministic text:
 * a title block, then for each volume a heading and its chapters, with the numbers in the headings
 * spelled by chineseNumber. Each chapter holds paragraphs of random common characters, and some
 * paragraphs carry an injected ad. The text is returned as UTF-8, or passed through toGbk into
 * GB18030. NovelFile writes such a text into its temporary folder and points QUIRN_INI at a
 * settings file in that same folder.
 */
#include "BenchSupport.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <iconv.h>
#include <random>

namespace {

// Chinese numerals for headings, as web novels write them (一百二十, 三千零五).
QString chineseNumber(int value)
{
    static const QString digits = QStringLiteral("零一二三四五六七八九");
    static const QString units = QStringLiteral("千百十");
    static const int scales[] = {1000, 100, 10};
    QString text;
    bool pendingZero = false;
    for (int i = 0; i < 3; ++i) {
        // Each place (thousands, hundreds, tens) is taken as value / scale % 10, so only values
        // below 10 000 are spelled in full, and 0 gives an empty string. A zero place after a
        // non-zero one leaves a pending 零. For example, 3005 gives 三千, then two zero places, then
        // 零五, which makes 三千零五.
        const int digit = value / scales[i] % 10;
        if (digit == 0) {
            pendingZero = !text.isEmpty();
            continue;
        }
        if (pendingZero)
            text += digits[0];
        pendingZero = false;
        // A leading 1 in the tens place is dropped, so 15 becomes 十五, while 115 keeps it as 一百一十五.
        if (!(scales[i] == 10 && digit == 1 && text.isEmpty()))
            text += digits[digit];
        text += units[i];
    }
    if (value % 10 != 0) {
        if (pendingZero)
            text += digits[0];
        text += digits[value % 10];
    }
    return text;
}

QByteArray toGbk(const QByteArray &utf8)
{
    iconv_t converter = iconv_open("GB18030", "UTF-8");
    QByteArray out(utf8.size(), Qt::Uninitialized);
    char *in = const_cast<char *>(utf8.constData());
    size_t inLeft = size_t(utf8.size());
    char *outPtr = out.data();
    size_t outLeft = size_t(out.size());
    // The output buffer has the same size as the input, and the truncate below drops the bytes
    // iconv left unused.
    iconv(converter, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(converter);
    out.truncate(out.size() - qsizetype(outLeft));
    return out;
}

} // namespace

QByteArray generateNovel(const NovelShape &shape, NovelEncoding encoding)
{
    static const QString common = QStringLiteral(
        "的一是了我不人在他有这个上们来到时大地为子中你说生国年着就那和要她出也得里"
        "后自以会家可下而过天去能对小多然于心学么之都好看起发当没成只如事把还用第样"
        "道想作种开美总从无情己面最女但现前些所同日手又行意动方期它头经长儿回位分爱"
        "老因很给名法间斯知世什两次使身者被高已亲其进此话常与活正感见明问力理尔点文"
        "几定本公特做外孩相西果走将月十实向声车全信重三机工物气每并别真打太新比才便");
    static const QStringList ads{
        QStringLiteral("天才一秒记住本站地址：[笔趣阁]https://www.biquge.com最快更新！无广告！"),
        QStringLiteral("<br /><br />"), QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;"),
        QStringLiteral("<a href=\"http://x.com\">点击</a>"), QStringLiteral("请记住本书首发域名：abc.com。")};
    // The fixed seed makes the same shape give byte-identical text. An ad choice draws from the
    // generator only when an ad is injected, so two ad rates give the same characters only up to
    // the first paragraph where they disagree.
    std::mt19937 random(20240531);
    std::uniform_int_distribution<qsizetype> pick(0, common.size() - 1);
    std::uniform_int_distribution<int> perThousand(0, 999);
    QString text = QStringLiteral("《生成的小说》\n作者：基准\n\n内容简介：\n　　一本用来测量速度的书。\n\n");
    int chapter = 0;
    for (int volume = 1; volume <= shape.volumes; ++volume) {
        text += QStringLiteral("第%1卷 卷名%2\n\n").arg(chineseNumber(volume)).arg(volume);
        for (int c = 0; c < shape.chaptersPerVolume; ++c) {
            ++chapter;
            text += QStringLiteral("第%1章 标题%2\n").arg(chineseNumber(chapter)).arg(chapter);
            for (int line = 0; line < shape.linesPerChapter; ++line) {
                // Odd line indices are blank lines, so the default 132 lines per chapter give 66
                // paragraphs and 66 empty lines.
                if (line % 2 == 1) {
                    text += QLatin1Char('\n');
                    continue;
                }
                text += QStringLiteral("　　");
                for (int k = 0; k < shape.charactersPerLine; ++k)
                    text += common[pick(random)];
                if (perThousand(random) < shape.adsPerThousandParagraphs)
                    text += ads[pick(random) % ads.size()];
                text += QStringLiteral("。\n");
            }
        }
    }
    const QByteArray utf8 = text.toUtf8();
    return encoding == NovelEncoding::UTF8 ? utf8 : toGbk(utf8);
}

NovelFile::NovelFile(NovelEncoding encoding, const NovelShape &shape)
{
    // The variable is set for the whole process, so the NovelFile constructed last decides which
    // settings path later operations see.
    qputenv("QUIRN_INI", folder.filePath(QStringLiteral("Quirn.ini")).toUtf8());
    path = folder.filePath(QStringLiteral("novel.txt"));
    const QByteArray text = generateNovel(shape, encoding);
    bytes = text.size();
    QFile file(path);
    // If the file cannot be opened, nothing is written, but path and bytes are still set.
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
}
