// The chapter preview driven as a user drives it: chapters chosen in the tree, the typography
// strip, splitting a chapter at a selected line, the custom rule panel. With
// QUIRN_SCREENSHOT_DIR set, the screenshot functions write their pictures there.

#include "PreviewTestSupport.h"
#include "PreviewWindow.h"
#include "TestSupport.h"

#include "preview/AdRulePanel.h"
#include "preview/PreviewHookup.h"
#include "preview/SplitPrompt.h"
#include "preview/StripButton.h"
#include "preview/TFrame_Web.h"
#include "text/TrimTxt.h"
#include "ui/BaseBut.h"
#include "ui/BookLookBox.h"
#include "ui/BoxMain.h"
#include "ui/ChapterTree.h"
#include "ui/IconButton.h"
#include "ui/MainWindow.h"
#include "ui/MYSwtih.h"
#include "ui/RunView.h"
#include "ui/SetupView.h"
#include "ui/WinTop.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGraphicsEffect>
#include <QImage>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Milliseconds a wait may last before the check fails. It covers waits on the browser, a panel or
// a background run; the web engine can take long to start and load.
constexpr int loadTimeout = 60000;
// A line of HTML that would add an image and a script if the preview inserted it as markup. Both
// would change the document title, so the tests expect it shown as plain text with the title
// untouched.
const QString hostileLine = u"<img src=x onerror=\"document.title='pwned'\"><script>document.title='pwned'</script>"_s;

// Chapters of twelve lines: the heading, then eleven paragraphs; chapter 2 carries a line of
// markup as a downloaded novel might.
QByteArray novel()
{
    QString text;
    for (int chapter = 1; chapter <= 6; ++chapter) {
        text += u"第%1章 标题%1\n"_s.arg(chapter);
        for (int line = 1; line < 12; ++line)
            text += chapter == 2 && line == 3
                ? hostileLine + u'\n'
                : u"　　这是第%1章的第%2段正文，内容很长很长。\n"_s.arg(chapter).arg(line);
    }
    return text.toUtf8();
}

// Samples every second pixel of every second row and returns true on the first one darker than
// gray level 80. Text drawn on a light page gives true; an empty or all-light image gives false.
bool hasDarkPixels(const QImage &image)
{
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (qGray(image.pixel(x, y)) < 80)
                return true;
    return false;
}

// Finds a strip button by object name; the result is null when the preview has no child of that
// name.
StripButton *stripButton(TFrame_Web *preview, const QString &name) { return preview->findChild<StripButton *>(name); }

} // namespace

class FrameWebTest : public PreviewWindowTest {
    Q_OBJECT

private slots:
    // Each test function opens its own window at this size, and cleanup closes it after each one.
    void init() { openWindow(QSize(1100, 700)); }

    void cleanup() { closeWindow(); }

    void selectedChapterShowsItsText()
    {
        openNovel(m_folder->write(u"novel.txt"_s, novel()));
        selectChapter(2);
        const Chapter chapter = *m_preview->JO();
        QCOMPARE(chapter.Page, 12);
        const QString text = pageText();
        QVERIFY2(text.startsWith(u"第2章 标题2\n"_s), qPrintable(text));
        QVERIFY(text.contains(u"　　这是第2章的第1段正文，内容很长很长。"_s));
        // The hostile line shows as written and ran nothing.
        QVERIFY(text.contains(u"　　"_s + hostileLine));
        // No img element and an unchanged title together show that neither the onerror handler nor
        // the script ran.
        QCOMPARE(runScript(page(), u"document.images.length"_s).toInt(), 0);
        QCOMPARE(page()->title(), u"章节显示"_s);
        // Ids are line numbers.
        QCOMPARE(runScript(page(), u"document.getElementById('13').tagName"_s).toString(), u"STRONG"_s);
        QCOMPARE(runScript(page(), u"document.querySelectorAll('p')[0].id"_s).toString(), u"13"_s);
        // The back button returns to the setup page.
        QVERIFY(m_window->FBoxMain()->previewPage()->isVisible());
        QTest::mouseClick(stripButton(m_preview, u"BackBut"_s), Qt::LeftButton);
        QVERIFY(!m_window->FBoxMain()->previewPage()->isVisible());
    }

    // The settings panel hides the preview while it is open; the chapter is drawn again with
    // the look chosen there.
    void verticalWritingChosenInTheSettingsRedrawsTheChapter()
    {
        const QString writingMode = u"getComputedStyle(document.documentElement).writingMode"_s;
        openNovel(m_folder->write(u"novel.txt"_s, novel()));
        selectChapter(2);
        QCOMPARE(runScript(page(), writingMode).toString(), u"horizontal-tb"_s);
        QTest::mouseClick(m_window->titleBar()->ButSet(), Qt::LeftButton);
        auto *settings = m_window->findChild<TFViewSetup *>();
        QVERIFY(settings);
        QTest::mouseClick(settings->bookLook()->verticalSwitch(), Qt::LeftButton);
        // Called directly rather than through a click. The panel must be gone before the page is
        // checked, since the preview stays hidden while it is open.
        settings->Rectangle2Click();
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->findChild<TFViewSetup *>(), loadTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(runScript(page(), writingMode).toString(), u"vertical-rl"_s, loadTimeout);
    }

    void typographyStripRestylesAndIsSaved()
    {
        openNovel(m_folder->write(u"novel.txt"_s, novel()));
        selectChapter(1);
        StripButton *title = stripButton(m_preview, u"Image7"_s);
        StripButton *spacing = stripButton(m_preview, u"Image16"_s);
        StripButton *lines = stripButton(m_preview, u"Image6"_s);
        StripButton *indent = stripButton(m_preview, u"Image13"_s);
        QCOMPARE(title->toolTip(), u"章节文字大小"_s);

        // One left press raises the title size to 1.3. The new value must reach both the page's
        // style and the settings file.
        pressAndWait(title, Qt::LeftButton);
        QCOMPARE(title->badgeText(), u"1.3"_s);
        QVERIFY(styleText().contains(u"strong {display: block;font-size:1.3em;"_s));
        QVERIFY(m_settings->content().contains("ItemSize=1.3"));

        // A right press lowers spacing to 0, and a left press then steps it up by 0.1.
        pressAndWait(spacing, Qt::RightButton);
        QCOMPARE(spacing->badgeText(), u"0"_s);
        pressAndWait(spacing, Qt::LeftButton);
        QCOMPARE(spacing->badgeText(), u"0.1"_s);
        // Ten presses without waiting for each load. The badge must read 2.6 at once, and the page
        // style must end with that value whatever order the loads finish in.
        for (int i = 0; i < 10; ++i)
            QTest::mousePress(lines, Qt::LeftButton);
        QCOMPARE(lines->badgeText(), u"2.6"_s);
        // Of the quick presses the last page wins.
        QTRY_VERIFY_WITH_TIMEOUT(styleText().contains(u"line-height:2.6em;  margin:0.1em auto"_s), loadTimeout);
        QVERIFY(m_settings->content().contains("LineSize=2.6"));

        // Three right presses bring the indent to 0. The paragraphs then start right after the
        // line break, without their full-width spaces.
        pressAndWait(indent, Qt::RightButton);
        pressAndWait(indent, Qt::RightButton);
        pressAndWait(indent, Qt::RightButton);
        QCOMPARE(indent->badgeText(), u"0"_s);
        QVERIFY(m_settings->content().contains("Space=1"));
        QVERIFY(pageText().contains(u"\n这是第1章的第1段正文"_s));

        // Choosing centre alignment gives dq2 the highlight colour, while dq1 shows the plain one.
        // The choice is saved as ItemAlign=2.
        StripButton *centre = stripButton(m_preview, u"dq2"_s);
        pressAndWait(centre, Qt::LeftButton);
        QCOMPARE(centre->glyphColor(), QColor(0xfff8d101u));
        QCOMPARE(stripButton(m_preview, u"dq1"_s)->glyphColor(), QColor(0xff746e6eu));
        QVERIFY(styleText().contains(u"border:0pt;text-align:center}"_s));
        QVERIFY(m_settings->content().contains("ItemAlign=2"));
        // The line height set on the strip is also kept, as text, in the workspace's book
        // parameters.
        QCOMPARE(m_window->workspace().Parm.BookPram.HangSize, u"2.6"_s);
    }

    void splittingAChapterAtASelectedLine()
    {
        openNovel(m_folder->write(u"novel.txt"_s, novel()));
        const int chaptersBefore = m_window->FBoxMain()->tree()->topLevelItemCount();
        selectChapter(1);
        // A selection inside the sixth paragraph (line 6).
        selectInPage(u"var t = document.getElementById('6').firstChild; r.setStart(t, 3); r.setEnd(t, 8);"_s);
        QTest::mouseClick(stripButton(m_preview, u"Image8"_s), Qt::LeftButton);
        SplitPrompt *prompt = m_preview->prompt();
        QTRY_VERIFY_WITH_TIMEOUT(prompt->isVisible(), loadTimeout);
        // The trimmed line is 19 characters long. The prompt quotes its first 10 before the dots
        // and gives the length in parentheses.
        QCOMPARE(prompt->message(), u"是否将：这是第1章的第6段正......(19)  拆分为章节？"_s);
        // The browser is hidden while the prompt is shown and comes back once it closes.
        QVERIFY(!m_preview->WebBrowser1()->isVisible());

        QTest::mouseClick(prompt->findChild<QPushButton *>(u"Rectangle6"_s), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!prompt->isVisible(), 60000);
        QVERIFY(m_preview->WebBrowser1()->isVisible());
        const QList<Chapter> &chapters = m_window->workspace().BookJson.first().list;
        QCOMPARE(chapters.size(), 7);
        QCOMPARE(chapters[1].Page, 6);
        QCOMPARE(chapters[1].item, u"这是第1章的第6段正文，内容很长很长。"_s);
        QCOMPARE(chapters[0].next, 6);
        ChapterTree *tree = m_window->FBoxMain()->tree();
        // This book has no volumes, so its chapters sit at the top level. The new chapter appears
        // as the second top-level row.
        QCOMPARE(tree->topLevelItemCount(), chaptersBefore + 1);
        QVERIFY(tree->topLevelItem(1)->text(0).contains(u"这是第1章的第6段正文"_s));
    }

    void refusedSelections()
    {
        openNovel(m_folder->write(u"novel.txt"_s, novel()));
        selectChapter(1);
        // A copy of the book taken before any case, compared at the end to show that no refusal or
        // cancel changed it.
        const Book before = m_window->workspace().BookJson;
        const struct {
            QString range;
            QString message;
        } cases[] = {
            {QString(), u"必须选择一行文字"_s},
            {u"r.setStart(document.getElementById('2').firstChild, 2); r.setEnd(document.getElementById('3').firstChild, 4);"_s,
             u"只能选择一行文字"_s},
            {u"var t = document.getElementById('1').firstChild; r.setStart(t, 0); r.setEnd(t, 3);"_s,
             u"只能选择中文中的文字"_s},
        };
        SplitPrompt *prompt = m_preview->prompt();
        for (const auto &c : cases) {
            if (c.range.isEmpty())
                runScript(page(), u"window.getSelection().removeAllRanges(); 1"_s);
            else
                selectInPage(c.range);
            QTest::mouseClick(stripButton(m_preview, u"Image8"_s), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(prompt->isVisible(), loadTimeout);
            QCOMPARE(prompt->message(), c.message);
            // OK on a refusal only closes the panel.
            QTest::mouseClick(prompt->findChild<QPushButton *>(u"Rectangle6"_s), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!prompt->isVisible(), 60000);
            QCOMPARE(prompt->message(), u"准备"_s);
            QVERIFY(m_preview->WebBrowser1()->isVisible());
        }
        // Cancelling a real prompt changes nothing either.
        selectInPage(u"var t = document.getElementById('4').firstChild; r.setStart(t, 0); r.setEnd(t, 2);"_s);
        QTest::mouseClick(stripButton(m_preview, u"Image8"_s), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(prompt->isVisible(), loadTimeout);
        QTest::mouseClick(prompt->findChild<QPushButton *>(u"Rectangle7"_s), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!prompt->isVisible(), 60000);
        QCOMPARE(m_window->workspace().BookJson, before);
        // Choosing another chapter while a prompt is open closes it.
        QTest::mouseClick(stripButton(m_preview, u"Image8"_s), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(prompt->isVisible(), loadTimeout);
        selectChapter(3);
        QVERIFY(!prompt->isVisible());
    }

    // Quiet without QUIRN_DEBUG_PREVIEW=1; with it (a second run of this program), one short
    // line a page and one for the bridge.
    void thePreviewLogsOnlyWhenAsked()
    {
        // Static because the handler is a captureless lambda, which can only reach static or
        // global storage. It is cleared so that a repeat of this function starts empty.
        static QStringList logged;
        logged.clear();
        // The earlier handler is kept and put back once the four pages have loaded. Messages of
        // other categories are dropped meanwhile.
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &context, const QString &text) {
                if (context.category && QByteArrayView(context.category) == "quirn.preview")
                    logged.append(text);
            });
        openNovel(m_folder->write(u"novel.txt"_s, novel()));
        // The bridge stands, as after the first split: it sees every page the frame loads.
        m_preview->CanJs();
        for (int chapter = 1; chapter <= 4; ++chapter)
            selectChapter(chapter);
        qInstallMessageHandler(previous);
        if (!qEnvironmentVariableIntValue("QUIRN_DEBUG_PREVIEW")) {
            QCOMPARE(logged, QStringList());
            return;
        }
        QVERIFY(!logged.isEmpty());
        // Four pages plus one bridge line allow at most five messages, each no longer than 160
        // characters.
        QVERIFY2(logged.size() <= 4 + 1, qPrintable(logged.join(u'\n')));
        for (const QString &line : logged)
            QVERIFY2(line.size() <= 160, qPrintable(line));
    }

    void hostgateProbeFromThePreview()
    {
        openNovel(m_folder->write(u"novel.txt"_s, novel()));
        selectChapter(1);
        m_preview->CanJs();
        // The probe URL is loaded into the preview's own page. The test waits for a message box
        // reading 123, then finds chapter 1's text still on the page.
        page()->load(QUrl(u"hostgate:HelloHostgate"_s));
        QMessageBox *box = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((box = m_preview->findChild<QMessageBox *>()) != nullptr, loadTimeout);
        QCOMPARE(box->text(), u"123"_s);
        box->close();
        QVERIFY(pageText().startsWith(u"第1章 标题1"_s));
    }

    void customRulesCleanEveryLine()
    {
        openNovel(m_folder->write(u"novel.txt"_s, novel()));
        selectChapter(1);
        QTest::mouseClick(stripButton(m_preview, u"Layout1"_s), Qt::LeftButton);
        AdRulePanel *panel = m_preview->rulePanel();
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->memo()->placeholderText(), u"添加自定义去广告规则，双击可导入txt文件"_s);

        // A blank memo does nothing.
        QTest::mouseClick(stripButton(m_preview, u"Layout2"_s), Qt::LeftButton);
        QVERIFY(m_window->findChildren<TRunView *>().isEmpty());

        // Double-click imports a GB18030 file without a byte-order mark.
        QTest::mouseDClick(panel->memo()->viewport(), Qt::LeftButton);
        QFileDialog *dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = panel->findChild<QFileDialog *>()) != nullptr, 60000);
        // The rule file is written into the test folder and chosen in the open dialog as a user
        // would choose it.
        dialog->selectFile(m_folder->write(u"rules.txt"_s, QByteArray("*\xC4\xDA\xC8\xDD\xBA\xDC\xB3\xA4*\r\n")));
        static_cast<QDialog *>(dialog)->accept();
        QCOMPARE(panel->memo()->toPlainText(), u"*内容很长*"_s);

        QTest::mouseClick(stripButton(m_preview, u"Layout2"_s), Qt::LeftButton);
        TRunView *overlay = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((overlay = m_window->findChild<TRunView *>()) != nullptr, loadTimeout);
        // Each of the six chapters has eleven paragraphs containing the rule's text, 66 in all.
        // The markup line in chapter 2 replaces one of them, leaving 65.
        QTRY_COMPARE_WITH_TIMEOUT(overlay->shownText(), u"共处理 65 条广告"_s, loadTimeout);
        QVERIFY(overlay->okButton()->isVisible());
        // The workspace takes the cleaned lines once the run has ended.
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->FBoxMain()->busy(), loadTimeout);
        // A rule between wildcards takes the whole line; lines it does not match stay.
        QCOMPARE(m_window->workspace().TxtLines.at(1), QString());
        QCOMPARE(m_window->workspace().TxtLines.at(15), hostileLine);
        QTest::mouseClick(overlay->okButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(m_window->findChildren<TRunView *>().isEmpty(), 60000);
    }

    void closingDuringCustomRulesStopsThem()
    {
        // 1500 chapters of 80 lines make 120,000 lines, so the rule run is still going when the
        // window is destroyed.
        QString text;
        for (int chapter = 1; chapter <= 1500; ++chapter) {
            text += u"第%1章 标题%1\n"_s.arg(chapter);
            for (int line = 1; line < 80; ++line)
                text += u"　　这是第%1章的第%2段正文，内容很长很长。\n"_s.arg(chapter).arg(line);
        }
        openNovel(m_folder->write(u"long.txt"_s, text.toUtf8()));
        selectChapter(1);
        QTest::mouseClick(stripButton(m_preview, u"Layout1"_s), Qt::LeftButton);
        m_preview->rulePanel()->memo()->setPlainText(u"*很长*\n*正文*"_s);
        QTest::mouseClick(stripButton(m_preview, u"Layout2"_s), Qt::LeftButton);
        // The run owns the workspace: the options are locked meanwhile.
        QVERIFY(m_window->FBoxMain()->busy());
        QVERIFY(!m_window->titleBar()->ButSet()->isEnabled());

        // The window is destroyed mid-run. The settings file and the folder's file list, taken
        // right after, must be unchanged half a second later; otherwise the stopped run has saved
        // settings or written files.
        m_window.reset();
        const QByteArray settings = m_settings->content();
        const QStringList files = QDir(m_folder->path()).entryList(QDir::Files);
        QTest::qWait(500);
        QCOMPARE(m_settings->content(), settings);
        QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files), files);
    }

    // The preview of a corpus chapter with the strip, the split prompt, the custom rule panel.
    void screenshots()
    {
        const QString dir = qEnvironmentVariable("QUIRN_SCREENSHOT_DIR",
                                                 QCoreApplication::applicationDirPath() + u"/screenshots"_s);
        QVERIFY(QDir().mkpath(dir));
        QSKIP_WITHOUT_CORPUS(corpusPath(u"xiyouji.txt"_s));
        openNovel(corpusPath(u"xiyouji.txt"_s));
        selectChapter(2);
        // The browser draws the text a little after the load has finished.
        QTRY_VERIFY_WITH_TIMEOUT(hasDarkPixels(m_preview->WebBrowser1()->grab().toImage()), loadTimeout);
        QVERIFY(m_window->grab().save(dir + u"/preview-chapter.png"_s));

        selectInPage(u"var t = document.querySelectorAll('p')[1].firstChild; r.setStart(t, 0); r.setEnd(t, 4);"_s);
        QTest::mouseClick(stripButton(m_preview, u"Image8"_s), Qt::LeftButton);
        SplitPrompt *prompt = m_preview->prompt();
        QTRY_VERIFY_WITH_TIMEOUT(prompt->isVisible(), loadTimeout);
        // Waits for the prompt's fade-in to reach full opacity, so the picture shows it whole.
        QTRY_COMPARE_WITH_TIMEOUT(prompt->graphicsEffect()->property("opacity").toDouble(), 1.0, 60000);
        QVERIFY(m_window->grab().save(dir + u"/preview-split-prompt.png"_s));
        QTest::mouseClick(prompt->findChild<QPushButton *>(u"Rectangle7"_s), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!prompt->isVisible(), 60000);

        QSignalSpy loaded(m_preview->WebBrowser1(), &QWebEngineView::loadFinished);
        QTest::mouseClick(stripButton(m_preview, u"Layout1"_s), Qt::LeftButton);
        m_preview->rulePanel()->memo()->setPlainText(u"*本章未完*\n*手机用户请浏览*\n*最新章节*"_s);
        QTRY_VERIFY_WITH_TIMEOUT(m_preview->rulePanel()->isVisible(), 60000);
        QVERIFY(m_window->grab().save(dir + u"/preview-rule-panel.png"_s));
    }

private:
    QWebEnginePage *page() const { return m_preview->WebBrowser1()->page(); }

    void openNovel(const QString &path)
    {
        QVERIFY(m_window->FBoxMain()->openTextFile(path));
        // The tree fills only after the text is parsed, so both conditions are awaited together.
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->FBoxMain()->busy() && m_window->FBoxMain()->tree()->topLevelItemCount() > 0,
                                 loadTimeout);
        // The load leaves its overlay open only with a message; a good load closes it.
        QTRY_VERIFY_WITH_TIMEOUT(m_window->findChildren<TRunView *>().isEmpty(), loadTimeout);
    }

    // Clicks the chapter's entry in the tree and waits for its page.
    void selectChapter(int number)
    {
        ChapterTree *tree = m_window->FBoxMain()->tree();
        QSignalSpy loaded(m_preview->WebBrowser1(), &QWebEngineView::loadFinished);
        // Books with several volumes list their chapters under the volumes.
        QTreeWidgetItem *first = tree->topLevelItem(0);
        // number is 1-based. In a book with volumes it counts only the chapters of the first
        // volume.
        QTreeWidgetItem *item = first->childCount() > 0 ? first->child(number - 1) : tree->topLevelItem(number - 1);
        // The first volume is expanded so that its child rows have a visible rectangle to click.
        tree->expandItem(first);
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
        // loadFinished carries a success flag, and the last emission must report success.
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty() && loaded.last().at(0).toBool(), loadTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(m_preview->WebBrowser1()->isVisible(), 60000);
    }

    void pressAndWait(StripButton *button, Qt::MouseButton mouse)
    {
        // The spy is made before the press so that a fast load is not missed. Only the press is
        // sent, without a release.
        QSignalSpy loaded(m_preview->WebBrowser1(), &QWebEngineView::loadFinished);
        QTest::mousePress(button, mouse);
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), loadTimeout);
    }

    // Selects a range the script builds in r, as a drag with the mouse would.
    void selectInPage(const QString &range)
    {
        // The trailing 1 makes the script's last value a number rather than undefined.
        runScript(page(),
                  u"var r = document.createRange(); "_s + range
                      + u" var s = window.getSelection(); s.removeAllRanges(); s.addRange(r); 1"_s);
    }

    // innerText gives the text as rendered, with line breaks between blocks, which the startsWith
    // checks rely on.
    QString pageText() { return runScript(page(), u"document.body.innerText"_s).toString(); }
    // The first style element of the page, where the strip's settings show up as CSS.
    QString styleText() { return runScript(page(), u"document.querySelector('style').textContent"_s).toString(); }
};

QUIRN_WEBENGINE_TEST_MAIN(FrameWebTest)
#include "FrameWebTest.moc"
