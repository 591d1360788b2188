#include "text/TextLoader.h"
#include "TestSupport.h"
#include "core/WorkspaceText.h"
#include "text/DecodingCheck.h"
#include "text/EncodingLabel.h"
#include "text/TextDecoder.h"

#include <QBuffer>
#include <QFile>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

const QString chinese = QStringLiteral("第一章 开始\n他说的话。\n");

QByteArray encoded(const QString &text, QStringConverter::Encoding encoding, bool bom)
{
    QStringEncoder encoder(encoding, bom ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    return encoder.encode(text);
}

// GBK bytes of 第一章 开始 / 他说的话。
const QByteArray gbk = QByteArray::fromHex("b5dad2bbd5c220bfaacabc0d0acbfbcbb5b5c4bbb0a1a30d0a");

struct Loaded {
    LoadMode mode;
    QStringList lines;
    OtherEncodingLines otherLines = {};
};

Loaded load(const QByteArray &bytes, LoadMode mode)
{
    TempFolder folder;
    Workspace workspace;
    workspace.Parm.BookPram.BookPath = folder.write(QStringLiteral("book.txt"), bytes);
    const LoadMode result = LoadTxt(workspace, mode);
    return {result, workspace.TxtLines.toStringList(), workspace.TxtOtherEncodingLines};
}

TEST(TextLoaderTest, DetectsEachEncoding)
{
    ScopedSettings settings;
    const QStringList expected{QStringLiteral("第一章 开始"), QStringLiteral("他说的话。")};
    struct Case {
        const char *name;
        QByteArray bytes;
        LoadMode mode;
    };
    const Case cases[] = {
        {"gbk", gbk, LoadMode::Ansi},
        {"utf8", encoded(chinese, QStringConverter::Utf8, false), LoadMode::UTF8},
        {"utf8 bom", encoded(chinese, QStringConverter::Utf8, true), LoadMode::UTF8},
        {"utf16le bom", encoded(chinese, QStringConverter::Utf16LE, true), LoadMode::Unicode},
        {"utf16be bom", encoded(chinese, QStringConverter::Utf16BE, true), LoadMode::BigEndianUnicode},
    };
    for (const Case &c : cases) {
        const Loaded loaded = load(c.bytes, LoadMode::Auto);
        EXPECT_EQ(loaded.mode, c.mode) << c.name;
        EXPECT_EQ(loaded.lines, expected) << c.name;
    }
}

// Valid UTF-8 is read as UTF-8 however short and without a stop word; only bytes that are
// neither valid UTF-8 nor recognisable otherwise are refused.
TEST(TextLoaderTest, ShortValidTextsAreUtf8)
{
    ScopedSettings settings;
    const QByteArray english = "Call me Ishmael.\r\nSome years ago.\r\n";
    const QString noStopWord = QStringLiteral("第三章 风雨\n天色渐暗。\n");
    struct Case {
        const char *name;
        QByteArray bytes;
        LoadMode mode;
        QStringList lines;
    };
    const Case cases[] = {
        {"ascii", english, LoadMode::UTF8, {QStringLiteral("Call me Ishmael."), QStringLiteral("Some years ago.")}},
        {"one byte", "a", LoadMode::UTF8, {QStringLiteral("a")}},
        {"short chinese", encoded(noStopWord, QStringConverter::Utf8, false), LoadMode::UTF8, splitLines(noStopWord)},
        {"unmarked utf16", encoded(chinese, QStringConverter::Utf16LE, false), LoadMode::Unicode, splitLines(chinese)},
        // GBK 风雨 without a stop word, invalid as UTF-8.
        {"short gbk", QByteArray::fromHex("b7e7d3ea"), LoadMode::None, {}},
        {"broken utf8", "\xe9\xa3", LoadMode::None, {}},
    };
    for (const Case &c : cases) {
        const Loaded loaded = load(c.bytes, LoadMode::Auto);
        EXPECT_EQ(loaded.mode, c.mode) << c.name;
        EXPECT_EQ(loaded.lines, c.lines) << c.name;
    }
}

// A UTF-8 novel with a few lines pasted in GBK: those lines are read in GBK and named; a line
// that is neither stays garbled and is named too. Enough UTF-8 text with stop words comes
// first for the detection to settle on UTF-8 before the GBK lines.
TEST(TextLoaderTest, LinesInAnotherEncodingAreReadInItAndNamed)
{
    ScopedSettings settings;
    QByteArray bytes;
    QStringList expected;
    for (int i = 0; i < 40; ++i) {
        const QString line = QStringLiteral("第%1行，他说的话是在这里。").arg(i + 1);
        expected.append(line);
        bytes += line.toUtf8() + "\r\n";
    }
    bytes.insert(bytes.indexOf("\r\n", 0) + 2, gbk); // after line 1: two GBK lines with CR LF
    expected.insert(1, QStringLiteral("第一章 开始"));
    expected.insert(2, QStringLiteral("他说的话。"));
    bytes += QByteArray("\xff\xfe\x80 x\n"); // no text in any encoding
    expected.append(QString(QChar::ReplacementCharacter).repeated(3) + QStringLiteral(" x"));

    const Loaded loaded = load(bytes, LoadMode::Auto);
    EXPECT_EQ(loaded.mode, LoadMode::UTF8);
    EXPECT_EQ(loaded.lines, expected);
    EXPECT_EQ(loaded.otherLines.lines, (QList<qsizetype>{1, 2}));
    TextLines lines;
    for (const QString &line : loaded.lines)
        lines.append(line);
    EXPECT_EQ(decodingWarning(lines, loaded.otherLines),
              QStringLiteral("警告：第 2-3 行用的是另一种编码，已按 GB18030 读取（共 2 行）\r\n"
                             "警告：第 43 行无法按所用编码解码（共 1 行），文本可能混用了多种编码"));
    // Asked for UTF-8 by name, the same; the line list says how it counts.
    EXPECT_EQ(load(bytes, LoadMode::UTF8).otherLines.lines, (QList<qsizetype>{1, 2}));

    // The other way round: a GBK text with a UTF-8 line between CR LF and LF lines.
    const QByteArray utf8Line = QStringLiteral("第二章 继续").toUtf8();
    const Loaded gbkText = load(gbk + utf8Line + "\n" + gbk, LoadMode::Auto);
    EXPECT_EQ(gbkText.mode, LoadMode::Ansi);
    EXPECT_EQ(gbkText.lines,
              (QStringList{QStringLiteral("第一章 开始"), QStringLiteral("他说的话。"), QStringLiteral("第二章 继续"),
                           QStringLiteral("第一章 开始"), QStringLiteral("他说的话。")}));
    EXPECT_EQ(gbkText.otherLines.lines, QList<qsizetype>{2});
    EXPECT_EQ(gbkText.otherLines.codePage, QStringLiteral("UTF-8"));
    EXPECT_EQ(lineNumberList({0, 1, 2, 5, 7, 8}), QStringLiteral("1-3、6、8-9"));
}

QByteArray everyByte(int times)
{
    QByteArray bytes;
    for (int i = 0; i < 256 * times; ++i)
        bytes.append(char(i % 256));
    return bytes;
}

TEST(TextLoaderTest, FilesWithoutTextAreRefusedWhateverTheEncoding)
{
    ScopedSettings settings;
    QFile program(QStringLiteral("/bin/ls"));
    ASSERT_TRUE(program.open(QIODevice::ReadOnly));
    // Control characters without a NUL: a share of 1 in 40 is no text any more.
    QByteArray controls = QStringLiteral("第一章 的话\n").toUtf8().repeated(200);
    for (qsizetype i = 0; i < controls.size(); i += 40)
        controls[i] = '\x01';
    const std::pair<const char *, QByteArray> refused[] = {
        {"a program", program.readAll()},
        {"every byte value", everyByte(64)},
        {"control characters", controls},
        {"utf-16 with zero code units", encoded(chinese, QStringConverter::Utf16LE, true) + QByteArray(200, '\0')},
    };
    const std::pair<const char *, QByteArray> empty[] = {
        {"no byte", QByteArray()},
        {"a byte-order mark only", QByteArray("\xEF\xBB\xBF")},
        {"a utf-16 mark only", QByteArray("\xFF\xFE")},
    };
    for (LoadMode mode : {LoadMode::Auto, LoadMode::UTF8, LoadMode::Ansi}) {
        for (const auto &[name, bytes] : refused)
            EXPECT_EQ(load(bytes, mode).mode, LoadMode::NotText) << name << " " << int(mode);
        for (const auto &[name, bytes] : empty)
            EXPECT_EQ(load(bytes, mode).mode, LoadMode::Empty) << name << " " << int(mode);
    }

    // Nothing changes: the lines of the book loaded before stay.
    TempFolder folder;
    Workspace workspace;
    workspace.TxtLines = QStringList{QStringLiteral("old")};
    workspace.Parm.BookPram.BookPath = folder.write(QStringLiteral("x.txt"), everyByte(4));
    EXPECT_EQ(LoadTxt(workspace, LoadMode::Auto), LoadMode::NotText);
    EXPECT_EQ(workspace.TxtLines, QStringList{QStringLiteral("old")});

    EXPECT_EQ(encodingFailureText(LoadMode::NotText), QStringLiteral("不是文本文件"));
    EXPECT_EQ(encodingFailureText(LoadMode::Empty), QStringLiteral("文件为空"));
    EXPECT_FALSE(encodingChoiceCanHelp(LoadMode::NotText));
}

TEST(TextLoaderTest, TextsWithZeroBytesOfTheirOwnAreNotRefused)
{
    ScopedSettings settings;
    // UTF-16 without a mark has a zero byte in every ASCII character; forced, it loads.
    const QString ascii = QStringLiteral("Chapter 1\r\nIt was a dark night.\r\n").repeated(50);
    const std::pair<LoadMode, QByteArray> cases[] = {
        {LoadMode::Unicode, encoded(ascii, QStringConverter::Utf16LE, false)},
        {LoadMode::BigEndianUnicode, encoded(ascii, QStringConverter::Utf16BE, false)},
        {LoadMode::Unicode, encoded(chinese.repeated(50), QStringConverter::Utf16LE, false)},
        // A form feed between chapters is text too.
        {LoadMode::UTF8, (chinese.repeated(10) + QStringLiteral("\f")).repeated(6).toUtf8()},
    };
    for (const auto &[mode, bytes] : cases) {
        const Loaded loaded = load(bytes, mode);
        EXPECT_EQ(loaded.mode, mode) << int(mode);
        EXPECT_GE(loaded.lines.size(), 40) << int(mode);
    }
}

TEST(TextLoaderTest, MissingFileGivesAnsiWithoutLines)
{
    Workspace workspace;
    workspace.TxtLines = QStringList{QStringLiteral("old")};
    workspace.Parm.BookPram.BookPath = QStringLiteral("/nonexistent/book.txt");
    EXPECT_EQ(LoadTxt(workspace, LoadMode::Auto), LoadMode::Ansi);
    EXPECT_TRUE(workspace.TxtLines.isEmpty());

    // A folder is no file either, whatever encoding was asked for.
    TempFolder folder;
    workspace.Parm.BookPram.BookPath = folder.path();
    EXPECT_EQ(LoadTxt(workspace, LoadMode::Auto), LoadMode::Ansi);
    EXPECT_EQ(LoadTxt(workspace, LoadMode::UTF8), LoadMode::Ansi);
}

TEST(TextLoaderTest, CodePageComesFromTheSettings)
{
    ScopedSettings settings("[system]\nAnsiCodePage=BIG5\n");
    const QByteArray big5 = QByteArray::fromHex("b2c4a440b3b9") + "\r\n" + QByteArray::fromHex("a55cbaa1");
    const Loaded loaded = load(big5, LoadMode::Ansi);
    EXPECT_EQ(loaded.lines, (QStringList{QStringLiteral("第一章"), QStringLiteral("功滿")}));
}

struct SplitCase {
    const char *name;
    QByteArray bytes;
    QStringList lines;
};

TEST(TextDecoderTest, SplitsAndCutsAsTheRulesSay)
{
    const SplitCase cases[] = {
        {"crlf at end", "a\r\nb\r\n", {QStringLiteral("a"), QStringLiteral("b")}},
        {"no final break", "a\r\nb", {QStringLiteral("a"), QStringLiteral("b")}},
        {"lone cr", "a\rb", {QStringLiteral("a"), QStringLiteral("b")}},
        {"mixed and empty", "a\n\r\n\rb", {QStringLiteral("a"), QString(), QString(), QStringLiteral("b")}},
        {"nul removed, every line kept",
         QByteArray("a\nb\0c\nd", 7),
         {QStringLiteral("a"), QStringLiteral("bc"), QStringLiteral("d")}},
        {"blanks kept", "  x \n", {QStringLiteral("  x ")}},
        {"empty", "", {}},
    };
    for (const SplitCase &c : cases)
        EXPECT_EQ(splitLines(decodeText(c.bytes, LoadMode::UTF8)), c.lines) << c.name;
}

TEST(TextDecoderTest, InvalidBytesBecomeReplacementCharacters)
{
    EXPECT_EQ(decodeText(QByteArray("a\xff"
                                    "b"),
                         LoadMode::UTF8),
              QStringLiteral("a\uFFFDb"));
    const QString gbkBroken = decodeText(QByteArray("a\x81\xff"
                                                    "b"),
                                         LoadMode::Ansi);
    EXPECT_TRUE(gbkBroken.startsWith(QLatin1Char('a')));
    EXPECT_TRUE(gbkBroken.endsWith(QLatin1Char('b')));
    EXPECT_TRUE(gbkBroken.contains(QChar::ReplacementCharacter));
    // A UTF-16 text forced to ANSI loses its zero bytes, not everything after the first.
    EXPECT_EQ(decodeText(QByteArray("a\0b\0", 4), LoadMode::Ansi), QStringLiteral("ab"));
    // Only the encoding's own mark is skipped.
    EXPECT_EQ(decodeText(QByteArray("\xEF\xBB\xBFx"), LoadMode::UTF8), QStringLiteral("x"));
    // A text cut inside a character keeps a mark of the lost bytes instead of dropping them.
    struct Cut {
        const char *name;
        QByteArray bytes;
        LoadMode mode;
    };
    for (const Cut &c : {Cut{"utf8 cut sequence", QByteArray("a\xE4\xB8"), LoadMode::UTF8},
                         Cut{"utf16le odd byte", QByteArray("a\0b", 3), LoadMode::Unicode},
                         Cut{"utf16be odd byte", QByteArray("\0a\0", 3), LoadMode::BigEndianUnicode}}) {
        const QString decoded = decodeText(c.bytes, c.mode);
        EXPECT_TRUE(decoded.startsWith(QStringLiteral("a\uFFFD"))) << c.name;
        EXPECT_EQ(decoded.count(QChar::ReplacementCharacter), decoded.size() - 1) << c.name;
    }
}

// Detection names Big5 from the start of a text: Hong Kong characters further on, and the few
// plain Big5 characters the Hong Kong table lacks, must still decode in either name.
TEST(TextDecoderTest, Big5AndItsHongKongAdditionsDecodeEachOther)
{
    // 佢哋講嘅嘢 (Hong Kong additions), then 十卅 in the compatibility codes only plain Big5 has.
    const QByteArray mixed = QByteArray::fromHex("ca5c925dc1bf9def9dcf") + "\xA2\xCC\xA2\xCE";
    for (const QString &codePage : {QStringLiteral("BIG5"), QStringLiteral("big5-hkscs")})
        EXPECT_EQ(decodeText(mixed, LoadMode::Ansi, codePage), QStringLiteral("佢哋講嘅嘢十卅"))
            << codePage.toStdString();
}

// Slices of the reader end at line breaks; lines across the slice borders (about every
// 4 MB), CR LF pairs and multi-byte characters must come out as from the whole text.
TEST(TextDecoderTest, ReadingSliceBySliceGivesTheLinesOfTheWholeText)
{
    QString text;
    // 上 is 0A 4E in UTF-16LE: a line feed byte inside a character.
    for (int i = 0; text.size() < 5'500'000; ++i)
        text += QStringLiteral("第%1行 上的文字 𠀀").arg(i)
            + (i % 3 == 0 ? QStringLiteral("\r\n") : QStringLiteral("\n"));
    text += QStringLiteral("末行");
    const QStringList expected = splitLines(text);
    struct Case {
        LoadMode mode;
        QStringConverter::Encoding encoding;
        const char *codePage; // an iconv name, read as a code page
    };
    for (const Case &c : {Case{LoadMode::UTF8, QStringConverter::Utf8, "GB18030"},
                          Case{LoadMode::Unicode, QStringConverter::Utf16LE, "GB18030"},
                          Case{LoadMode::BigEndianUnicode, QStringConverter::Utf16BE, "GB18030"},
                          Case{LoadMode::Ansi, QStringConverter::Utf16LE, "UTF-16LE"},
                          Case{LoadMode::Ansi, QStringConverter::Utf16BE, "UTF-16BE"},
                          Case{LoadMode::Ansi, QStringConverter::Utf32LE, "UTF-32LE"},
                          Case{LoadMode::Ansi, QStringConverter::Utf8, "UTF-8"}}) {
        QBuffer buffer;
        buffer.setData(encoded(text, c.encoding, false));
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        EXPECT_EQ(readLines(buffer, c.mode, QString::fromLatin1(c.codePage)), expected)
            << int(c.mode) << " " << c.codePage;
    }
}

TEST(TextLoaderTest, NulBytesKeepEveryLine)
{
    ScopedSettings settings;
    const QByteArray bytes = QStringLiteral("第一章\n的").toUtf8() + QByteArray(1, '\0')
        + QStringLiteral("话\n后来\n").toUtf8();
    const Loaded loaded = load(bytes, LoadMode::Auto);
    EXPECT_EQ(loaded.mode, LoadMode::UTF8);
    EXPECT_EQ(loaded.lines, (QStringList{QStringLiteral("第一章"), QStringLiteral("的话"), QStringLiteral("后来")}));
}

TEST(EncodingLabelTest, MapsModesToLabelsAndBack)
{
    EXPECT_EQ(encodingLabel(LoadMode::Ansi), QStringLiteral("ANSI"));
    EXPECT_EQ(encodingLabel(LoadMode::None), QStringLiteral("错误编码"));
    EXPECT_EQ(encodingFailureText(LoadMode::None), QStringLiteral("无法识别TXT编码"));
    EXPECT_TRUE(encodingFailureText(LoadMode::UTF8).isEmpty());
    EXPECT_EQ(loadModeFromLabel(QStringLiteral("BigEndianUnicode")), LoadMode::BigEndianUnicode);
    EXPECT_FALSE(loadModeFromLabel(QStringLiteral("自动判断")).has_value());
}

} // namespace
