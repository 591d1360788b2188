// After each kind of hand edit (rename, merge, delete, split, custom advertisement rules) the
// chapter tree keeps its open volumes and its selection (the edited chapter, or the chapter that
// took its lines), and the preview shows what is now selected, not the page from before.

#include "PreviewTestSupport.h"
#include "PreviewWindow.h"
#include "TestSupport.h"

#include "preview/AdRulePanel.h"
#include "preview/PreviewHookup.h"
#include "preview/SplitPrompt.h"
#include "preview/StripButton.h"
#include "preview/TFrame_Web.h"
#include "ui/BaseBut.h"
#include "ui/BoxMain.h"
#include "ui/ChapterItemDelegate.h"
#include "ui/ChapterTree.h"
#include "ui/ItemDelEdit.h"
#include "ui/MainWindow.h"
#include "ui/RunView.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int timeout = 60000;

// The eighth paragraph of the sixth chapter, far too long for a title.
const QString longParagraph = u"这是第6章的第8段正文，"_s + QString(300, u'长') + u"。"_s;

// Three volumes of four chapters of twelve lines: the heading, then eleven paragraphs.
QByteArray novel()
{
    QString text;
    for (int chapter = 1; chapter <= 12; ++chapter) {
        if ((chapter - 1) % 4 == 0)
            text += u"第%1卷 卷名%1\n"_s.arg((chapter - 1) / 4 + 1);
        text += u"第%1章 标题%1\n"_s.arg(chapter);
        for (int line = 1; line < 12; ++line) {
            text += chapter == 6 && line == 8
                ? u"　　"_s + longParagraph + u"\n"_s
                : u"　　这是第%1章的第%2段正文，内容很长很长。\n"_s.arg(chapter).arg(line);
        }
    }
    return text.toUtf8();
}

enum class Edit {
    Rename,
    Merge,
    Delete,
    Split,
    CustomRule
};

} // namespace

Q_DECLARE_METATYPE(Edit)

class EditedBookViewTest : public PreviewWindowTest {
    Q_OBJECT

private slots:
    void init() { openWindow(QSize(1100, 700)); }

    void cleanup() { closeWindow(); }

    void treeAndPreviewFollowEachEdit_data()
    {
        QTest::addColumn<Edit>("edit");
        // The title the selected chapter has after the edit, text its page shows and text it
        // no longer shows (if any).
        QTest::addColumn<QString>("selectedTitle");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("gone");
        QTest::newRow("rename") << Edit::Rename << u"新的标题"_s << u"这是第6章的第1段"_s << u"第6章 标题6"_s;
        // The merged chapter's lines end the chapter before it, which is selected now.
        QTest::newRow("merge") << Edit::Merge << u"第5章 标题5"_s << u"这是第6章的第11段"_s << QString();
        QTest::newRow("delete") << Edit::Delete << u"第5章 标题5"_s << u"这是第5章的第11段"_s << u"这是第6章"_s;
        QTest::newRow("split") << Edit::Split << u"第6章 标题6"_s << u"这是第6章的第5段"_s << u"这是第6章的第6段"_s;
        QTest::newRow("custom rule") << Edit::CustomRule << u"第6章 标题6"_s << u"这是第6章的第2段"_s
                                     << u"这是第6章的第3段"_s;
    }

    void treeAndPreviewFollowEachEdit()
    {
        QFETCH(Edit, edit);
        QFETCH(QString, selectedTitle);
        QFETCH(QString, shown);
        QFETCH(QString, gone);
        ChapterTree *tree = m_window->FBoxMain()->tree();
        QVERIFY(m_window->FBoxMain()->openTextFile(m_folder->write(u"novel.txt"_s, novel())));
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->FBoxMain()->busy() && tree->topLevelItemCount() == 3, timeout);
        QTRY_VERIFY_WITH_TIMEOUT(m_window->findChildren<TRunView *>().isEmpty(), timeout);

        // The first two volumes open, the sixth chapter (the second of volume 2) shown.
        click(tree, tree->topLevelItem(0));
        click(tree, tree->topLevelItem(1));
        showChapter(tree->topLevelItem(1)->child(1));
        QVERIFY(pageText().contains(u"这是第6章的第6段"_s));

        QSignalSpy loaded(m_preview->WebBrowser1(), &QWebEngineView::loadFinished);
        switch (edit) {
        case Edit::Rename: editChapter(1, u"新的标题"_s); break;
        case Edit::Merge: editChapter(2); break;
        case Edit::Delete: editChapter(3); break;
        case Edit::Split: split(u"6"_s); break;
        case Edit::CustomRule: runRule(u"*第6章的第3段*"_s); break;
        }
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), timeout);

        QVERIFY(tree->topLevelItem(0)->isExpanded());
        QVERIFY(tree->topLevelItem(1)->isExpanded());
        QVERIFY(!tree->topLevelItem(2)->isExpanded());
        QTreeWidgetItem *selected = tree->currentItem();
        QVERIFY(selected);
        QCOMPARE(selected->text(0), selectedTitle);
        QCOMPARE(m_preview->JO()->item, selectedTitle);
        QTRY_VERIFY_WITH_TIMEOUT(pageText().startsWith(selectedTitle + u'\n'), timeout);
        const QString text = pageText();
        QVERIFY2(text.contains(shown), qPrintable(text));
        QVERIFY2(gone.isEmpty() || !text.contains(gone), qPrintable(text));
    }

    // A triple click selects the long paragraph with the line break after it; the split keeps
    // every character of it in the new chapter.
    void splitAtALongParagraphKeepsItsText()
    {
        ChapterTree *tree = m_window->FBoxMain()->tree();
        QVERIFY(m_window->FBoxMain()->openTextFile(m_folder->write(u"novel.txt"_s, novel())));
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->FBoxMain()->busy() && tree->topLevelItemCount() == 3, timeout);
        QTRY_VERIFY_WITH_TIMEOUT(m_window->findChildren<TRunView *>().isEmpty(), timeout);
        click(tree, tree->topLevelItem(1));
        showChapter(tree->topLevelItem(1)->child(1));

        runScript(page(),
                  u"var p = document.getElementById('%1'); var r = document.createRange();"
                  " r.setStart(p.firstChild, 0); r.setEnd(p.nextElementSibling, 0); var s = window.getSelection();"
                  " s.removeAllRanges(); s.addRange(r); 1"_s.arg(lineOfParagraph(u"8"_s)));
        QTest::mouseClick(m_preview->findChild<StripButton *>(u"Image8"_s), Qt::LeftButton);
        SplitPrompt *prompt = m_preview->prompt();
        QTRY_VERIFY_WITH_TIMEOUT(prompt->isVisible(), timeout);
        QVERIFY2(prompt->message().startsWith(u"是否将：这是第6章的第8段"_s), qPrintable(prompt->message()));
        QTest::mouseClick(prompt->findChild<QPushButton *>(u"Rectangle6"_s), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!prompt->isVisible(), timeout);

        const Workspace &workspace = m_window->workspace();
        const QString title = longParagraph.left(25) + u"......"_s;
        const QList<Chapter> &chapters = workspace.BookJson[1].list;
        const auto split = std::find_if(chapters.cbegin(), chapters.cend(),
                                        [&title](const Chapter &chapter) { return chapter.item == title; });
        QVERIFY(split != chapters.cend());
        QCOMPARE(workspace.TxtLines[split->Page + 1].toString().trimmed(), longParagraph);
        QCOMPARE(tree->topLevelItem(1)->child(2)->text(0), title);
    }

private:
    static void click(ChapterTree *tree, QTreeWidgetItem *item)
    {
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    }

    void showChapter(QTreeWidgetItem *item)
    {
        QSignalSpy loaded(m_preview->WebBrowser1(), &QWebEngineView::loadFinished);
        click(m_window->FBoxMain()->tree(), item);
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty() && loaded.last().at(0).toBool(), timeout);
        QTRY_VERIFY_WITH_TIMEOUT(m_preview->WebBrowser1()->isVisible(), timeout);
    }

    // Opens the selected chapter's edit dialog with its pen and confirms the action (1 rename,
    // 2 merge, 3 delete).
    void editChapter(int action, const QString &title = QString())
    {
        ChapterTree *tree = m_window->FBoxMain()->tree();
        const QRect row = tree->visualItemRect(tree->currentItem());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          ChapterItemDelegate::penRect(row.adjusted(0, 0, -4, 0)).center());
        auto *editor = m_window->findChild<TFDelItem *>();
        QVERIFY(editor);
        if (!title.isEmpty())
            editor->titleEdit()->setText(title);
        QTest::mouseClick(editor->actionButton(action), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(editor->confirmButton()->isVisible(), timeout);
        QTest::mouseClick(editor->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->findChild<TFDelItem *>(), timeout);
    }

    // Selects the first characters of the paragraph of that line and splits the chapter there.
    void split(const QString &paragraph)
    {
        runScript(page(),
                  u"var t = document.getElementById('%1').firstChild; var r = document.createRange();"
                  " r.setStart(t, 2); r.setEnd(t, 6); var s = window.getSelection(); s.removeAllRanges();"
                  " s.addRange(r); 1"_s.arg(lineOfParagraph(paragraph)));
        QTest::mouseClick(m_preview->findChild<StripButton *>(u"Image8"_s), Qt::LeftButton);
        SplitPrompt *prompt = m_preview->prompt();
        QTRY_VERIFY_WITH_TIMEOUT(prompt->isVisible(), timeout);
        QTest::mouseClick(prompt->findChild<QPushButton *>(u"Rectangle6"_s), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!prompt->isVisible(), timeout);
    }

    // The 0-based line of a paragraph of the sixth chapter: after two volume headings and
    // four chapters of twelve lines, its heading is line 62.
    static int lineOfParagraph(const QString &paragraph) { return 62 + paragraph.toInt(); }

    void runRule(const QString &rule)
    {
        QTest::mouseClick(m_preview->findChild<StripButton *>(u"Layout1"_s), Qt::LeftButton);
        m_preview->rulePanel()->memo()->setPlainText(rule);
        QTest::mouseClick(m_preview->findChild<StripButton *>(u"Layout2"_s), Qt::LeftButton);
        TRunView *overlay = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((overlay = m_window->findChild<TRunView *>()) != nullptr, timeout);
        QTRY_VERIFY_WITH_TIMEOUT(overlay->okButton()->isVisible(), timeout);
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->FBoxMain()->busy(), timeout);
        QTest::mouseClick(overlay->okButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(m_window->findChildren<TRunView *>().isEmpty(), timeout);
    }

    QWebEnginePage *page() const { return m_preview->WebBrowser1()->page(); }
    QString pageText() { return runScript(page(), u"document.body.innerText"_s).toString(); }
};

QUIRN_WEBENGINE_TEST_MAIN(EditedBookViewTest)
#include "EditedBookViewTest.moc"
