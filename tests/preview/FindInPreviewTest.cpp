// A match chosen in the find panel is shown in the preview: its chapter is selected and the
// matched text is marked in its line. With QUIRN_SCREENSHOT_DIR set, the screenshot of the
// panel with its matches goes there.

#include "PreviewTestSupport.h"
#include "PreviewWindow.h"
#include "TestSupport.h"

#include "preview/PreviewHookup.h"
#include "preview/TFrame_Web.h"
#include "ui/BoxMain.h"
#include "ui/ChapterTree.h"
#include "ui/FindReplacePanel.h"
#include "ui/MainWindow.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int loadTimeout = 60000;

QByteArray novel()
{
    QString text;
    for (int chapter = 1; chapter <= 6; ++chapter) {
        text += u"第%1章 标题%1\n"_s.arg(chapter);
        for (int line = 1; line < 12; ++line)
            text += u"　　这是第%1章的第%2段正文，内容很长很长。\n"_s.arg(chapter).arg(line);
    }
    return text.toUtf8();
}

} // namespace

class FindInPreviewTest : public PreviewWindowTest {
    Q_OBJECT

private slots:
    void init() { openWindow(QSize(1280, 760)); }

    void cleanup() { closeWindow(); }

    void aChosenMatchIsMarkedInItsChapter()
    {
        openNovel(m_folder->write(u"书.txt"_s, novel()));
        FindReplacePanel *panel = searchFor(u"第5段"_s);
        QCOMPARE(panel->matchList()->topLevelItemCount(), 6);

        chooseMatch(panel, 3);
        QCOMPARE(m_preview->JO()->item, u"第4章 标题4"_s);
        QTRY_COMPARE_WITH_TIMEOUT(markedText(), u"第5段|"_s + QString::number(3 * 12 + 5), loadTimeout);

        // Another match of the same page moves the mark without a new load.
        panel->findEdit()->clear();
        panel->findEdit()->setText(u"第8段"_s);
        QSignalSpy finished(panel, &FindReplacePanel::searchFinished);
        QTest::keyClick(panel->findEdit(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, loadTimeout);
        chooseMatch(panel, 3);
        QTRY_COMPARE_WITH_TIMEOUT(markedText(), u"第8段|"_s + QString::number(3 * 12 + 8), loadTimeout);
        QCOMPARE(runScript(page(), u"document.querySelectorAll('mark').length"_s).toInt(), 1);

        // The second of two equal matches in a line is the one marked.
        panel->findEdit()->setText(u"很长"_s);
        QTest::keyClick(panel->findEdit(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, loadTimeout);
        chooseMatch(panel, 1);
        QTRY_COMPARE_WITH_TIMEOUT(markedText(), u"很长|1"_s, loadTimeout);
        QCOMPARE(runScript(page(), u"document.querySelector('mark').previousSibling.data"_s).toString(),
                 u"　　这是第1章的第1段正文，内容很长"_s);
    }

    void screenshot()
    {
        const QString dir = qEnvironmentVariable("QUIRN_SCREENSHOT_DIR",
                                                 QCoreApplication::applicationDirPath() + u"/screenshots"_s);
        QVERIFY(QDir().mkpath(dir));
        QSKIP_WITHOUT_CORPUS(corpusPath(u"xiyouji.txt"_s));
        openNovel(corpusPath(u"xiyouji.txt"_s));
        FindReplacePanel *panel = searchFor(u"美猴王"_s);
        panel->replaceEdit()->setText(u"石猴"_s);
        chooseMatch(panel, 6);
        QTRY_COMPARE_WITH_TIMEOUT(markedText().section(u'|', 0, 0), u"美猴王"_s, loadTimeout);
        // The browser draws the page a little after the script has run.
        QTest::qWait(500);
        QVERIFY(m_window->grab().save(dir + u"/find-replace.png"_s));
    }

private:
    QWebEnginePage *page() const { return m_preview->WebBrowser1()->page(); }

    void openNovel(const QString &path)
    {
        QVERIFY(m_window->FBoxMain()->openTextFile(path));
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->FBoxMain()->busy() && m_window->FBoxMain()->tree()->topLevelItemCount() > 0,
                                 loadTimeout);
    }

    FindReplacePanel *searchFor(const QString &text)
    {
        QTest::keyClick(m_window.get(), Qt::Key_H, Qt::ControlModifier);
        FindReplacePanel *panel = m_window->FBoxMain()->findPanel();
        QSignalSpy finished(panel, &FindReplacePanel::searchFinished);
        panel->findEdit()->setText(text);
        QTest::keyClick(panel->findEdit(), Qt::Key_Return);
        [&] { QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, loadTimeout); }();
        return panel;
    }

    void chooseMatch(FindReplacePanel *panel, int row)
    {
        QTreeWidget *list = panel->matchList();
        QTreeWidgetItem *item = list->topLevelItem(row);
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }

    // The marked text and the id of the line holding it, "text|line".
    QString markedText()
    {
        return runScript(page(),
                         u"var m = document.querySelector('mark.quirn-match');"
                         u" m ? m.textContent + '|' + m.parentNode.id : ''"_s)
            .toString();
    }
};

QUIRN_WEBENGINE_TEST_MAIN(FindInPreviewTest)
#include "FindInPreviewTest.moc"
