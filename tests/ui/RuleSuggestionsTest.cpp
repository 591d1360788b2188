// The rule suggestions under the rule panel: offered after an import whose rules found no
// chapter, applied with a click, gone once the rules in force are the best, and dropped with
// the text they were made for.

#include "UiTestSupport.h"

#include "jobs/ImportJob.h"
#include "ui/BaseBut.h"
#include "ui/BookParmBox.h"
#include "ui/BoxMain.h"
#include "ui/ChapterTree.h"
#include "ui/RuleSuggestionList.h"
#include "ui/RunView.h"
#include "ui/SetupPage.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

void dismissFinalMessage(QWidget *window, const QString &message)
{
    QTRY_VERIFY_WITH_TIMEOUT(!overlays(window).isEmpty() && overlays(window).last()->okButton()->isVisible(), 60000);
    TRunView *view = overlays(window).last();
    QCOMPARE(view->shownText(), message);
    QTest::mouseClick(view->okButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(overlays(window).isEmpty(), 60000);
}

} // namespace

class RuleSuggestionsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpUiTests(); }

    void aClickedSuggestionSetsThePanelAndFindsTheChapters()
    {
        TestWindow test;
        TFBoxMain *frame = test.frame();
        RuleSuggestionList *list = frame->suggestionList();
        QLineEdit *chapterWords = frame->rulePanel()->findChild<QLineEdit *>(u"Edit5"_s);
        const QString usersWords = chapterWords->text();
        QSignalSpy found(frame, &TFBoxMain::suggestionsFound);
        dropFiles(test.tree()->viewport(), {test.writeText(u"剧本.txt"_s, episodesText(12))});
        dismissFinalMessage(test.window.get(), noChaptersAdvice());

        // The panel opens by itself to show what would split the text.
        QTRY_VERIFY_WITH_TIMEOUT(list->isVisible(), 60000);
        QCOMPARE(frame->rulePanel()->x(), 0);
        QVERIFY(!list->suggestions().isEmpty());
        QCOMPARE(list->rowText(0), u"分章 第？？？集"_s);
        QCOMPARE(list->suggestions().first().outline.chapters, 12);
        QVERIFY(list->geometry().top()
                >= frame->rulePanel()->mapTo(frame, QPoint(0, frame->rulePanel()->height())).y());
        // The title and author stay free to be typed in.
        const QLineEdit *author = frame->setupPage()->BookAuthor();
        const int authorBottom = author->mapTo(frame, QPoint(0, author->height())).y();
        QVERIFY2(list->geometry().top() >= authorBottom,
                 qPrintable(u"%1 < %2"_s.arg(list->geometry().top()).arg(authorBottom)));

        found.clear();
        QTest::mouseClick(list, Qt::LeftButton, {}, list->rowRect(0).center());
        QCOMPARE(frame->rulePanel()->findChild<QLineEdit *>(u"Edit5"_s)->text(), u"集"_s);
        QVERIFY(!list->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!frame->busy(), 60000);
        QTRY_VERIFY_WITH_TIMEOUT(overlays(test.window.get()).isEmpty(), 60000);
        QCOMPARE(test.tree()->topLevelItemCount(), 12);
        QCOMPARE(test.tree()->topLevelItem(0)->text(0).trimmed(), u"第1集 标题1"_s);

        // Under the applied rules nothing splits the text better: the list stays away.
        QTRY_COMPARE_WITH_TIMEOUT(found.size(), 1, 60000);
        QVERIFY(list->suggestions().isEmpty());
        QVERIFY(!list->isVisible());

        // The suggestion was for that text: the next one is read with the rules the user had.
        dropFiles(test.tree()->viewport(), {test.writeText(u"小说.txt"_s, novelText(7))});
        QTRY_VERIFY_WITH_TIMEOUT(!frame->busy(), 60000);
        QCOMPARE(chapterWords->text(), usersWords);
        QCOMPARE(test.tree()->topLevelItemCount(), 7);

        // Rules the user typed stay in force for the next text.
        chapterWords->setText(u"集"_s);
        dropFiles(test.tree()->viewport(), {test.writeText(u"剧本二.txt"_s, episodesText(12))});
        QTRY_VERIFY_WITH_TIMEOUT(!frame->busy(), 60000);
        QCOMPARE(chapterWords->text(), u"集"_s);
        QCOMPARE(test.tree()->topLevelItemCount(), 12);
    }

    void suggestionsLeaveWithTheirText()
    {
        TestWindow test;
        TFBoxMain *frame = test.frame();
        RuleSuggestionList *list = frame->suggestionList();
        QSignalSpy found(frame, &TFBoxMain::suggestionsFound);
        dropFiles(test.tree()->viewport(), {test.writeText(u"剧本.txt"_s, episodesText(12))});
        dismissFinalMessage(test.window.get(), noChaptersAdvice());
        QTRY_VERIFY_WITH_TIMEOUT(list->isVisible(), 60000);

        // A text the rules in force split well: its import hides the old offers at once.
        found.clear();
        dropFiles(test.tree()->viewport(), {test.writeText(u"小说.txt"_s, novelText(12))});
        QVERIFY(frame->busy());
        QVERIFY(!list->isVisible());
        QVERIFY(list->suggestions().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(found.size(), 1, 60000);
        QVERIFY(list->suggestions().isEmpty());
        QVERIFY(!list->isVisible());
        QCOMPARE(test.tree()->topLevelItemCount(), 12);
    }
};

QTEST_MAIN(RuleSuggestionsTest)
#include "RuleSuggestionsTest.moc"
