// Each import starts a new book (names guessed as the command line guesses them, the default
// cover, no hand edits); a file that gives no text changes nothing; re-analysing asks before it
// throws hand edits away.

#include "UiTestSupport.h"

#include "cover/CoverPicture.h"
#include "ui/BaseBut.h"
#include "ui/BookParmBox.h"
#include "ui/BoxMain.h"
#include "ui/ChapterItemDelegate.h"
#include "ui/ChapterTree.h"
#include "ui/CoverEditor.h"
#include "ui/DownBox.h"
#include "ui/IconButton.h"
#include "ui/ItemDelEdit.h"
#include "ui/RunView.h"
#include "ui/SetupPage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// One shared limit, in milliseconds, for every condition that is awaited.
constexpr int timeout = 60000;

// Drops the file on the chapter tree. busy must be true at once, which shows the drop starts a job
// before returning, and then the job's end is awaited. A failing check here only returns from this
// helper, so callers carry on after it.
void importFile(TestWindow &test, const QString &path)
{
    dropFiles(test.tree()->viewport(), {path});
    QVERIFY(test.frame()->busy());
    QTRY_VERIFY_WITH_TIMEOUT(!test.frame()->busy(), timeout);
}

// The setup page's title and author fields, where the names found by an import appear.
QString titleShown(TestWindow &test) { return test.frame()->setupPage()->BookNameEdit()->text(); }
QString authorShown(TestWindow &test) { return test.frame()->setupPage()->BookAuthor()->text(); }

// Renames the second chapter through its pen and the edit dialog.
void renameSecondChapter(TestWindow &test, const QString &title)
{
    // Works on the top-level item at index 1, the second row.
    ChapterTree *tree = test.tree();
    QTreeWidgetItem *item = tree->topLevelItem(1);
    const QRect row = tree->visualItemRect(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, row.center());
    // After a click on the row, the pen is clicked at the point penRect gives for the row narrowed
    // by 4 pixels on the right.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      ChapterItemDelegate::penRect(row.adjusted(0, 0, -4, 0)).center());
    auto *editor = test.window->findChild<TFDelItem *>();
    QVERIFY(editor);
    editor->titleEdit()->setText(title);
    // actionButton(1) leads to a confirm button that is awaited. Only after the confirm does the
    // dialog go away, and the second row then shows the new title.
    QTest::mouseClick(editor->actionButton(1), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(editor->confirmButton()->isVisible(), timeout);
    QTest::mouseClick(editor->confirmButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!test.window->findChild<TFDelItem *>(), timeout);
    QCOMPARE(tree->topLevelItem(1)->text(0), title);
}

void clickReanalyse(TestWindow &test)
{
    // Opens the menu and waits until the rule panel has slid to x 0 before its "Rectangle3" button
    // is clicked.
    QTest::mouseClick(test.frame()->menuButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(test.frame()->rulePanel()->x(), 0, timeout);
    QTest::mouseClick(test.frame()->rulePanel()->findChild<IconButton *>(u"Rectangle3"_s), Qt::LeftButton);
}

// Returns null while no question about losing edits is open; it is found by object name.
TRunView *question(TestWindow &test) { return test.window->findChild<TRunView *>(u"LoseEditsQuestion"_s); }

} // namespace

class NewBookTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpUiTests(); }

    // Runs three imports in one window to show that nothing carries over from the book before: not
    // the author, and not a custom cover.
    void eachImportStartsANewBook()
    {
        TestWindow test;
        auto *coverEditor = test.window->findChild<TFrameImage *>();
        QVERIFY(coverEditor);

        // A: the title and the author from its first lines.
        importFile(test, test.writeText(u"甲.txt"_s, "《红楼之书》\n作者：张三\n" + novelText(12)));
        QCOMPARE(titleShown(test), u"红楼之书"_s);
        QCOMPARE(authorShown(test), u"张三"_s);
        QCOMPARE(test.window->workspace().Parm.BookPram.ZZName, u"张三"_s);
        // The user gives A a picture of its own.
        QImage red(600, 800, QImage::Format_RGB32);
        red.fill(Qt::red);
        QGuiApplication::clipboard()->setImage(red);
        QSignalSpy changed(coverEditor, &TFrameImage::coverChanged);
        coverEditor->pastePicture();
        QTRY_VERIFY_WITH_TIMEOUT(!changed.isEmpty(), timeout);
        QCOMPARE(coverEditor->cover().pixelColor(2, 2), QColor(Qt::red));

        // B names no author anywhere: A's author must not stay.
        const QString b = test.writeText(u"乙书.txt"_s, novelText(12));
        importFile(test, b);
        QCOMPARE(titleShown(test), u"乙书"_s);
        QCOMPARE(authorShown(test), QString());
        QCOMPARE(test.window->workspace().Parm.BookPram.BookName, u"乙书"_s);
        QCOMPARE(test.window->workspace().Parm.BookPram.ZZName, QString());
        // The status bar shows the full path of the file last imported.
        QCOMPARE(test.window->statusBar()->RunTxt()->text(), b);
        QVERIFY(coverEditor->cover().pixelColor(2, 2) != QColor(Qt::red));

        // C carries both in its file name.
        importFile(test, test.writeText(u"丙之书 - 李四.txt"_s, novelText(12)));
        QCOMPARE(titleShown(test), u"丙之书"_s);
        QCOMPARE(authorShown(test), u"李四"_s);
    }

    // After both names are retyped, the "Image4" button redraws the cover. It must equal
    // DrawBookTitle applied to the default cover at the RunPram size, which shows the workspace
    // holds the typed names.
    void theCoverShowsTheNamesAsTyped()
    {
        TestWindow test;
        auto *coverEditor = test.window->findChild<TFrameImage *>();
        importFile(test, test.writeText(u"甲.txt"_s, "《旧书名》\n作者：张三\n" + novelText(6)));
        const QImage before = coverEditor->cover();
        // Selecting both fields first makes the typing replace their text instead of adding to it.
        for (QLineEdit *field : {test.frame()->setupPage()->BookNameEdit(), test.frame()->setupPage()->BookAuthor()})
            field->selectAll();
        typeText(test.frame()->setupPage()->BookAuthor(), u"李四"_s);
        typeText(test.frame()->setupPage()->BookNameEdit(), u"新书名"_s);
        QTest::mouseClick(coverEditor->findChild<IconButton *>(u"Image4"_s), Qt::LeftButton);

        const MobiParm &parm = test.window->workspace().Parm;
        QCOMPARE(parm.BookPram.ZZName, u"李四"_s);
        QCOMPARE(parm.BookPram.BookName, u"新书名"_s);
        QVERIFY(coverEditor->cover() != before);
        QCOMPARE(coverEditor->cover(), DrawBookTitle(defaultCoverAtSize(parm.RunPram), parm));
    }

    // There are three rows. In the binary row, 7 shares no factor with 256, so each run of 256
    // values of i gives every byte value once: the 4096 bytes hold each value 16 times. The other
    // rows are an empty file and a file of three lines.
    void aFileWithoutTextChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QByteArray binary;
        for (int i = 0; i < 4096; ++i)
            binary.append(char(i * 7 % 256));
        QTest::newRow("binary") << binary << u"不是文本文件"_s;
        QTest::newRow("empty") << QByteArray() << u"文件为空"_s;
        QTest::newRow("too short") << QByteArray("一\n二\n三\n") << u"低于10行"_s;
    }

    // A good book is loaded, and its workspace, encoding text and expanded second row are kept.
    // The bad import must then show exactly one message containing the row's text. After OK, the
    // workspace, fields, tree, status and convert button must match the earlier state.
    void aFileWithoutTextChangesNothing()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        TestWindow test;
        const QString book = test.writeText(u"《好书》作者：王五.txt"_s, novelText(30, 10));
        importFile(test, book);
        ChapterTree *tree = test.tree();
        tree->expandItem(tree->topLevelItem(1));
        const Workspace before = test.window->workspace();
        const QString encoding = test.window->statusBar()->TextEcn()->text();
        // Waits for any overlay from the first import to close, so the size check below counts
        // only the bad import's message.
        QTRY_VERIFY_WITH_TIMEOUT(overlays(test.window.get()).isEmpty(), timeout);

        importFile(test, test.writeText(u"坏.txt"_s, content));
        const QList<TRunView *> open = overlays(test.window.get());
        QCOMPARE(open.size(), 1);
        QVERIFY2(open.first()->shownText().contains(message), qPrintable(open.first()->shownText()));
        QTest::mouseClick(open.first()->okButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(overlays(test.window.get()).isEmpty(), timeout);

        const Workspace &after = test.window->workspace();
        QCOMPARE(after.BookJson, before.BookJson);
        QCOMPARE(after.TxtLines, before.TxtLines);
        QCOMPARE(after.Parm.BookPram.BookPath, book);
        QCOMPARE(titleShown(test), u"好书"_s);
        QCOMPARE(authorShown(test), u"王五"_s);
        QCOMPARE(tree->topLevelItemCount(), 3);
        QVERIFY(tree->topLevelItem(1)->isExpanded());
        QCOMPARE(test.window->statusBar()->RunTxt()->text(), book);
        QCOMPARE(test.window->statusBar()->TextEcn()->text(), encoding);
        QVERIFY(test.frame()->convertButton()->isEnabled());
        // The book can still be analysed again.
        clickReanalyse(test);
        QVERIFY(test.frame()->busy());
        QTRY_VERIFY_WITH_TIMEOUT(!test.frame()->busy(), timeout);
        QCOMPARE(test.window->workspace().BookJson, before.BookJson);
    }

    // Re-analysis asks nothing while there are no edits. After a rename, Cancel keeps the edit and
    // starts no job. OK starts the job and brings back the chapter name that analysis gives.
    void reanalysingAsksBeforeHandEditsAreLost()
    {
        TestWindow test;
        importFile(test, test.writeText(u"书.txt"_s, novelText(12)));
        // Without hand edits nothing is asked.
        clickReanalyse(test);
        QVERIFY(test.frame()->busy());
        QTRY_VERIFY_WITH_TIMEOUT(!test.frame()->busy(), timeout);
        QVERIFY(!question(test));

        renameSecondChapter(test, u"改过的名字"_s);
        // The rule panel is not reopened here; its button is clicked directly.
        QTest::mouseClick(test.frame()->rulePanel()->findChild<IconButton *>(u"Rectangle3"_s), Qt::LeftButton);
        TRunView *asked = question(test);
        QVERIFY(asked);
        QVERIFY(!test.frame()->busy());
        QVERIFY(asked->cancelButton()->isVisible());
        QTest::mouseClick(asked->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!question(test), timeout);
        QVERIFY(!test.frame()->busy());
        QCOMPARE(test.window->workspace().BookJson.first().list[1].item, u"改过的名字"_s);

        QTest::mouseClick(test.frame()->rulePanel()->findChild<IconButton *>(u"Rectangle3"_s), Qt::LeftButton);
        // The question is awaited this time instead of checked at once.
        QTRY_VERIFY_WITH_TIMEOUT((asked = question(test)) != nullptr, timeout);
        QTest::mouseClick(asked->okButton(), Qt::LeftButton);
        QVERIFY(test.frame()->busy());
        QTRY_VERIFY_WITH_TIMEOUT(!test.frame()->busy(), timeout);
        QCOMPARE(test.window->workspace().BookJson.first().list[1].item, u"第2章 标题2"_s);

        // A new import forgets the edits of the book before.
        QTRY_VERIFY_WITH_TIMEOUT(!question(test), timeout);
        renameSecondChapter(test, u"又改了"_s);
        importFile(test, test.writeText(u"另一本.txt"_s, novelText(12)));
        // After the new import, re-analysis starts at once with no question, because the rename
        // belonged to the book before.
        QTest::mouseClick(test.frame()->rulePanel()->findChild<IconButton *>(u"Rectangle3"_s), Qt::LeftButton);
        QVERIFY(!question(test));
        QVERIFY(test.frame()->busy());
    }
};

QTEST_MAIN(NewBookTest)
#include "NewBookTest.moc"
