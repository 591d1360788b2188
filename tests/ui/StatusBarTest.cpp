// The status bar's encoding selector: its list is readable and each item reloads the text
// with what it names.

#include "UiTestSupport.h"

#include "core/EncodingChoice.h"
#include "ui/BaseBut.h"
#include "ui/BoxMain.h"
#include "ui/ChapterTree.h"
#include "ui/RunView.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QStringEncoder>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Pixels that stand out from an item's background: its text.
int inkPixels(const QImage &item)
{
    // The background is the gray of the pixel at x=1, half way down the item, on qGray's 0 to 255
    // scale.
    const int background = qGray(item.pixel(1, item.height() / 2));
    int ink = 0;
    // A pixel counts as ink when its gray differs from the background by more than 90. On a white
    // background of 255, any pixel of gray 164 or darker counts.
    for (int y = 0; y < item.height(); ++y) {
        for (int x = 0; x < item.width(); ++x)
            ink += qAbs(qGray(item.pixel(x, y)) - background) > 90 ? 1 : 0;
    }
    return ink;
}

// Looks the selector up by object name under the main window; findChild returns null when no
// QComboBox has that name.
QComboBox *selector(TestWindow &test) { return test.window->findChild<QComboBox *>(u"cbb1"_s); }

// Picks an item of the open list with the mouse.
void choose(QComboBox *box, const QString &label)
{
    box->showPopup();
    QAbstractItemView *list = box->view();
    // The popup's rects mean nothing until its view is shown, so the click waits for that.
    QTRY_VERIFY_WITH_TIMEOUT(list->isVisible(), 60000);
    // findText gives the row of the exact label. scrollTo brings that row into view so the click
    // point lies inside the viewport.
    const QModelIndex index = list->model()->index(box->findText(label), 0);
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
}

} // namespace

class StatusBarTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpUiTests(); }

    void theEncodingListIsReadable()
    {
        TestWindow test;
        QComboBox *box = selector(test);
        // The selector must hold exactly one item per entry of encodingChoiceItems.
        QCOMPARE(box->count(), encodingChoiceItems().size());
        box->showPopup();
        QAbstractItemView *list = box->view();
        QTRY_VERIFY_WITH_TIMEOUT(list->isVisible(), 60000);
        for (int row = 0; row < box->count(); ++row) {
            const QRect item = list->visualRect(list->model()->index(row, 0));
            // With the popup open and unscrolled, every row must lie wholly inside the viewport,
            // so the whole list is visible at once. The item text serves as the failure message.
            QVERIFY2(list->viewport()->rect().contains(item), qPrintable(box->itemText(row)));
            // More than 20 ink pixels in the grabbed row show that its text was drawn in a colour
            // that stands out from the row.
            QVERIFY2(inkPixels(list->viewport()->grab(item).toImage()) > 20, qPrintable(box->itemText(row)));
        }
        box->hidePopup();
    }

    void aCodePageItemReloadsTheText()
    {
        TestWindow test;
        QString novel;
        for (int chapter = 1; chapter <= 12; ++chapter) {
            // Twelve 第N章 headings, each followed by 19 body lines.
            novel += u"第%1章 標題%1\n"_s.arg(chapter);
            for (int line = 1; line < 20; ++line)
                novel += u"　　這是第%1章的第%2段正文。\n"_s.arg(chapter).arg(line);
        }
        QStringEncoder big5("Big5");
        // Fails at once if the Qt build offers no Big5 codec.
        QVERIFY(big5.isValid());
        const QByteArray bytes = big5.encode(novel);
        dropFiles(test.tree()->viewport(), {test.writeText(u"繁體.txt"_s, bytes)});
        QTRY_VERIFY_WITH_TIMEOUT(!test.frame()->busy(), 60000);
        // Whatever detection made of it, the Big5 item reads it right.
        for (TRunView *view : overlays(test.window.get())) {
            if (view->okButton()->isVisible())
                QTest::mouseClick(view->okButton(), Qt::LeftButton);
        }
        QTRY_VERIFY_WITH_TIMEOUT(overlays(test.window.get()).isEmpty(), 60000);
        // A real click on Big5 triggers the reload. The tree then must show one top-level item per
        // heading, 12 in all, and the first heading reads back intact only if the bytes were
        // decoded as Big5.
        choose(selector(test), u"Big5"_s);
        QTRY_VERIFY_WITH_TIMEOUT(!test.frame()->busy(), 60000);
        QTRY_COMPARE_WITH_TIMEOUT(test.tree()->topLevelItemCount(), 12, 60000);
        QCOMPARE(test.tree()->topLevelItem(0)->text(0), u"第1章 標題1"_s);
    }
};

QTEST_MAIN(StatusBarTest)
#include "StatusBarTest.moc"
