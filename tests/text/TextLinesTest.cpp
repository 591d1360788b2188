#include "text/TextLines.h"

#include <gtest/gtest.h>

namespace {

// Lines of every kind a block must keep apart: empty ones, astral characters, and lines too
// long for one block, between short ones.
QStringList mixedLines()
{
    return {QString(),
            QStringLiteral("第一章 开始"),
            QStringLiteral("𠀀𠀁 astral"),
            QString(1 << 20, QChar(0x6587)),
            QStringLiteral("　　短的一行。"),
            QString((1 << 20) + 7, QChar(0x5B57)),
            QString(),
            QStringLiteral("最后")};
}

} // namespace

TEST(TextLinesTest, KeepsEveryLineAsAppended)
{
    const QStringList expected = mixedLines();
    const TextLines lines(expected);
    ASSERT_EQ(lines.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lines[i], expected[i]) << i;
    EXPECT_EQ(lines.toStringList(), expected);
    qsizetype seen = 0;
    for (QStringView line : lines)
        EXPECT_EQ(line, expected[seen++]);
    EXPECT_EQ(seen, expected.size());
}

TEST(TextLinesTest, ACopyNeverSeesTheOtherChange)
{
    const TextLines original(mixedLines());
    TextLines changed = original;
    EXPECT_TRUE(changed.isSharedWith(original));
    changed.replace(1, u"改过的标题");
    changed.append(u"新的一行");
    // The original's last block still has room: it must not take characters the copy wrote.
    TextLines grown = original;
    grown.append(u"另一行");
    changed.replace(4, changed[1]); // a view of the list itself
    changed.replace(2, {});

    EXPECT_EQ(original.toStringList(), mixedLines());
    EXPECT_EQ(changed[1], u"改过的标题");
    EXPECT_EQ(changed[2], QString());
    EXPECT_EQ(changed[4], u"改过的标题");
    EXPECT_EQ(changed.last(), u"新的一行");
    EXPECT_EQ(grown.last(), u"另一行");
    EXPECT_EQ(grown.size(), original.size() + 1);
    EXPECT_FALSE(changed == original);
    EXPECT_TRUE(TextLines(changed.toStringList()) == changed);
}

TEST(TextLinesTest, RewritingEveryLineOftenKeepsTheLinesRight)
{
    // Enough rewritten characters that the unused ones are packed away several times.
    QStringList expected;
    for (int i = 0; i < 3000; ++i)
        expected.append(QString(300 + i % 7, QChar(0x4E00 + i)));
    TextLines lines(expected);
    for (int round = 0; round < 6; ++round) {
        for (qsizetype i = 0; i < expected.size(); ++i) {
            expected[i] = QString::number(round) + expected[i].sliced(1);
            lines.replace(i, expected[i]);
        }
    }
    EXPECT_EQ(lines.toStringList(), expected);
}
