// Renders the main states of the window into PNG files: into $QUIRN_SCREENSHOT_DIR when set
// (scripts/screenshots.sh), otherwise into a folder beside this program. A state that no
// longer renders fails.

#include "UiTestSupport.h"

#include "ui/BaseBut.h"
#include "ui/BatchQueue.h"
#include "ui/BookParmBox.h"
#include "ui/BoxMain.h"
#include "ui/ChapterTree.h"
#include "ui/Fade.h"
#include "ui/HelpView.h"
#include "ui/IconButton.h"
#include "ui/ItemDelEdit.h"
#include "ui/RuleSuggestionList.h"
#include "ui/RunView.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QHelpEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

using namespace Qt::StringLiterals;

// Each slot builds a fresh TestWindow and drives it into one state, then grabs the window into
// m_dir as <name>.png. Slots that need xiyouji.txt or hongloumeng.txt from the corpus are skipped
// when that file is absent.
class ScreenshotsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        setUpUiTests();
        // The default folder is "screenshots" beside the executable. mkpath creates any missing
        // parent folders and also succeeds when the folder already exists.
        m_dir = qEnvironmentVariable("QUIRN_SCREENSHOT_DIR",
                                     QCoreApplication::applicationDirPath() + u"/screenshots"_s);
        QVERIFY(QDir().mkpath(m_dir));
    }

    void emptyWindow()
    {
        TestWindow test;
        save(test, u"empty-window"_s);
    }

    void loadedNovel()
    {
        QSKIP_WITHOUT_CORPUS(corpusPath(u"xiyouji.txt"_s));
        TestWindow test;
        load(test);
        ChapterTree *tree = test.tree();
        QTreeWidgetItem *volume = tree->topLevelItem(0);
        // The first volume is clicked, then the child at index 2, so the picture shows a chosen
        // chapter inside its volume.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(volume).center());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(volume->child(2)).center());
        test.frame()->ShowBox(false);
        save(test, u"loaded-novel"_s);
    }

    void rulePanelWithHelp()
    {
        TestWindow test;
        QTest::mouseClick(test.frame()->menuButton(), Qt::LeftButton);
        // The panel slides in. The help icon is clicked only once the panel has reached x 0.
        QTRY_COMPARE_WITH_TIMEOUT(test.frame()->rulePanel()->x(), 0, 60000);
        QTest::mouseClick(test.frame()->rulePanel()->findChild<IconButton *>(u"Image4"_s), Qt::LeftButton);
        auto *tip = test.frame()->findChild<THelpView *>();
        QVERIFY(tip);
        // Waiting for full opacity keeps a half-faded tip out of the picture.
        QTRY_COMPARE_WITH_TIMEOUT(opacityOf(tip), 1.0, 60000);
        save(test, u"rule-panel-help"_s);
    }

    void ruleSuggestions()
    {
        TestWindow test;
        QSignalSpy found(test.frame(), &TFBoxMain::suggestionsFound);
        // The rules in force find no chapter in this collection, nor does a pattern of its own.
        dropFiles(test.tree()->viewport(), {test.writeText(u"故事.txt"_s, storiesText(12))});
        QTRY_VERIFY_WITH_TIMEOUT(!test.frame()->busy(), 60000);
        // The final message is the overlay whose OK button is visible. It is dismissed, and the
        // wait continues until no overlay remains, because the list only appears after that.
        QTRY_VERIFY_WITH_TIMEOUT(!overlays(test.window.get()).isEmpty()
                                     && overlays(test.window.get()).last()->okButton()->isVisible(),
                                 60000);
        QTest::mouseClick(overlays(test.window.get()).last()->okButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(overlays(test.window.get()).isEmpty(), 60000);
        RuleSuggestionList *list = test.frame()->suggestionList();
        QTRY_VERIFY_WITH_TIMEOUT(list->isVisible(), 60000);
        // The pointer is left over the first row while the picture is taken.
        QTest::mouseMove(list, list->rowRect(0).center());
        save(test, u"rule-suggestions"_s);
    }

    void statusOverlay()
    {
        QSKIP_WITHOUT_CORPUS(corpusPath(u"xiyouji.txt"_s));
        TestWindow test;
        load(test);
        // The overlay is built by hand with a progress of 64 out of 100. The picture waits for
        // full opacity and for the message to settle at y 60, and the overlay is closed
        // afterwards.
        auto *view = TRunView::Create(test.window.get());
        view->Text(u"正在解析卷章"_s);
        view->Max(100);
        view->PoserVialue(64);
        QTRY_COMPARE_WITH_TIMEOUT(opacityOf(view), 1.0, 60000);
        QTRY_COMPARE_WITH_TIMEOUT(view->messageY(), 60, 60000);
        save(test, u"status-overlay"_s);
        view->Close();
    }

    void chapterEditConfirmation()
    {
        QSKIP_WITHOUT_CORPUS(corpusPath(u"xiyouji.txt"_s));
        TestWindow test;
        load(test);
        ChapterTree *tree = test.tree();
        QTreeWidgetItem *volume = tree->topLevelItem(0);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(volume).center());
        // The editor is opened on the chapter at index 3. Action button 2 is clicked, and the
        // picture is taken once the editor's box is hidden.
        auto *editor = new TFDelItem(test.window->workspace(), test.window->jobs(), test.window.get());
        editor->SetJO(tree->tagOf(volume->child(3)));
        QTest::mouseClick(editor->actionButton(2), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!editor->mainBox()->isVisible(), 60000);
        save(test, u"chapter-edit"_s);
    }

    // A title too long for the column, whole in its tooltip.
    void treeTooltip()
    {
        QSKIP_WITHOUT_CORPUS(corpusPath(u"xiyouji.txt"_s));
        TestWindow test;
        load(test);
        ChapterTree *tree = test.tree();
        QTreeWidgetItem *volume = tree->topLevelItem(0);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(volume).center());
        QTreeWidgetItem *chapter = volume->child(4);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(chapter).center());
        test.frame()->ShowBox(false);
        const QPoint at = tree->visualItemRect(chapter).center();
        // Sending the ToolTip help event directly shows the tooltip at once, with no hover delay.
        // The event carries the point both in viewport coordinates and in global coordinates.
        QHelpEvent help(QEvent::ToolTip, at, tree->viewport()->mapToGlobal(at));
        QApplication::sendEvent(tree->viewport(), &help);
        QTRY_COMPARE_WITH_TIMEOUT(QToolTip::text(), chapter->text(0), 60000);
        // The tooltip is a window of its own: it is drawn onto the window's picture where it shows.
        QWidget *tip = nullptr;
        // If more than one visible QTipLabel exists, the last one found is used.
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->inherits("QTipLabel") && widget->isVisible())
                tip = widget;
        QVERIFY(tip);
        QPixmap shot = test.window->grab();
        QPainter painter(&shot);
        // Both the tip and the window are top-level, so the difference of their positions places
        // the tip inside the window's picture.
        painter.drawPixmap(tip->pos() - test.window->pos(), tip->grab());
        painter.end();
        savePicture(shot, u"tree-tooltip"_s);
    }

    void conversionSummary()
    {
        QSKIP_WITHOUT_CORPUS(corpusPath(u"xiyouji.txt"_s));
        TestWindow test;
        load(test);
        QTest::mouseClick(test.frame()->convertButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!test.frame()->busy(), 60000);
        const QList<TRunView *> open = overlays(test.window.get());
        // Exactly one overlay must be open, the summary, and its text starts with 转换完成.
        QCOMPARE(open.size(), 1);
        QVERIFY(open.first()->shownText().startsWith(u"转换完成"_s));
        QTRY_COMPARE_WITH_TIMEOUT(opacityOf(open.first()), 1.0, 60000);
        save(test, u"conversion-summary"_s);
    }

    void batchQueue()
    {
        QSKIP_WITHOUT_CORPUS(corpusPath(u"hongloumeng.txt"_s));
        TestWindow test;
        QString prose;
        for (int line = 1; line <= 400; ++line)
            prose += u"　　他走了很久，路边的树一棵接着一棵，第%1段仍没有尽头。\n"_s.arg(line);
        // Four corpus books, a 400-line prose with no headings and an empty file, so that the
        // queue holds rows in several states at once.
        const QStringList texts{corpusPath(u"aq-zhengzhuan.txt"_s),     corpusPath(u"rulin-waishi.txt"_s),
                                corpusPath(u"sanguo-yanyi.txt"_s),      corpusPath(u"hongloumeng.txt"_s),
                                test.writeText(u"散文.txt"_s, prose.toUtf8()), test.writeText(u"空白.txt"_s, "")};
        BatchQueue *queue = test.window->openBatchQueue(texts);
        // Scans every row and returns true if any row is in the given state.
        const auto has = [queue](BatchQueue::State state) {
            for (int row = 0; row < queue->rowCount(); ++row) {
                if (queue->state(row) == state)
                    return true;
            }
            return false;
        };
        // Convert all is clicked only after the queue has finished reading every text and no row
        // is still Waiting.
        QTRY_VERIFY_WITH_TIMEOUT(!queue->working() && !has(BatchQueue::State::Waiting), 60000);
        QTest::mouseClick(queue->convertAllButton(), Qt::LeftButton);
        // Caught while the first book is done and the next ones are still being made.
        QTRY_VERIFY_WITH_TIMEOUT(has(BatchQueue::State::Done), 60000);
        QVERIFY(has(BatchQueue::State::Converting));
        QVERIFY(has(BatchQueue::State::NoChapters));
        QVERIFY(has(BatchQueue::State::Failed));
        save(test, u"batch-queue"_s);
        // The remaining conversions are stopped, and the test waits for them, so the test does not
        // end with work still running.
        queue->stopConversions();
        QTRY_VERIFY_WITH_TIMEOUT(!queue->working(), 60000);
    }

private:
    // Drops xiyouji.txt on the tree. It waits until the frame is idle and no TRunView overlay is
    // left, then requires at least one top-level item.
    void load(TestWindow &test)
    {
        dropFiles(test.tree()->viewport(), {corpusPath(u"xiyouji.txt"_s)});
        QTRY_VERIFY_WITH_TIMEOUT(!test.frame()->busy(), 60000);
        QTRY_VERIFY_WITH_TIMEOUT(test.window->findChildren<TRunView *>().isEmpty(), 60000);
        QVERIFY(test.tree()->topLevelItemCount() > 0);
    }

    void save(TestWindow &test, const QString &name) { savePicture(test.window->grab(), name); }

    void savePicture(const QPixmap &picture, const QString &name)
    {
        const QString path = m_dir + u'/' + name + u".png"_s;
        QVERIFY(picture.save(path));
        // A near-blank picture compresses to well under 10000 bytes, so a state that no longer
        // renders fails here.
        QVERIFY(QFileInfo(path).size() > 10000);
    }

    // Set once in initTestCase and shared by every slot.
    QString m_dir;
};

QTEST_MAIN(ScreenshotsTest)
#include "ScreenshotsTest.moc"
