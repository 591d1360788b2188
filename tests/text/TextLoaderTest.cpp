#include "text/TextLoader.h"
#include "TestSupport.h"
#include "core/WorkspaceText.h"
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
};

Loaded load(const QByteArray &bytes, LoadMode mode)
{
    TempFolder folder;
    Workspace workspace;
    workspace.Parm.BookPram.BookPath = folder.write(QStringLiteral("book.txt"), bytes);
    const LoadMode result = LoadTxt(workspace, mode);
    return {result, workspace.TxtLines.toStringList()};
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

TEST(TextLoaderTest, UnrecognisedTextsGiveNone)
{
    ScopedSettings settings;
    const QByteArray english = "Call me Ishmael.\r\nSome years ago.\r\n";
    for (const QByteArray &bytes : {english, QByteArray("a")}) {
        const Loaded loaded = load(bytes, LoadMode::Auto);
        EXPECT_EQ(loaded.mode, LoadMode::None);
        EXPECT_TRUE(loaded.lines.isEmpty());
    }
    // Chinese UTF-16 without a mark is no longer among them.
    const Loaded unmarked = load(encoded(chinese, QStringConverter::Utf16LE, false), LoadMode::Auto);
    EXPECT_EQ(unmarked.mode, LoadMode::Unicode);
    EXPECT_EQ(unmarked.lines, splitLines(chinese));
    const Loaded forced = load(english, LoadMode::UTF8);
    EXPECT_EQ(forced.mode, LoadMode::UTF8);
    EXPECT_EQ(forced.lines, (QStringList{QStringLiteral("Call me Ishmael."), QStringLiteral("Some years ago.")}));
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
