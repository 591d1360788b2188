// The find and replace panel and the undo of book edits, driven by clicks and keys on a
// loaded book.

#include "UiTestSupport.h"

#include "core/BookHistory.h"
#include "ui/BaseBut.h"
#include "ui/BookEditBar.h"
#include "ui/BoxMain.h"
#include "ui/ChapterItemDelegate.h"
#include "ui/ChapterTree.h"
#include "ui/FindReplacePanel.h"
#include "ui/IconButton.h"
#include "ui/ItemDelEdit.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

// Drops a generated novel of the given chapter count onto the tree and waits up to 60 s for the
// load to finish, so every test starts from a fully loaded book.
void loadBook(TestWindow &test, int chapters)
{
    dropFiles(test.tree()->viewport(), {test.writeText(u"书.txt"_s, novelText(chapters))});
    QTRY_VERIFY_WITH_TIMEOUT(!test.frame()->busy(), 60000);
}

// Snapshot of the text lines and the chapter structure together, so undo and redo can be checked
// by comparing whole states.
BookState bookOf(TestWindow &test) { return {test.window->workspace().TxtLines, test.window->workspace().BookJson}; }

// Ctrl+H opens the panel. Null is returned when it stays hidden, so callers' QVERIFY(panel) fails
// instead of touching a hidden panel.
FindReplacePanel *openPanel(TestWindow &test)
{
    QTest::keyClick(test.window.get(), Qt::Key_H, Qt::ControlModifier);
    FindReplacePanel *panel = test.frame()->findPanel();
    return panel->isVisible() ? panel : nullptr;
}

// Both fields are cleared before typing so earlier searches leave nothing behind. The spy is made
// before the click so a fast search cannot finish unseen, and exactly one searchFinished is
// awaited.
void searchFor(FindReplacePanel *panel, const QString &find, const QString &replace, bool expression = false)
{
    panel->findEdit()->clear();
    typeText(panel->findEdit(), find);
    panel->replaceEdit()->clear();
    typeText(panel->replaceEdit(), replace);
    panel->expressionBox()->setChecked(expression);
    QSignalSpy finished(panel, &FindReplacePanel::searchFinished);
    QTest::mouseClick(panel->findButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
}

qsizetype occurrences(const TextLines &lines, const QString &text)
{
    // Counts per line, so a match can never span two lines. Used to prove a replacement left no
    // occurrence anywhere.
    qsizetype count = 0;
    for (QStringView line : lines)
        count += line.count(text);
    return count;
}

void clickUndo(TestWindow &test) { QTest::mouseClick(test.frame()->editBar()->undoButton(), Qt::LeftButton); }

} // namespace

class FindReplaceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpUiTests(); }

    void findListsEveryMatchByChapterAndLine()
    {
        TestWindow test;
        loadBook(test, 12);
        FindReplacePanel *panel = openPanel(test);
        QVERIFY(panel);
        QVERIFY(panel->findEdit()->hasFocus());

        searchFor(panel, u"第7段"_s, QString());
        QCOMPARE(panel->matchList()->topLevelItemCount(), 12);
        const QTreeWidgetItem *third = panel->matchList()->topLevelItem(2);
        QCOMPARE(third->text(0), u"第3章 标题3"_s);
        QCOMPARE(third->text(1), QString::number(2 * 80 + 7 + 1));
        QCOMPARE(third->text(2), u"这是第3章的第7段正文。"_s);
        QCOMPARE(panel->statusLabel()->text(), u"共找到 12 处"_s);

        // With the expression box on, the capture group matches every chapter number, again giving
        // one hit per chapter.
        searchFor(panel, u"第(\\d+)章的第1段"_s, QString(), true);
        QCOMPARE(panel->matchList()->topLevelItemCount(), 12);
        // A broken expression is named, and nothing is listed.
        panel->findEdit()->setText(u"第(章"_s);
        QTest::mouseClick(panel->findButton(), Qt::LeftButton);
        QCOMPARE(panel->matchList()->topLevelItemCount(), 0);
        QVERIFY(panel->statusLabel()->text().startsWith(u"正则表达式有误"_s));
    }

    void choosingAMatchShowsItsChapter()
    {
        TestWindow test;
        loadBook(test, 12);
        FindReplacePanel *panel = openPanel(test);
        searchFor(panel, u"第9章的第5段"_s, QString());
        // The spy is attached after the search so it only records the click on the match.
        QSignalSpy chosen(panel, &FindReplacePanel::matchChosen);
        QTreeWidgetItem *item = panel->matchList()->topLevelItem(0);
        QTest::mouseClick(panel->matchList()->viewport(), Qt::LeftButton, {},
                          panel->matchList()->visualItemRect(item).center());
        QCOMPARE(chosen.count(), 1);
        // The signal gives 8 * 80 + 5 = 645, one less than the style of line number shown in the
        // list, then the matched text and 0.
        QCOMPARE(chosen.first().at(0).toInt(), 8 * 80 + 5);
        QCOMPARE(chosen.first().at(1).toString(), u"第9章的第5段"_s);
        QCOMPARE(chosen.first().at(2).toInt(), 0);
    }

    void replaceOneAndAllAreUndoneAndRedone()
    {
        TestWindow test;
        loadBook(test, 12);
        const BookState loaded = bookOf(test);
        FindReplacePanel *panel = openPanel(test);
        IconButton *undo = test.frame()->editBar()->undoButton();
        // A freshly loaded book has nothing to undo.
        QVERIFY(!undo->isEnabled());

        searchFor(panel, u"正文"_s, u"内容"_s);
        // Each of the 12 chapters holds 79 occurrences, so 948 matches.
        QCOMPARE(panel->matchList()->topLevelItemCount(), 12 * 79);
        panel->matchList()->setCurrentItem(panel->matchList()->topLevelItem(1));
        QTest::mouseClick(panel->replaceButton(), Qt::LeftButton);
        // The second match is at index 2. Replacing it alone leaves 947 matches.
        QCOMPARE(test.window->workspace().TxtLines[2], u"　　这是第1章的第2段内容。"_s);
        QCOMPARE(panel->matchList()->topLevelItemCount(), 12 * 79 - 1);
        // The next match is the current one, ready for the next replacement.
        QCOMPARE(panel->matchList()->currentItem()->text(1), u"4"_s);
        const BookState replacedOne = bookOf(test);
        QVERIFY(undo->isEnabled());

        QTest::mouseClick(panel->replaceAllButton(), Qt::LeftButton);
        // 947 = 12 * 79 - 1 is what remained after the single replacement.
        QTRY_COMPARE_WITH_TIMEOUT(panel->statusLabel()->text(), u"已替换 947 处，还有 0 处"_s, 60000);
        QCOMPARE(occurrences(test.window->workspace().TxtLines, u"正文"_s), 0);
        // Replace all records its find and replace pair as one rule.
        QCOMPARE(panel->rules().size(), 1);
        const BookState replacedAll = bookOf(test);

        // Each undo step restores one whole snapshot. The first returns to the single replacement
        // and removes the rule made by replace all.
        clickUndo(test);
        QCOMPARE(bookOf(test), replacedOne);
        // The rule goes with the replacement it made, and comes back with it.
        QCOMPARE(panel->rules().size(), 0);
        // The tree gets focus so the Ctrl+Z and Ctrl+Shift+Z shortcuts reach the window rather
        // than a text field.
        test.tree()->setFocus();
        QTest::keyClick(test.tree(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(bookOf(test), loaded);
        QVERIFY(!undo->isEnabled());
        QTest::keyClick(test.tree(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(bookOf(test), replacedOne);
        QTest::mouseClick(test.frame()->editBar()->redoButton(), Qt::LeftButton);
        QCOMPARE(bookOf(test), replacedAll);
        QCOMPARE(panel->rules().size(), 1);
        // After redoing both steps there is nothing left to redo.
        QVERIFY(!test.frame()->editBar()->redoButton()->isEnabled());
    }

    void replaceAllRenamesChaptersAndAChapterEditIsUndone()
    {
        TestWindow test;
        loadBook(test, 12);
        const BookState loaded = bookOf(test);
        FindReplacePanel *panel = openPanel(test);
        // The regular expression's $1 carries the chapter number into the new title, so chapter 5
        // becomes "第5个标题".
        searchFor(panel, u"标题(\\d+)"_s, u"第$1个标题"_s, true);
        QTest::mouseClick(panel->replaceAllButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(panel->statusLabel()->text(), u"已替换 12 处，还有 0 处"_s, 60000);
        QCOMPARE(test.tree()->topLevelItem(4)->text(0), u"第5章 第5个标题"_s);
        const BookState replaced = bookOf(test);

        // A rename in the chapter dialog is one more step.
        ChapterTree *tree = test.tree();
        QTreeWidgetItem *fifth = tree->topLevelItem(4);
        // The first click selects the fifth chapter. The second hits its pen icon, found by
        // narrowing the row's rectangle by 4 pixels on the right, to open the chapter dialog.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(fifth).center());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          ChapterItemDelegate::penRect(tree->visualItemRect(fifth).adjusted(0, 0, -4, 0)).center());
        auto *editor = test.window->findChild<TFDelItem *>();
        QVERIFY(editor);
        editor->titleEdit()->selectAll();
        typeText(editor->titleEdit(), u"改过的名字"_s);
        // Action button 1 asks for confirmation, and the main box hides before confirm can be
        // pressed.
        QTest::mouseClick(editor->actionButton(1), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!editor->mainBox()->isVisible(), 60000);
        QTest::mouseClick(editor->confirmButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(test.tree()->topLevelItem(4)->text(0), u"改过的名字"_s, 60000);

        // The rename and the replace all are separate steps, undone in reverse order.
        clickUndo(test);
        QCOMPARE(bookOf(test), replaced);
        QCOMPARE(test.tree()->topLevelItem(4)->text(0), u"第5章 第5个标题"_s);
        clickUndo(test);
        QCOMPARE(bookOf(test), loaded);
        QCOMPARE(test.tree()->topLevelItem(4)->text(0), u"第5章 标题5"_s);
        // The list follows the book back: the replaced titles are found again.
        QTRY_COMPARE_WITH_TIMEOUT(panel->statusLabel()->text(), u"共找到 12 处"_s, 60000);

        // A new import starts a new history.
        QTest::mouseClick(test.frame()->editBar()->redoButton(), Qt::LeftButton);
        QVERIFY(test.frame()->editBar()->undoButton()->isEnabled());
        loadBook(test, 5);
        QVERIFY(!test.frame()->editBar()->undoButton()->isEnabled());
        QVERIFY(!test.frame()->editBar()->redoButton()->isEnabled());
    }

    // The dialog may be open when a replacement starts: its edit would be overwritten by the
    // replacement's result, so it is refused until the replacement has ended.
    void aChapterEditDuringReplaceAllIsRefusedAndNothingIsLost()
    {
        TestWindow test;
        // Forty chapters keep replace all busy long enough for the chapter edit to be tried while
        // it runs.
        loadBook(test, 40);
        FindReplacePanel *panel = openPanel(test);
        ChapterTree *tree = test.tree();
        QTreeWidgetItem *fifth = tree->topLevelItem(4);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(fifth).center());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          ChapterItemDelegate::penRect(tree->visualItemRect(fifth).adjusted(0, 0, -4, 0)).center());
        auto *editor = test.window->findChild<TFDelItem *>();
        QVERIFY(editor);
        editor->titleEdit()->selectAll();
        typeText(editor->titleEdit(), u"改过的名字"_s);

        // setText is used instead of searchFor so replace all starts at once, without waiting for
        // a search to finish.
        panel->findEdit()->setText(u"正文"_s);
        panel->replaceEdit()->setText(u"本文"_s);
        QTest::mouseClick(panel->replaceAllButton(), Qt::LeftButton);
        // The edit must be tried while the frame is still busy, or the refusal would not be
        // tested.
        QVERIFY(test.frame()->busy());
        QTest::mouseClick(editor->actionButton(1), Qt::LeftButton);
        // The dialog shows the busy message instead of its rename question.
        QCOMPARE(editor->question(), busyEditText());
        QTRY_VERIFY_WITH_TIMEOUT(!editor->mainBox()->isVisible(), 60000);
        QTest::mouseClick(editor->confirmButton(), Qt::LeftButton);
        // Confirming the refusal closes and removes the dialog.
        QTRY_VERIFY_WITH_TIMEOUT(!test.window->findChild<TFDelItem *>(), 60000);

        QTRY_VERIFY_WITH_TIMEOUT(!test.frame()->busy(), 60000);
        QCOMPARE(occurrences(test.window->workspace().TxtLines, u"正文"_s), 0);
        // Every occurrence was replaced and the title kept its old name, so neither change
        // overwrote the other.
        QCOMPARE(test.tree()->topLevelItem(4)->text(0), u"第5章 标题5"_s);
        // Once the replacement has ended the rename goes through.
        fifth = tree->topLevelItem(4);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(fifth).center());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          ChapterItemDelegate::penRect(tree->visualItemRect(fifth).adjusted(0, 0, -4, 0)).center());
        editor = test.window->findChild<TFDelItem *>();
        QVERIFY(editor);
        QTest::mouseClick(editor->actionButton(1), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!editor->mainBox()->isVisible(), 60000);
        // The normal rename question now appears, so the refusal was only for the duration of the
        // replacement.
        QVERIFY(editor->question().startsWith(u"是否将章节名称修改"_s));
    }

    void rulesFilesAreLoadedAppliedAndSaved()
    {
        TestWindow test;
        loadBook(test, 3);
        FindReplacePanel *panel = openPanel(test);
        const QString broken = test.writeText(u"broken.txt"_s, "# rules\n正文\t内容\n/第(/\tx\n");
        panel->loadRules(broken);
        QVERIFY2(panel->statusLabel()->text().startsWith(u"broken.txt 第 3 行：正则表达式有误"_s),
                 qPrintable(panel->statusLabel()->text()));
        QCOMPARE(panel->ruleList()->count(), 0);

        // Two rules: a plain one and an expression with a back-reference.
        const QString good = test.writeText(u"rules.txt"_s, "正文\t内容\n/第(\\d+)段/\t$1段\n");
        panel->loadRules(good);
        QCOMPARE(panel->ruleList()->count(), 2);
        QCOMPARE(panel->statusLabel()->text(), u"已载入 2 条规则"_s);
        // A rule chosen in the list fills the fields.
        panel->ruleList()->setCurrentRow(1);
        QCOMPARE(panel->findEdit()->text(), u"第(\\d+)段"_s);
        QVERIFY(panel->expressionBox()->isChecked());

        QTest::mouseClick(panel->findChild<QPushButton *>(u"ApplyRules"_s), Qt::LeftButton);
        // Three chapters of 79 paragraphs give 237 hits for each rule, 474 in all.
        QTRY_COMPARE_WITH_TIMEOUT(panel->statusLabel()->text(), u"已替换 474 处，还有 0 处"_s, 60000);
        QCOMPARE(test.window->workspace().TxtLines[2], u"　　这是第1章的2段内容。"_s);
        // One undo reverts both rules, since applying the rules is a single step.
        clickUndo(test);
        QCOMPARE(test.window->workspace().TxtLines[2], u"　　这是第1章的第2段正文。"_s);

        const QString saved = test.folder.filePath(u"saved.txt"_s);
        panel->saveRules(saved);
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Saving writes the rules back in the same text form they were loaded from.
        QCOMPARE(file.readAll(), QByteArray("正文\t内容\n/第(\\d+)段/\t$1段\n"));
    }
};

QTEST_MAIN(FindReplaceTest)
#include "FindReplaceTest.moc"
