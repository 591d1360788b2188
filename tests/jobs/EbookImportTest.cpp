/*
 * Checks that importing an EPUB whose table of contents has one entry for the whole text still
 * yields chapters split at the headings written in its paragraphs. The helper builds such a book
 * in a temporary folder as a ZIP with a package file, an NCX table and one XHTML page. The test
 * imports it with advertisement removal off, collects every chapter title in order and compares
 * only the last three.
 */
#include "BookFiles.h"
#include "TestSupport.h"
#include "jobs/TextImport.h"

#include <gtest/gtest.h>

namespace {

// A converter's book of an undivided text: contents of one entry, headings as plain paragraphs.
QString undividedBook(const TempFolder &folder)
{
    // Three headings, each followed by eight body paragraphs, all as plain <p> elements in one
    // page, so headings can only be found by reading the text.
    QString body;
    for (int chapter = 1; chapter <= 3; ++chapter) {
        body += QStringLiteral("<p>第%1章 标题</p>").arg(chapter);
        for (int line = 0; line < 8; ++line)
            body += QStringLiteral("<p>他说的第%1章第%2句话。</p>").arg(chapter).arg(line);
    }
    const QString path = folder.filePath(QStringLiteral("a.epub"));
    const QString xhtml = QStringLiteral("application/xhtml+xml");
    // The package lists the NCX and the page, puts only the page in the spine, and the NCX has a
    // single navPoint pointing at the whole page.
    writeZip(path, epubEntries(QStringLiteral("content.opf"),
                               {{QStringLiteral("content.opf"), false,
                                 epubPackage({{QStringLiteral("ncx"), QStringLiteral("toc.ncx"),
                                               QStringLiteral("application/x-dtbncx+xml")},
                                              {QStringLiteral("text"), QStringLiteral("text.html"), xhtml}},
                                             {QStringLiteral("text")}, QStringLiteral("ncx"), QStringLiteral("2.0"))},
                                {QStringLiteral("toc.ncx"), false,
                                 "<ncx><navMap><navPoint><navLabel><text>Start</text></navLabel>"
                                 "<content src=\"text.html\"/></navPoint></navMap></ncx>"},
                                {QStringLiteral("text.html"), false, xhtmlPage(QStringLiteral("书"), body)}}));
    return path;
}

TEST(EbookImport, anUndividedBookIsDividedByTheHeadingsInItsText)
{
    ScopedSettings settings;
    TempFolder folder;
    Workspace workspace;
    workspace.settings = settings.file();
    RecordingStatusView view;
    TextImportRequest request;
    request.path = undividedBook(folder);
    request.removeAds = false;
    // Advertisement removal is off so that no body or heading line is altered before the titles
    // are compared.
    const LoadOutcome outcome = importText(workspace, request, view);
    ASSERT_TRUE(outcome.parsed) << outcome.message.text.toStdString();
    QStringList titles;
    for (const Volume &volume : workspace.BookJson) {
        for (const Chapter &chapter : volume.list)
            titles.append(chapter.item.trimmed());
    }
    // Only the tail is compared: whatever chapters come before the three headings are left
    // unchecked.
    EXPECT_EQ(titles.mid(titles.size() - 3),
              (QStringList{QStringLiteral("第1章 标题"), QStringLiteral("第2章 标题"), QStringLiteral("第3章 标题")}));
    // The expected title is none of the strings passed to the book helpers above.
    EXPECT_EQ(workspace.source.title, QStringLiteral("测试之书"));
}

} // namespace
