// Several texts dropped on the window go to a queue that analyses each with the rules in force
// and converts the ready ones together, each row with its own state.

#include "BookFiles.h"
#include "UiTestSupport.h"

#include "cover/CoverPicture.h"
#include "text/ChineseConversion.h"
#include "ebook/EpubBook.h"
#include "ui/BaseBut.h"
#include "ui/BatchQueue.h"
#include "ui/BookSplitBox.h"
#include "ui/BoxMain.h"
#include "ui/ChapterTree.h"
#include "ui/DropHint.h"
#include "ui/FlatProgressBar.h"
#include "ui/RuleSuggestionList.h"
#include "ui/RunView.h"
#include "ui/SetupPage.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Each wait in this file allows sixty seconds. Analysis and conversion run in the background, and
// each QTRY macro polls its condition until it holds or this many milliseconds pass.
constexpr int timeout = 60000;

using State = BatchQueue::State;

// Builds 400 numbered lines of body text with no heading line, encoded as UTF-8. The tests expect
// the queue to mark such a text NoChapters, not Ready.
QByteArray proseWithoutHeadings()
{
    QString text;
    for (int line = 1; line <= 400; ++line)
        text += u"　　他走了很久，路边的树一棵接着一棵，第%1段正文仍没有尽头。\n"_s.arg(line);
    return text.toUtf8();
}

// The queue is looked up among the window's children each time, not held. findChild returns null
// when the window has no BatchQueue, which is why the tests verify the pointer before using it.
BatchQueue *queueOf(const TestWindow &test) { return test.window->findChild<BatchQueue *>(); }

// A queue counts as settled once it is not working and no row is still Waiting. Rows in any other
// state, NoChapters included, do not hold it back. For example, rows Ready, Ready and NoChapters
// with working() false give true.
bool settled(const BatchQueue &queue)
{
    if (queue.working())
        return false;
    for (int row = 0; row < queue.rowCount(); ++row) {
        if (queue.state(row) == State::Waiting)
            return false;
    }
    return true;
}

// table()->item() returns null for a cell that was never filled, so callers must name a row and
// column the queue has set.
QString cell(const BatchQueue &queue, int row, int column) { return queue.table()->item(row, column)->text(); }

// Takes the first zip entry whose name contains "cover" in any case and does not end in "html".
// This passes over the cover page's markup and decodes the picture itself. Entries that do not
// decode are skipped. The result is null when nothing decodes; otherwise it is converted to RGB32,
// the format the drawn covers are compared in.
QImage coverOf(const QString &epub)
{
    for (const ZipEntry &entry : readZip(epub)) {
        if (entry.name.contains(u"cover"_s, Qt::CaseInsensitive) && !entry.name.endsWith(u"html"_s)) {
            const QImage image = QImage::fromData(entry.data);
            if (!image.isNull())
                return image.convertToFormat(QImage::Format_RGB32);
        }
    }
    return {};
}

// The mean difference of the grey levels of two pictures of one size.
double difference(const QImage &a, const QImage &b)
{
    // Both pictures become 8-bit grey, one byte per pixel. The loops walk the size of the first
    // picture, so the second must be at least that large.
    const QImage x = a.convertToFormat(QImage::Format_Grayscale8);
    const QImage y = b.convertToFormat(QImage::Format_Grayscale8);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int column = 0; column < x.width(); ++column)
            sum += std::abs(int(x.constScanLine(row)[column]) - int(y.constScanLine(row)[column]));
    }
    // Divides the summed differences by the pixel count. Two 2x2 pictures that differ by 10 in one
    // pixel give 10 / 4 = 2.5. Grey levels run from 0 to 255, so the result stays in that range.
    return sum / (double(x.width()) * x.height());
}

} // namespace

// Each private slot runs as one Qt test, and each builds its own TestWindow. Texts are written
// into the test's folder, and the outputs are checked in that same folder.
class BatchQueueTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpUiTests(); }

    // Dropped texts become rows in drop order. The two novels analyse to Ready with their chapter
    // counts, and the prose to NoChapters. Convert all then writes an EPUB and a MOBI beside each
    // ready text and leaves the prose row untouched.
    void threeDroppedTextsAreAnalysedAndTheReadyOnesConverted()
    {
        TestWindow test;
        const QStringList texts{test.writeText(u"甲.txt"_s, novelText(6)), test.writeText(u"乙.txt"_s, novelText(9)),
                                test.writeText(u"散文.txt"_s, proseWithoutHeadings())};
        dropFiles(test.tree()->viewport(), texts);
        BatchQueue *queue = queueOf(test);
        QVERIFY(queue);
        QVERIFY(queue->isVisible());
        QCOMPARE(queue->rowCount(), 3);
        // Rows are read only once analysis has finished, because before that a row may still be
        // Waiting.
        QTRY_VERIFY_WITH_TIMEOUT(settled(*queue), timeout);

        QCOMPARE(queue->state(0), State::Ready);
        QCOMPARE(queue->state(1), State::Ready);
        QCOMPARE(queue->state(2), State::NoChapters);
        QCOMPARE(cell(*queue, 0, BatchQueue::TitleColumn), u"甲"_s);
        QCOMPARE(cell(*queue, 0, BatchQueue::ChaptersColumn), u"6"_s);
        QCOMPARE(cell(*queue, 1, BatchQueue::ChaptersColumn), u"9"_s);
        QCOMPARE(cell(*queue, 0, BatchQueue::EncodingColumn), u"UTF8"_s);
        // The state text is checked by its prefix only. On failure the message shows the whole
        // cell.
        QVERIFY2(cell(*queue, 2, BatchQueue::StateColumn).startsWith(u"未找到章节"_s),
                 qPrintable(cell(*queue, 2, BatchQueue::StateColumn)));
        // The window's own book is not touched by the queue.
        QVERIFY(test.frame()->dropHint()->isVisible());

        QTest::mouseClick(queue->convertAllButton(), Qt::LeftButton);
        // The click itself moves the first row to Converting, before the event loop turns, so this
        // check needs no wait.
        QCOMPARE(queue->state(0), State::Converting);
        // Both rows must reach Done, and then the queue must stop working, before the totals and
        // files are read.
        QTRY_VERIFY_WITH_TIMEOUT(queue->state(0) == State::Done && queue->state(1) == State::Done, timeout);
        QTRY_VERIFY_WITH_TIMEOUT(!queue->working(), timeout);
        QCOMPARE(queue->state(2), State::NoChapters);
        // A value of 100 marks the run as complete; the stop test expects a lower value after a
        // stop.
        QCOMPARE(queue->overallProgress()->value(), 100);
        for (const QString &name : {u"甲"_s, u"乙"_s}) {
            for (const QString &suffix : {u".epub"_s, u".mobi"_s})
                QVERIFY2(QFileInfo(QDir(test.folder.path()).filePath(name + suffix)).size() > 0, qPrintable(name));
        }
        // files(row) lists the books that row produced: here one EPUB and one MOBI.
        QCOMPARE(queue->files(0).size(), 2);
        QVERIFY(!QFileInfo::exists(QDir(test.folder.path()).filePath(u"散文.epub"_s)));
    }

    // The program's arguments are opened as dropped files are.
    void severalOpenedFilesGoToTheQueue()
    {
        TestWindow test;
        // Several paths opened at once fill the queue just as a drop does. busy() being false
        // shows the window's own workspace did not start loading any of them.
        test.frame()->openPaths({test.writeText(u"甲.txt"_s, novelText(3)), test.writeText(u"乙.txt"_s, novelText(3)),
                                 test.writeText(u"丙.txt"_s, novelText(3))});
        BatchQueue *queue = queueOf(test);
        QVERIFY(queue && queue->isVisible());
        QCOMPARE(queue->rowCount(), 3);
        QVERIFY(!test.frame()->busy());
    }

    // The dropped folder adds only the .txt files directly inside it. The subfolder's text and the
    // .md file stay out, so together with the separate text the queue has two rows. Both texts
    // share a name, and the second row's title gains " (2)", so its books are written beside the
    // first row's instead of replacing them.
    void aDroppedFolderJoinsTheQueueAndEqualTitlesNeverOverwriteEachOther()
    {
        TestWindow test;
        QDir(test.folder.path()).mkpath(u"一/二"_s);
        const QString folder = QDir(test.folder.path()).filePath(u"一"_s);
        test.writeText(u"一/同名.txt"_s, novelText(4));
        test.writeText(u"一/说明.md"_s, "不是文本");
        test.writeText(u"一/二/深处.txt"_s, novelText(4));
        const QString other = test.writeText(u"同名.txt"_s, novelText(5));
        dropFiles(test.tree()->viewport(), {folder, other});
        BatchQueue *queue = queueOf(test);
        QVERIFY(queue);
        // The folder's own texts join, not those of its subfolders, nor other files.
        QCOMPARE(queue->rowCount(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*queue), timeout);
        QTest::mouseClick(queue->convertAllButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(queue->state(0) == State::Done && queue->state(1) == State::Done, timeout);
        QCOMPARE(cell(*queue, 1, BatchQueue::TitleColumn), u"同名 (2)"_s);
        QVERIFY(QFileInfo(QDir(test.folder.path()).filePath(u"同名.epub"_s)).size() > 0);
        QVERIFY(QFileInfo(QDir(test.folder.path()).filePath(u"同名 (2).epub"_s)).size() > 0);
        // Each row made an EPUB and a MOBI, four files in all.
        QCOMPARE(queue->files(0).size() + queue->files(1).size(), 4);

        // Dropping a text of the queue again adds no second row.
        dropFiles(test.tree()->viewport(), {other, folder});
        // Dropping the same paths again, in the other order, adds no row: a text already in the
        // queue is not added a second time, whether it arrives alone or inside its folder.
        QCOMPARE(queue->rowCount(), 2);
    }

    // Join makes one book from all rows in table order, named after the first row. No book is
    // named after the prose, and the EPUB holds one volume per row.
    void theLoadedTextsJoinIntoOneBookInRowOrder()
    {
        TestWindow test;
        const QStringList texts{test.writeText(u"甲.txt"_s, novelText(6)),
                                test.writeText(u"散文.txt"_s, proseWithoutHeadings())};
        dropFiles(test.tree()->viewport(), texts);
        BatchQueue *queue = queueOf(test);
        QVERIFY(queue);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*queue), timeout);
        QVERIFY(queue->joinButton()->isEnabled());

        QTest::mouseClick(queue->joinButton(), Qt::LeftButton);
        // The click marks row 1 Converting at once, so even a NoChapters row takes part in a join.
        QCOMPARE(queue->state(1), State::Converting);
        QTRY_VERIFY_WITH_TIMEOUT(!queue->working(), timeout);
        QCOMPARE(queue->state(0), State::Done);
        QCOMPARE(queue->state(1), State::Done);
        QVERIFY(!QFileInfo::exists(QDir(test.folder.path()).filePath(u"散文.epub"_s)));
        // The novel is a volume of its six chapters, the prose one chapter of its own volume.
        const EpubImport book = readEpub(QDir(test.folder.path()).filePath(u"甲.epub"_s));
        QCOMPARE(book.error, QString());
        // readEpub leaves error empty on success. book is the list of volumes: one for the novel
        // and one for the prose.
        QCOMPARE(book.book.size(), 2);
        QCOMPARE(book.book[0].juanName, u"甲"_s);
        QCOMPARE(book.book[0].list.size(), 6);
        // The prose has no headings, so its single chapter is titled with the text's base name.
        QCOMPARE(book.book[1].list.first().item, u"散文"_s);
    }

    // Double-clicking a row hides the queue and loads that row's text into the main workspace. The
    // BatchReturn button shows the queue again, and that row is analysed anew with the rules now
    // in force. Here nothing changed, so it ends NoChapters as before, and the other row stays
    // Ready.
    void aRowOpenedInTheWorkspaceReturnsToTheQueue()
    {
        TestWindow test;
        const QString prose = test.writeText(u"散文.txt"_s, proseWithoutHeadings());
        dropFiles(test.tree()->viewport(), {test.writeText(u"甲.txt"_s, novelText(3)), prose});
        BatchQueue *queue = queueOf(test);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*queue), timeout);

        QTableWidget *table = queue->table();
        // The centre of the title cell of row 1, in viewport coordinates, the coordinates mouse
        // events on the table use.
        const QPoint row = table->visualItemRect(table->item(1, BatchQueue::TitleColumn)).center();
        // A double click is a click followed by the second press, as a mouse sends it.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, row);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, row);
        QVERIFY(!queue->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!test.frame()->busy(), timeout);
        // BookPath equal to the prose's path shows the double click loaded row 1 and not row 0.
        QCOMPARE(test.window->workspace().Parm.BookPram.BookPath, prose);
        auto *back = test.window->findChild<TBaseBut *>(u"BatchReturn"_s);
        QVERIFY(back && back->isVisible());

        QTest::mouseClick(back, Qt::LeftButton);
        QVERIFY(queue->isVisible());
        // Right after the return the row is either still queued or already being analysed,
        // depending on timing; both are accepted.
        QVERIFY(queue->state(1) == State::Waiting || queue->state(1) == State::Analysing);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*queue), timeout);
        QCOMPARE(queue->state(1), State::NoChapters);
        QCOMPARE(queue->state(0), State::Ready);
    }

    // Rules chosen in the workspace apply only to the row that was opened. The stories text first
    // analyses to NoChapters. Opened in the workspace, it is split by the first rule suggestion
    // into at least four chapters. Back in the queue it becomes Ready with the same count, the
    // novel row stays Ready, and both then convert.
    void rulesFixedForOneRowLeaveTheOthersAlone()
    {
        TestWindow test;
        dropFiles(test.tree()->viewport(),
                  {test.writeText(u"甲.txt"_s, novelText(3)), test.writeText(u"故事.txt"_s, storiesText(4))});
        BatchQueue *queue = queueOf(test);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*queue), timeout);
        QCOMPARE(queue->state(1), State::NoChapters);

        // The stories are opened and split by the suggestion, which suits no other row.
        QTableWidget *table = queue->table();
        const QPoint row = table->visualItemRect(table->item(1, BatchQueue::TitleColumn)).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, row);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, row);
        RuleSuggestionList *list = test.frame()->suggestionList();
        QTRY_VERIFY_WITH_TIMEOUT(!test.frame()->busy() && list->isVisible(), timeout);
        // Any overlays shown over the window are dismissed with their OK button before the
        // suggestion list is clicked.
        for (TRunView *overlay : overlays(test.window.get()))
            QTest::mouseClick(overlay->okButton(), Qt::LeftButton);
        // Clicks the centre of the first suggestion row, which applies that suggestion.
        QTest::mouseClick(list, Qt::LeftButton, {}, list->rowRect(0).center());
        QTRY_VERIFY_WITH_TIMEOUT(!test.frame()->busy(), timeout);
        const int chapters = test.tree()->topLevelItemCount();
        QVERIFY(chapters >= 4);

        QTest::mouseClick(test.window->findChild<TBaseBut *>(u"BatchReturn"_s), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*queue), timeout);
        QCOMPARE(queue->state(0), State::Ready);
        QCOMPARE(queue->state(1), State::Ready);
        // The row's chapter count matches what the tree showed, so the queue analysed the row with
        // the rule picked in the workspace.
        QCOMPARE(cell(*queue, 1, BatchQueue::ChaptersColumn), QString::number(chapters));
        QTest::mouseClick(queue->convertAllButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!queue->working(), timeout);
        QCOMPARE(queue->state(0), State::Done);
        QCOMPARE(queue->state(1), State::Done);
    }

    // The parts of a book split every few chapters each show their own title, in the script the
    // book is written in.
    void splitBooksGetACoverForEachPart()
    {
        TestWindow test;
        // Sets simplified-to-traditional conversion and a split every 3 chapters, then converts a
        // six-chapter book. Each of its two parts should get a default cover drawn with the
        // converted title followed by that part's chapter range.
        test.frame()->setupPage()->ChineseBox()->setCurrentIndex(
            int(chineseConversions().indexOf(ChineseConversion::S2T)));
        BookSplitBox *split = test.frame()->setupPage()->splitBox();
        // One step down from the default mode selects EveryChapters, as the comparison below
        // confirms.
        QTest::keyClick(split->modeBox(), Qt::Key_Down);
        split->chaptersBox()->setFocus();
        // Ctrl+A selects the spin box's current value, so the typed 3 replaces it instead of being
        // appended.
        QTest::keyClick(split->chaptersBox(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(split->chaptersBox(), u"3"_s);
        QCOMPARE(split->split(), (BookSplit{SplitMode::EveryChapters, 3}));
        dropFiles(test.tree()->viewport(),
                  {test.writeText(u"红楼书.txt"_s, novelText(6)), test.writeText(u"乙.txt"_s, novelText(2))});
        BatchQueue *queue = queueOf(test);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*queue), timeout);
        QTest::mouseClick(queue->convertAllButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!queue->working(), timeout);
        QCOMPARE(queue->state(0), State::Done);

        const QStringList books = queue->files(0).filter(u".epub"_s);
        // Six chapters split every 3 give two EPUB parts, covering chapters 1-3 and 4-6.
        QCOMPARE(books.size(), 2);
        const QImage first = coverOf(books[0]);
        const QImage second = coverOf(books[1]);
        QVERIFY(!first.isNull() && !second.isNull());
        // Works on a copy of the workspace parameters with ZZName cleared, so each drawn cover
        // differs from another only in its title.
        MobiParm parm = test.window->workspace().Parm;
        parm.BookPram.ZZName.clear();
        // Captures parm by reference, so each call sets the title of that one copy before drawing
        // it.
        const auto drawn = [&parm](const QString &title) {
            parm.BookPram.BookName = title;
            return DefaultCoverWithTitle(parm).convertToFormat(QImage::Format_RGB32);
        };
        QCOMPARE(first.size(), drawn(QString()).size());
        // Covers are compared by closeness, not equality. The first part's cover must lie nearer
        // to the traditional title with range 1-3 than to the simplified title with the same
        // range, or to the traditional title without a range. The second part's cover must lie
        // nearer to 4-6 than to 1-3.
        const double toOwn = difference(first, drawn(u"紅樓書 (1-3)"_s));
        QVERIFY2(toOwn < difference(first, drawn(u"红楼书 (1-3)"_s)), qPrintable(QString::number(toOwn)));
        QVERIFY(toOwn < difference(first, drawn(u"紅樓書"_s)));
        QVERIFY(difference(second, drawn(u"紅樓書 (4-6)"_s)) < difference(second, drawn(u"紅樓書 (1-3)"_s)));
    }

    void stoppedConversionsLeaveNoBookAndCanRunAgain()
    {
        TestWindow test;
        // Two texts of 1500 chapters each keep the conversion running long enough for the stop
        // click to land before either book is finished.
        dropFiles(test.tree()->viewport(),
                  {test.writeText(u"长篇一.txt"_s, novelText(1500)), test.writeText(u"长篇二.txt"_s, novelText(1500))});
        BatchQueue *queue = queueOf(test);
        QTRY_VERIFY_WITH_TIMEOUT(settled(*queue), timeout);
        QTest::mouseClick(queue->convertAllButton(), Qt::LeftButton);
        QVERIFY(queue->stopButton()->isEnabled());
        QTest::mouseClick(queue->stopButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!queue->working(), timeout);
        for (int row = 0; row < 2; ++row) {
            // Stopped rows return to Ready with a state text that notes the stop, so the next
            // Convert all picks them up again.
            QCOMPARE(queue->state(row), State::Ready);
            QCOMPARE(cell(*queue, row, BatchQueue::StateColumn), u"就绪：已停止"_s);
        }
        // Books stopped are not made: the run is not shown as complete.
        QVERIFY(queue->overallProgress()->value() < 100);
        // Nothing but the texts is left behind: no book, half or whole, and no staging folder.
        const QDir folder(test.folder.path());
        // Hidden entries are listed too, so a dot-named staging folder or partial file would also
        // show up here.
        QStringList left = folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        left.removeAll(u"长篇一.txt"_s);
        left.removeAll(u"长篇二.txt"_s);
        QCOMPARE(left, QStringList());

        // A second run after the stop completes both rows and writes the books.
        QTest::mouseClick(queue->convertAllButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(queue->state(0) == State::Done && queue->state(1) == State::Done, timeout);
        QVERIFY(QFileInfo(folder.filePath(u"长篇一.epub"_s)).size() > 0);
    }
};

QTEST_MAIN(BatchQueueTest)
#include "BatchQueueTest.moc"
