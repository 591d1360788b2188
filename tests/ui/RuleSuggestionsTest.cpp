// The rule suggestions under the rule panel: offered after an import whose rules found no
// chapter, applied with a click, gone once the rules in force are the best, and dropped with
// the text they were made for; and the note above the tree when a learned heading pattern
// split the text instead.

#include "UiTestSupport.h"

#include "jobs/ImportJob.h"
#include "ui/BaseBut.h"
#include "ui/BookParmBox.h"
#include "ui/BoxMain.h"
#include "ui/ChapterTree.h"
#include "ui/LearnedHeadingNote.h"
#include "ui/RuleSuggestionList.h"
#include "ui/RunView.h"
#include "ui/SetupPage.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Headings that no rule knows: a star and a title, without a number.
QByteArray starredText(int chapters)
{
    QString text = u"书名\n"_s;
    for (int chapter = 1; chapter <= chapters; ++chapter) {
        text += u"☆、%1\n"_s.arg(QStringList{u"春"_s, u"夏"_s, u"秋"_s, u"冬"_s}[chapter % 4]);
        for (int line = 1; line <= 20; ++line)
            text += u"　　这是第%1章的第%2段。\n"_s.arg(chapter).arg(line);
    }
    return text.toUtf8();
}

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
        dropFiles(test.tree()->viewport(), {test.writeText(u"故事.txt"_s, storiesText(12))});
        dismissFinalMessage(test.window.get(), noChaptersAdvice());

        // The panel opens by itself to show what would split the text.
        QTRY_VERIFY_WITH_TIMEOUT(list->isVisible(), 60000);
        QCOMPARE(frame->rulePanel()->x(), 0);
        QVERIFY(!list->suggestions().isEmpty());
        QCOMPARE(list->rowText(0), u"分章 第？？？卷 · 不分卷"_s);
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
        QCOMPARE(frame->rulePanel()->findChild<QLineEdit *>(u"Edit5"_s)->text(), u"卷"_s);
        QVERIFY(!list->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!frame->busy(), 60000);
        QTRY_VERIFY_WITH_TIMEOUT(overlays(test.window.get()).isEmpty(), 60000);
        QCOMPARE(test.tree()->topLevelItemCount(), 12);
        QCOMPARE(test.tree()->topLevelItem(0)->text(0).trimmed(), u"第1卷 标题1"_s);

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

    void aLearnedHeadingPatternIsNamedAboveTheTreeAndLeadsToTheRulePanel()
    {
        TestWindow test;
        TFBoxMain *frame = test.frame();
        LearnedHeadingNote *note = frame->learnedHeadingNote();
        dropFiles(test.tree()->viewport(), {test.writeText(u"星.txt"_s, starredText(12))});
        QTRY_VERIFY_WITH_TIMEOUT(!frame->busy(), 60000);
        QTRY_VERIFY_WITH_TIMEOUT(overlays(test.window.get()).isEmpty(), 60000);
        QCOMPARE(test.tree()->topLevelItemCount(), 12);
        QTRY_VERIFY_WITH_TIMEOUT(note->isVisible(), 60000);
        QCOMPARE(note->pattern(), u"☆、"_s);
        QVERIFY(note->text().contains(u"☆、"_s));
        QVERIFY(note->geometry().bottom() <= test.tree()->geometry().top());

        QTest::mouseClick(note, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(frame->rulePanel()->x(), 0, 60000);

        // A text the rules split needs no note.
        dropFiles(test.tree()->viewport(), {test.writeText(u"小说.txt"_s, novelText(12))});
        QTRY_VERIFY_WITH_TIMEOUT(!frame->busy(), 60000);
        QTRY_VERIFY_WITH_TIMEOUT(!note->isVisible(), 60000);
    }

    void suggestionsLeaveWithTheirText()
    {
        TestWindow test;
        TFBoxMain *frame = test.frame();
        RuleSuggestionList *list = frame->suggestionList();
        QSignalSpy found(frame, &TFBoxMain::suggestionsFound);
        dropFiles(test.tree()->viewport(), {test.writeText(u"故事.txt"_s, storiesText(12))});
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
