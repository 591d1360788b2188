// The chapter tree and the chapter edit dialog, driven by clicks on a loaded book.

#include "UiTestSupport.h"

#include "ui/BaseBut.h"
#include "ui/BoxMain.h"
#include "ui/ChapterItemDelegate.h"
#include "ui/ChapterTree.h"
#include "ui/ItemDelEdit.h"
#include "ui/TreeSplitter.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSplitterHandle>
#include <QTest>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace {

// Drops one text named 书.txt and waits until loading ends. A chaptersPerVolume of 0 gives a single
// volume: (12) shows 12 chapters at the top level, while (30, 10) shows three volumes of ten.
void loadBook(TestWindow &test, int chapters, int chaptersPerVolume = 0)
{
    dropFiles(test.tree()->viewport(), {test.writeText(u"书.txt"_s, novelText(chapters, chaptersPerVolume))});
    QTRY_VERIFY_WITH_TIMEOUT(!test.frame()->busy(), 60000);
}

void clickItem(ChapterTree *tree, QTreeWidgetItem *item)
{
    // Scrolls first because visualItemRect is empty for an item outside the viewport, and the
    // click would then miss.
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

QPoint penPoint(ChapterTree *tree, QTreeWidgetItem *item)
{
    // The item's rect is narrowed by 4 pixels at the right before the delegate places its pen
    // button inside it.
    return ChapterItemDelegate::penRect(tree->visualItemRect(item).adjusted(0, 0, -4, 0)).center();
}

// Opens the edit dialog of the chapter item through its pen button.
TFDelItem *openEditor(TestWindow &test, QTreeWidgetItem *item)
{
    // The item is clicked first because the pen appears only on the chosen chapter. findChild
    // returns null when no dialog opened.
    ChapterTree *tree = test.tree();
    clickItem(tree, item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, penPoint(tree, item));
    return test.window->findChild<TFDelItem *>();
}

// Lists the top-level item texts in order. In a book with volumes these are volume names, not
// chapters.
QStringList titles(ChapterTree *tree)
{
    QStringList all;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        all.append(tree->topLevelItem(i)->text(0));
    return all;
}

} // namespace

class ChapterTreeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpUiTests(); }

    // With one volume the chapters sit at the top level, and none is current until clicked.
    // PageRole holds the chapter's start line: 80 for the second chapter of novelText(12).
    void oneVolumeShowsChaptersAtTheTop()
    {
        TestWindow test;
        loadBook(test, 12);
        ChapterTree *tree = test.tree();
        QCOMPARE(tree->topLevelItemCount(), 12);
        QCOMPARE(tree->topLevelItem(1)->text(0), u"第2章 标题2"_s);
        QCOMPARE(tree->topLevelItem(1)->data(0, ChapterTree::PageRole).toInt(), 80);
        QVERIFY(!tree->currentItem());

        // The book's first chapter never gets the pen; the second does.
        clickItem(tree, tree->topLevelItem(0));
        QVERIFY(!tree->penIndex().isValid());
        clickItem(tree, tree->topLevelItem(1));
        QCOMPARE(tree->penItem(), tree->topLevelItem(1));
    }

    // Three volumes start collapsed. Clicking a volume expands it without emitting chapterSelected
    // or showing a pen. Its first chapter emits chapterSelected but, as the book's first chapter,
    // gets no pen; the second chapter gets one.
    void severalVolumesStartCollapsedAndOpenWhenSelected()
    {
        TestWindow test;
        loadBook(test, 30, 10);
        ChapterTree *tree = test.tree();
        QCOMPARE(tree->topLevelItemCount(), 3);
        for (int i = 0; i < 3; ++i) {
            QVERIFY(!tree->topLevelItem(i)->isExpanded());
            QCOMPARE(tree->topLevelItem(i)->childCount(), 10);
        }
        QSignalSpy selected(test.frame(), &TFBoxMain::chapterSelected);
        QTreeWidgetItem *firstVolume = tree->topLevelItem(0);
        clickItem(tree, firstVolume);
        QVERIFY(firstVolume->isExpanded());
        QCOMPARE(selected.count(), 0);
        QVERIFY(!tree->penIndex().isValid());

        clickItem(tree, firstVolume->child(0));
        QCOMPARE(selected.count(), 1);
        QVERIFY(!tree->penIndex().isValid());
        clickItem(tree, firstVolume->child(1));
        QVERIFY(tree->penIndex().isValid());
    }

    void itemsShowTheirWholeTitleAndTheLineOfTheFile()
    {
        TestWindow test;
        loadBook(test, 12);
        ChapterTree *tree = test.tree();
        // The same text the book was loaded from, split into lines, so a heading's index plus one
        // is its 1-based line number.
        const QStringList fileLines = QString::fromUtf8(novelText(12)).split(QLatin1Char('\n'));
        for (int i : {0, 1, 11}) {
            QTreeWidgetItem *item = tree->topLevelItem(i);
            // The number an editor shows for the heading's line, as "quirn-cli toc" prints it.
            const QString line = ChapterItemDelegate::lineText(tree->indexFromItem(item));
            QCOMPARE(fileLines.indexOf(item->text(0)) + 1, line.toInt());

            tree->scrollToItem(item);
            const QPoint at = tree->visualItemRect(item).center();
            // Sends the ToolTip event directly, as hovering would. The tooltip must show the
            // item's whole title.
            QHelpEvent help(QEvent::ToolTip, at, tree->viewport()->mapToGlobal(at));
            QApplication::sendEvent(tree->viewport(), &help);
            QTRY_COMPARE_WITH_TIMEOUT(QToolTip::text(), item->text(0), 60000);
        }
    }

    void keysWalkTheChaptersAndThePreviewFollows()
    {
        TestWindow test;
        loadBook(test, 40);
        ChapterTree *tree = test.tree();
        QSignalSpy selected(test.frame(), &TFBoxMain::chapterSelected);
        clickItem(tree, tree->topLevelItem(0));
        QVERIFY(tree->hasFocus());
        // Each step gives a key and the top-level row it should land on. A row of -1 marks
        // PageDown, whose step depends on the view's height, so it is checked only to move more
        // than one row.
        const struct {
            Qt::Key key;
            int row;
        } steps[] = {{Qt::Key_Down, 1}, {Qt::Key_Down, 2},      {Qt::Key_Up, 1},    {Qt::Key_End, 39},
                     {Qt::Key_Home, 0}, {Qt::Key_PageDown, -1}, {Qt::Key_PageUp, 0}};
        int previous = 0;
        for (const auto &step : steps) {
            const qsizetype before = selected.count();
            QTest::keyClick(tree, step.key);
            const int row = tree->indexOfTopLevelItem(tree->currentItem());
            if (step.row >= 0)
                QCOMPARE(row, step.row);
            else
                QVERIFY(row > previous + 1);
            previous = row;
            // Each key emits exactly one chapterSelected. Its first argument is the tag of the
            // chapter now current, which the preview shows.
            QCOMPARE(selected.count(), before + 1);
            const QByteArray shown = selected.last().first().toByteArray();
            QCOMPARE(shown, tree->tagOf(tree->currentItem()));
        }
    }

    void keysPassVolumesWithoutFoldingThem()
    {
        TestWindow test;
        loadBook(test, 30, 10);
        ChapterTree *tree = test.tree();
        QTreeWidgetItem *first = tree->topLevelItem(0);
        clickItem(tree, first);
        QVERIFY(first->isExpanded());
        // Down from an expanded volume enters its first chapter, and Up returns to the volume
        // without collapsing it.
        QTest::keyClick(tree, Qt::Key_Down);
        QCOMPARE(tree->currentItem(), first->child(0));
        QTest::keyClick(tree, Qt::Key_Up);
        QCOMPARE(tree->currentItem(), first);
        QVERIFY(first->isExpanded());
    }

    void theColumnWidensAndKeepsItsWidth()
    {
        TestWindow test;
        TreeSplitter *splitter = test.frame()->splitter();
        QCOMPARE(splitter->columnWidth(), TreeSplitter::defaultWidth);
        // A drag of the line by 150 pixels, as the mouse makes it.
        QSplitterHandle *line = splitter->handle(1);
        const QPoint from = line->rect().center();
        const QPoint to = from + QPoint(150, 0);
        QMouseEvent press(QEvent::MouseButtonPress, from, line->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(line, &press);
        QMouseEvent move(QEvent::MouseMove, to, line->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(line, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, to, line->mapToGlobal(to), Qt::LeftButton, Qt::NoButton, {});
        QApplication::sendEvent(line, &release);
        const int widened = splitter->columnWidth();
        QCOMPARE(widened, TreeSplitter::defaultWidth + 150);
        // The settings content is polled, not read once, until it holds the new width.
        QTRY_VERIFY_WITH_TIMEOUT(test.settings->content().contains("ChapterColumn=" + QByteArray::number(widened)),
                                 60000);
        // A wider window widens the pages, not the column.
        test.window->resize(test.window->width() + 200, test.window->height());
        QTRY_COMPARE_WITH_TIMEOUT(splitter->columnWidth(), widened, 60000);

        // The next window of this settings file starts with it.
        TQuirn_Main::Options options;
        options.startupCheck = false;
        // A second window on the same settings starts with the widened column.
        TQuirn_Main next(options);
        next.show();
        QVERIFY(QTest::qWaitForWindowExposed(&next));
        QCOMPARE(next.FBoxMain()->splitter()->columnWidth(), widened);
    }

    void renameAsksAndStoresTheTrimmedTitle()
    {
        TestWindow test;
        loadBook(test, 12);
        TFDelItem *editor = openEditor(test, test.tree()->topLevelItem(4));
        QVERIFY(editor);
        QCOMPARE(editor->titleEdit()->text(), u"第5章 标题5"_s);
        editor->titleEdit()->selectAll();
        // The title is typed with spaces around it, and both the question and the stored title
        // have them trimmed.
        typeText(editor->titleEdit(), u"  新标题 "_s);
        QTest::mouseClick(editor->actionButton(1), Qt::LeftButton);
        QCOMPARE(editor->question(), u"是否将章节名称修改：新标题?"_s);
        // The main box hides while the confirmation is asked, and confirming destroys the dialog.
        QTRY_VERIFY_WITH_TIMEOUT(!editor->mainBox()->isVisible(), 60000);
        QSignalSpy gone(editor, &QObject::destroyed);
        QTest::mouseClick(editor->confirmButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(gone.count(), 1, 60000);
        QCOMPARE(test.tree()->topLevelItem(4)->text(0), u"新标题"_s);
        // The rename reaches the workspace's book record as well as the tree item.
        QCOMPARE(test.window->workspace().BookJson.first().list[4].item, u"新标题"_s);
    }

    void renameRefusesAnEmptyName()
    {
        TestWindow test;
        loadBook(test, 12);
        TFDelItem *editor = openEditor(test, test.tree()->topLevelItem(4));
        QVERIFY(editor);
        TBaseBut *rename = editor->actionButton(1);
        QVERIFY(rename->isEnabled());
        editor->titleEdit()->selectAll();
        QTest::keyClick(editor->titleEdit(), Qt::Key_Delete);
        // An empty title, or one of spaces only, disables rename. Clicking the disabled button
        // then opens no confirmation.
        QVERIFY(!rename->isEnabled());
        typeText(editor->titleEdit(), u"   "_s);
        QVERIFY(!rename->isEnabled());
        QTest::mouseClick(rename, Qt::LeftButton);
        QVERIFY(editor->mainBox()->isVisible());
        QVERIFY(!editor->confirmButton()->isVisible());
        typeText(editor->titleEdit(), u"新"_s);
        QVERIFY(rename->isEnabled());
    }

    void mergeJoinsTheChapterToThePreviousOne()
    {
        TestWindow test;
        loadBook(test, 12);
        const QStringList before = titles(test.tree());
        TFDelItem *editor = openEditor(test, test.tree()->topLevelItem(4));
        // Action 2 merges the chapter into the one before it, so its title disappears from the
        // list and the others keep their order.
        QTest::mouseClick(editor->actionButton(2), Qt::LeftButton);
        QCOMPARE(editor->question(), u"是否与上一章合并 第5章 标题5?"_s);
        QTest::mouseClick(editor->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!test.window->findChild<TFDelItem *>(), 60000);
        QStringList expected = before;
        expected.removeAt(4);
        QCOMPARE(titles(test.tree()), expected);
    }

    void deleteBlanksTheTextOfTheChapter()
    {
        TestWindow test;
        loadBook(test, 12);
        // Copied before deleting, so its line range from Page up to next, exclusive, can be
        // checked afterwards.
        const Chapter chapter = test.window->workspace().BookJson.first().list[6];
        TFDelItem *editor = openEditor(test, test.tree()->topLevelItem(6));
        QTest::mouseClick(editor->actionButton(3), Qt::LeftButton);
        QCOMPARE(editor->question(), u"是否彻底删除章节第7章 标题7?"_s);
        QTest::mouseClick(editor->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!test.window->findChild<TFDelItem *>(), 60000);
        const TextLines &lines = test.window->workspace().TxtLines;
        for (int line = chapter.Page; line < chapter.next; ++line)
            QVERIFY(lines[line].isEmpty());
        // Deleting blanks the chapter's lines and removes its item, leaving 11 of 12.
        QCOMPARE(test.tree()->topLevelItemCount(), 11);
    }

    void cancelLeavesEverythingAsItWas()
    {
        TestWindow test;
        loadBook(test, 12);
        // Copies of the book record and the lines, compared after every cancel.
        const Book book = test.window->workspace().BookJson;
        const TextLines lines = test.window->workspace().TxtLines;

        TFDelItem *editor = openEditor(test, test.tree()->topLevelItem(2));
        QTest::mouseClick(editor->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!test.window->findChild<TFDelItem *>(), 60000);

        // Tags 1, 2 and 3 are rename, merge and delete. Each is cancelled at its confirmation, and
        // none may change the book, the lines or the tree.
        for (int tag : {1, 2, 3}) {
            editor = openEditor(test, test.tree()->topLevelItem(2));
            QTest::mouseClick(editor->actionButton(tag), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(editor->confirmBox()->isVisible(), 60000);
            QTest::mouseClick(editor->confirmCancelButton(), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!test.window->findChild<TFDelItem *>(), 60000);
        }
        QCOMPARE(test.window->workspace().BookJson, book);
        QCOMPARE(test.window->workspace().TxtLines, lines);
        QCOMPARE(test.tree()->topLevelItemCount(), 12);
    }
};

QTEST_MAIN(ChapterTreeTest)
#include "ChapterTreeTest.moc"
