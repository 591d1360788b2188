/*
 * Tests `importJoined`, which loads several text files in the order given and joins them into one
 * book. Each case writes its texts to a temporary folder, hands the first path as the request and
 * the rest as extra paths, and reduces the result to an outline of volumes, chapter titles and
 * first body lines. A text without headings becomes one chapter named after its file; a text with
 * several chapters becomes its own volume. A file with no lines fails the import with its name at
 * the front of the message.
 */
#include "TestSupport.h"
#include "jobs/JoinedImport.h"

#include <gtest/gtest.h>

namespace {

QByteArray text(const QStringList &lines) { return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(); }

// Two lines and no heading.
QByteArray essay() { return text({QStringLiteral("读书的好处是很多的。"), QStringLiteral("一个人在读书时是快乐的。")}); }

// One heading and six lines: seven lines.
QByteArray oneChapter()
{
    QStringList lines{QStringLiteral("第一章 独章")};
    for (int line = 0; line < 6; ++line)
        lines.append(QStringLiteral("这是独章的第%1句话。").arg(line));
    return text(lines);
}

// Two chapters of one heading and six lines each: fourteen lines.
QByteArray twoChapters()
{
    QStringList lines;
    for (int chapter = 1; chapter <= 2; ++chapter) {
        lines.append(QStringLiteral("第%1章 分章").arg(chapter));
        for (int line = 0; line < 6; ++line)
            lines.append(QStringLiteral("他说的第%1章第%2句话。").arg(chapter).arg(line));
    }
    return text(lines);
}

// "#volume", "*chapter" and the chapter's first body line.
QStringList outline(const Workspace &workspace)
{
    QStringList shown;
    for (const Volume &volume : workspace.BookJson) {
        shown.append(QStringLiteral("#") + volume.juanName);
        for (const Chapter &chapter : volume.list) {
            // Each chapter's page must point at its own heading line in the joined text, which
            // catches offsets that were not shifted when texts were appended.
            EXPECT_EQ(workspace.TxtLines[chapter.Page], chapter.item);
            shown.append(QStringLiteral("*") + chapter.item);
            shown.append(workspace.TxtLines[chapter.Page + 1].toString());
        }
    }
    return shown;
}

struct JoinCase {
    const char *name;
    // Each text is a file name and a function that makes its bytes, written in list order.
    QList<std::pair<QString, QByteArray (*)()>> texts;
    QStringList outline;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const JoinCase &c, std::ostream *out) { *out << c.name; }

class Join : public testing::TestWithParam<JoinCase> { };

TEST_P(Join, makesOneBookInTheOrderGiven)
{
    ScopedSettings settings;
    TempFolder folder;
    QStringList paths;
    for (const auto &[name, content] : GetParam().texts)
        paths.append(folder.write(name, content()));
    Workspace workspace;
    workspace.settings = settings.file();
    RecordingStatusView view;
    TextImportRequest request;
    // The first file goes in the request and the remaining ones, in order, as the extra list.
    request.path = paths.takeFirst();
    request.removeAds = false;
    const LoadOutcome outcome = importJoined(workspace, request, paths, view);
    ASSERT_TRUE(outcome.parsed) << outcome.message.text.toStdString();
    EXPECT_EQ(outcome.book, workspace.BookJson);
    EXPECT_EQ(outline(workspace), GetParam().outline);
    // The last chapter ends at the end of the joined lines.
    EXPECT_EQ(workspace.BookJson.last().list.last().next, workspace.TxtLines.size());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Join,
    testing::Values(
        JoinCase{"chapters_titled_by_heading_or_file_name",
                 {{QStringLiteral("乙.txt"), oneChapter}, {QStringLiteral("论读书.txt"), essay},
                  {QStringLiteral("甲.txt"), oneChapter}},
                 {QStringLiteral("#不分卷"), QStringLiteral("*第1章 独章"), QStringLiteral("这是独章的第0句话。"),
                  QStringLiteral("*论读书"), QStringLiteral("读书的好处是很多的。"), QStringLiteral("*第1章 独章"),
                  QStringLiteral("这是独章的第0句话。")}},
        JoinCase{"a_text_with_chapters_becomes_a_volume",
                 {{QStringLiteral("论读书.txt"), essay}, {QStringLiteral("分章.txt"), twoChapters}},
                 {QStringLiteral("#论读书"), QStringLiteral("*论读书"), QStringLiteral("读书的好处是很多的。"),
                  QStringLiteral("#分章"), QStringLiteral("*第1章 分章"), QStringLiteral("他说的第1章第0句话。"),
                  QStringLiteral("*第2章 分章"), QStringLiteral("他说的第2章第0句话。")}}),
    [](const testing::TestParamInfo<JoinCase> &info) { return std::string(info.param.name); });

TEST(Join, namesTheTextThatGivesNoLines)
{
    ScopedSettings settings;
    TempFolder folder;
    Workspace workspace;
    workspace.settings = settings.file();
    RecordingStatusView view;
    TextImportRequest request;
    request.path = folder.write(QStringLiteral("a.txt"), essay());
    request.removeAds = false;
    const LoadOutcome outcome =
        importJoined(workspace, request, {folder.write(QStringLiteral("空.txt"), QByteArray())}, view);
    EXPECT_FALSE(outcome.parsed);
    EXPECT_TRUE(outcome.message.text.startsWith(QStringLiteral("空.txt: "))) << outcome.message.text.toStdString();
}

} // namespace
