// Rejoining hard-wrapped text: which lines become one paragraph, and which texts are left alone.

#include "text/ParagraphReflow.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Breaks each paragraph into lines of width characters, as old archives and PDF copies are.
QStringList wrapped(const QStringList &paragraphs, qsizetype width)
{
    QStringList lines;
    for (const QString &paragraph : paragraphs) {
        if (paragraph.isEmpty())
            lines.append(QString());
        for (qsizetype at = 0; at < paragraph.size(); at += width)
            lines.append(paragraph.mid(at, width));
    }
    return lines;
}

// A paragraph of about length characters, sentences of 14 characters ending in 。.
QString prose(qsizetype length, QChar seed)
{
    QString text;
    while (text.size() < length) {
        text += QString(13, seed);
        text += QStringLiteral("。");
        seed = QChar(seed.unicode() + 1);
    }
    return text.left(length - 1) + QStringLiteral("。");
}

QStringList reflowed(const QStringList &lines, ReflowMode mode, const QStringList &headings = {})
{
    TextLines text(lines);
    reflowParagraphs(text, mode, [&](qsizetype index) { return headings.contains(lines[index]); });
    return text.toStringList();
}

// Paragraphs of 40 to 200 characters. None fills its last line at the widths the tests wrap
// at: a paragraph that ends a sentence right at the width cannot be told from one that goes on.
QStringList manyParagraphs(qsizetype count)
{
    QStringList paragraphs;
    for (qsizetype i = 0; i < count; ++i) {
        qsizetype length = 40 + (i * 37) % 160;
        while (length % 20 == 0 || length % 30 == 0 || length % 35 == 0)
            ++length;
        paragraphs.append(prose(length, QChar(char16_t(0x4E00 + i * 7))));
    }
    return paragraphs;
}

} // namespace

TEST(ParagraphReflow, HardWrappedProseGetsItsParagraphsBack)
{
    const QStringList paragraphs = manyParagraphs(30);
    EXPECT_EQ(reflowed(wrapped(paragraphs, 35), ReflowMode::Auto), paragraphs);
}

TEST(ParagraphReflow, TextsOfOneParagraphALineStayAsTheyAre)
{
    // Long paragraphs, short dialogue and poetry of lines of one length: nothing looks wrapped.
    QStringList dialogue;
    for (int i = 0; i < 40; ++i)
        dialogue.append(i % 2 ? QStringLiteral("“你去哪里？”他问。") : QStringLiteral("她笑道：“不告诉你。”"));
    QStringList poetry;
    for (int i = 0; i < 40; ++i)
        poetry.append(QStringLiteral("混沌未分天地乱，茫茫渺渺无人见。"));
    for (const QStringList &text : {manyParagraphs(40), dialogue, poetry})
        EXPECT_EQ(reflowed(text, ReflowMode::Auto), text);
}

TEST(ParagraphReflow, ParagraphsEndAtBlankLinesIndentsShortLinesAndHeadings)
{
    const QStringList paragraphs = manyParagraphs(24);
    // Ends a sentence right at the width, so that only the heading rule keeps the heading apart.
    const QString fillsItsLines = prose(40, QChar(0x5200));
    const QString heading = QStringLiteral("第二回　悟彻菩提真妙理　断魔归本合元神"); // about a full line
    const QStringList indented = {QStringLiteral("　　") + prose(55, QChar(0x5000)), prose(41, QChar(0x5100))};
    const QStringList lines = wrapped(paragraphs.mid(0, 8), 20) + wrapped({fillsItsLines}, 20) + QStringList{heading}
        + wrapped(paragraphs.mid(8, 8), 20) + QStringList{QString()} + wrapped(indented, 20)
        + wrapped(paragraphs.mid(16), 20);

    const QStringList expected = paragraphs.mid(0, 8) + QStringList{fillsItsLines, heading} + paragraphs.mid(8, 8)
        + QStringList{QString()} + indented + paragraphs.mid(16);
    EXPECT_EQ(reflowed(lines, ReflowMode::Auto, {heading}), expected);
}

TEST(ParagraphReflow, ShortVerseInsideWrappedProseStaysLineByLine)
{
    const QStringList verse = {QStringLiteral("诗曰："), QStringLiteral("混沌未分天地乱，"),
                               QStringLiteral("茫茫渺渺无人见。")};
    QStringList paragraphs = manyParagraphs(30);
    QStringList lines = wrapped(paragraphs.mid(0, 15), 30) + verse + wrapped(paragraphs.mid(15), 30);
    EXPECT_EQ(reflowed(lines, ReflowMode::Auto), paragraphs.mid(0, 15) + verse + paragraphs.mid(15));
}

TEST(ParagraphReflow, LatinWordsKeepTheSpaceTheLineBreakTook)
{
    QStringList lines;
    for (int i = 0; i < 60; ++i)
        lines << QStringLiteral("The quick brown fox jumps over") << QStringLiteral("the lazy dog.");
    const QStringList result = reflowed(lines, ReflowMode::Auto);
    ASSERT_EQ(result.size(), 60);
    EXPECT_EQ(result.first(), QStringLiteral("The quick brown fox jumps over the lazy dog."));
}

TEST(ParagraphReflow, ModesOnAndOffOverruleTheGuess)
{
    const QStringList wrappedText = wrapped(manyParagraphs(30), 35);
    EXPECT_EQ(reflowed(wrappedText, ReflowMode::Off), wrappedText);

    // Too few lines for the guess; forced, they are rejoined all the same.
    const QStringList few = wrapped(manyParagraphs(8), 20);
    EXPECT_EQ(reflowed(few, ReflowMode::Auto), few);
    EXPECT_EQ(reflowed(few, ReflowMode::On), manyParagraphs(8));
}

TEST(ParagraphReflow, ModeNamesReadBack)
{
    for (const ReflowMode mode : {ReflowMode::Auto, ReflowMode::On, ReflowMode::Off})
        EXPECT_EQ(reflowModeFromName(reflowModeName(mode)), mode);
    EXPECT_EQ(reflowModeFromName(u" ON "), ReflowMode::On);
    EXPECT_EQ(reflowModeFromName(u"maybe"), std::nullopt);
}
