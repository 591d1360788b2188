// The advertisement panel after an import: what the rules removed, listed by chapter and line,
// and what recurs like an advertisement, removed with a click and brought back by undo.

#include "UiTestSupport.h"

#include "adfilter/OnlineAdList.h"
#include "ui/AdReviewPanel.h"
#include "ui/BaseBut.h"
#include "ui/BookEditBar.h"
#include "ui/BoxMain.h"
#include "ui/ChapterTree.h"
#include "ui/IconButton.h"
#include "ui/RunView.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

const QString knownAd = u"请记住本书首发域名：lanting8.com。"_s;
const QString unknownBanner = u"青柠文学 qingning7.com 独家连载！"_s;

// Twelve chapters; the known ad ends two paragraphs, the unknown banner sits between two
// sentences in four chapters.
QByteArray bookWithAds()
{
    QStringList lines = QString::fromUtf8(novelText(12)).split(u'\n');
    for (int chapter : {2, 5})
        lines[chapter * 80 + 3] += knownAd;
    for (int chapter : {3, 4, 6, 8})
        lines[chapter * 80 + 5] = u"　　他推开门。"_s + unknownBanner + u"雨停了。"_s;
    return lines.join(u'\n').toUtf8();
}

qsizetype linesHolding(const TextLines &lines, const QString &text)
{
    qsizetype count = 0;
    for (QStringView line : lines)
        count += line.contains(text);
    return count;
}

} // namespace

class AdReviewTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpUiTests(); }

    void importListsRemovedAdsAndRemovesCheckedSuggestionsUndoably()
    {
        TestWindow test;
        test.window->workspace().onlineAdList = bundledAdList();
        AdReviewPanel *panel = test.frame()->adPanel();
        QSignalSpy shown(panel, &AdReviewPanel::suggestionsShown);
        dropFiles(test.tree()->viewport(), {test.writeText(u"书.txt"_s, bookWithAds())});
        QTRY_VERIFY_WITH_TIMEOUT(!overlays(test.window.get()).isEmpty()
                                     && overlays(test.window.get()).last()->okButton()->isVisible(),
                                 60000);
        QCOMPARE(overlays(test.window.get()).last()->shownText(), u"已经处理广告：2 条"_s);
        QTest::mouseClick(overlays(test.window.get()).last()->okButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, 60000);

        // The panel opened by itself with what went and what looks like more.
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->removedLabel()->text(), u"已删除 2 处广告"_s);
        QCOMPARE(panel->removedList()->topLevelItemCount(), 2);
        const QTreeWidgetItem *first = panel->removedList()->topLevelItem(0);
        QCOMPARE(first->text(0), u"第3章 标题3"_s);
        QCOMPARE(first->text(1), QString::number(2 * 80 + 3 + 1));
        QCOMPARE(first->text(2), knownAd);
        // The book's own numbered filler lines recur too; the banner is among what is offered.
        const int offered = panel->suggestionList()->count();
        QCOMPARE(panel->suggestionLabel()->text(), u"发现 %1 处疑似广告"_s.arg(offered));
        const QList<QListWidgetItem *> banners = panel->suggestionList()->findItems(unknownBanner, Qt::MatchContains);
        QCOMPARE(banners.size(), 1);
        QListWidgetItem *suggestion = banners.first();
        QVERIFY(suggestion->text().startsWith(u"4 次"_s));
        QVERIFY(!panel->removeButton()->isEnabled());

        const TextLines imported = test.window->workspace().TxtLines;
        QCOMPARE(linesHolding(imported, unknownBanner), 4);
        suggestion->setCheckState(Qt::Checked);
        QTest::mouseClick(panel->removeButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!test.frame()->busy() && panel->suggestionList()->count() == offered - 1, 60000);
        const TextLines &cleaned = test.window->workspace().TxtLines;
        QCOMPARE(linesHolding(cleaned, unknownBanner), 0);
        QCOMPARE(cleaned[3 * 80 + 5], u"　　他推开门。雨停了。"_s);
        QCOMPARE(panel->removedList()->topLevelItemCount(), 6);

        QTest::mouseClick(test.frame()->editBar()->undoButton(), Qt::LeftButton);
        QVERIFY(test.window->workspace().TxtLines == imported);

        // The edit bar's button opens the panel again once closed.
        panel->hide();
        QTest::mouseClick(test.frame()->editBar()->adsButton(), Qt::LeftButton);
        QVERIFY(panel->isVisible());
    }
};

QTEST_MAIN(AdReviewTest)
#include "AdReviewTest.moc"
