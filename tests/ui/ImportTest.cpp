// A novel of the shared corpus imported through the window: the tree shows the engine's book,
// and closing the window during a load waits for the worker.

#include "UiTestSupport.h"

#include "BookFiles.h"

#include "core/RulePanel.h"
#include "jobs/ImportJob.h"
#include "ui/BoxMain.h"
#include "ui/ChapterTree.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Builds the expected book by running the load pipeline directly with the rule panel's default
// parameters, so the window's result can be compared with the engine's.
Book engineBook(const QString &path)
{
    // The pipeline without a window, under the rule panel's defaults.
    Workspace workspace;
    workspace.Parm.BookPram.BookPath = path;
    RulePanelTexts panel;
    getRuleParm(panel, workspace.Parm.TXTPram);
    RecordingStatusView view;
    DirectPipelineHost host(view);
    runLoadPipeline(workspace, {LoadMode::Auto, true, std::nullopt, QString()}, host);
    return workspace.BookJson;
}

} // namespace

class ImportTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpUiTests(); }

    void theTreeShowsTheEngineBook()
    {
        TestWindow test;
        const QString path = corpusPath(u"sanguo-yanyi.txt"_s);
        // The test is skipped when the shared corpus file is absent.
        QSKIP_WITHOUT_CORPUS(path);
        const Book expected = engineBook(path);
        QVERIFY(!expected.isEmpty());

        dropFiles(test.tree()->viewport(), {path});
        QTRY_VERIFY_WITH_TIMEOUT(!test.frame()->busy(), 60000);
        QCOMPARE(test.window->workspace().BookJson, expected);

        ChapterTree *tree = test.tree();
        QList<QTreeWidgetItem *> chapterItems;
        // With two or more volumes the top level shows volumes and the chapters are their
        // children. With a single volume the chapters are the top-level items themselves.
        if (expected.size() >= 2) {
            QCOMPARE(tree->topLevelItemCount(), expected.size());
            for (int v = 0; v < expected.size(); ++v) {
                QCOMPARE(tree->topLevelItem(v)->text(0), expected[v].juanName);
                for (int c = 0; c < tree->topLevelItem(v)->childCount(); ++c)
                    chapterItems.append(tree->topLevelItem(v)->child(c));
            }
        } else {
            for (int c = 0; c < tree->topLevelItemCount(); ++c)
                chapterItems.append(tree->topLevelItem(c));
        }
        QList<Chapter> chapters;
        for (const Volume &volume : expected)
            chapters.append(volume.list);
        QCOMPARE(chapterItems.size(), chapters.size());
        // At least 100 chapters ensure the comparison covers a real multi-chapter book.
        QVERIFY(chapters.size() >= 100);
        for (int i = 0; i < chapters.size(); ++i) {
            QCOMPARE(chapterItems[i]->text(0), chapters[i].item);
            QCOMPARE(chapterItems[i]->data(0, ChapterTree::PageRole).toInt(), chapters[i].Page);
            // Each item's tag must decode back to exactly the chapter it shows.
            QCOMPARE(chapterFromJsonText(tree->tagOf(chapterItems[i])), std::optional(chapters[i]));
        }
    }

    void aDroppedEpubOpensWithItsOwnChapters()
    {
        TestWindow test;
        // Builds a navigation list, a page and a manifest entry for each of three titles, then
        // packs them with a package file into an EPUB.
        QString nav = u"<nav epub:type=\"toc\"><ol>"_s;
        QList<ZipEntry> files;
        QList<QStringList> manifest{{u"nav"_s, u"nav.xhtml"_s, u"application/xhtml+xml"_s, u"nav"_s}};
        QStringList spine;
        for (const QString &title : {u"楔子"_s, u"风起"_s, u"云涌"_s}) {
            const QString page = title + u".xhtml"_s;
            nav += u"<li><a href=\"%1\">%2</a></li>"_s.arg(page, title);
            files.append({u"OEBPS/"_s + page, false, xhtmlPage(title, u"<h1>%1</h1><p>他说的话。</p>"_s.arg(title))});
            manifest.append({title, page, u"application/xhtml+xml"_s});
            spine.append(title);
        }
        files.append({u"OEBPS/nav.xhtml"_s, false, xhtmlPage(u"目录"_s, nav + u"</ol></nav>"_s)});
        files.append({u"OEBPS/content.opf"_s, false, epubPackage(manifest, spine)});
        // An empty file is written first to get a path in the test folder, which writeZip then
        // fills.
        const QString path = test.writeText(u"书.epub"_s, QByteArray());
        QVERIFY(writeZip(path, epubEntries(u"OEBPS/content.opf"_s, files)));

        dropFiles(test.tree()->viewport(), {path});
        QTRY_VERIFY_WITH_TIMEOUT(!test.frame()->busy(), 60000);
        const Workspace &work = test.window->workspace();
        QCOMPARE(work.Parm.BookPram.BookName, u"测试之书"_s);
        // The EPUB becomes one volume, so its three chapters are shown at the top level.
        QCOMPARE(work.BookJson.size(), 1);
        QCOMPARE(test.tree()->topLevelItemCount(), 3);
        QCOMPARE(test.tree()->topLevelItem(1)->text(0), u"风起"_s);
        // The line after a chapter's page line holds its first paragraph, the text after the
        // heading.
        QCOMPARE(work.TxtLines[work.BookJson[0].list[1].Page + 1], u"他说的话。"_s);
    }

    void closingDuringALoadWaitsForTheWorker()
    {
        TestWindow test;
        const QString path = corpusPath(u"hongloumeng.txt"_s);
        QSKIP_WITHOUT_CORPUS(path);
        // A long corpus novel keeps the frame busy when close is called.
        dropFiles(test.tree()->viewport(), {path});
        QVERIFY(test.frame()->busy());
        QSignalSpy finished(test.frame(), &TFBoxMain::jobFinished);
        test.window->close();
        // The window hides at once, while the worker keeps running until it finishes on its own.
        QVERIFY(!test.window->isVisible());
        // jobFinished fires exactly once, and the window stays hidden afterwards.
        QTRY_VERIFY_WITH_TIMEOUT(finished.count() == 1, 60000);
        QVERIFY(!test.window->isVisible());
    }
};

QTEST_MAIN(ImportTest)
#include "ImportTest.moc"
