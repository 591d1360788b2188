// The workspace frame: the rule panel's fields and modes, import by button and by drop, the
// re-analyse button and the pages.

#include "UiTestSupport.h"

#include "ui/BaseBut.h"
#include "ui/BookParmBox.h"
#include "ui/BoxMain.h"
#include "ui/ChapterTree.h"
#include "ui/DownBox.h"
#include "ui/DropHint.h"
#include "ui/HelpView.h"
#include "ui/IconButton.h"
#include "ui/RunView.h"
#include "ui/SetupPage.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A missing child ends the whole test run through qFatal, so later tests do not run either.
template <typename T> T *named(QWidget *parent, const QString &name)
{
    T *child = parent->findChild<T *>(name);
    if (!child)
        qFatal("no child %s", qPrintable(name));
    return child;
}

void chooseItem(QComboBox *box, int index)
{
    // Keyboard selection, as a user without the popup does it.
    box->setFocus();
    // Home resets the box to item 0, then there is one Down per step. The comparison fails the
    // test when the box did not reach index.
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(box->currentIndex(), index);
}

void openRulePanel(TFBoxMain *frame)
{
    // The menu button slides the rule panel in. The wait ends only when the panel is at x 0 and
    // the button has reached x 590.
    QTest::mouseClick(frame->menuButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(frame->rulePanel()->x(), 0, 60000);
    QTRY_COMPARE_WITH_TIMEOUT(frame->menuButton()->x(), 590, 60000);
}

} // namespace

class WorkspaceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpUiTests(); }

    void digitsFieldsRefuseOtherCharactersAndGetTheirDefaultsBack()
    {
        TestWindow test;
        TFBoxMain *frame = test.frame();
        openRulePanel(frame);
        BookParmBox *panel = frame->rulePanel();
        // Each digits-only field must keep its text when a letter and a minus sign are typed into
        // it.
        for (const QString &name : {u"edt1"_s, u"Edit10"_s, u"Edit6"_s, u"Edit8"_s}) {
            auto *field = named<QLineEdit>(panel, name);
            const QString before = field->text();
            field->setFocus();
            QTest::keyClicks(field, u"a-"_s);
            QCOMPARE(field->text(), before);
        }
        auto *length = named<QLineEdit>(panel, u"edt1"_s);
        length->setFocus();
        length->selectAll();
        // The length field is emptied, to check that reading the rules restores its default.
        QTest::keyClick(length, Qt::Key_Backspace);
        QCOMPARE(length->text(), QString());
        MobiParm parm;
        // Jlength is set to 3 first, so a 25 read back comes from the panel and not from the
        // struct.
        parm.TXTPram.juan.Jlength = 3;
        frame->GetBoxParm(parm);
        QCOMPARE(parm.TXTPram.juan.Jlength, 25);
        QCOMPARE(length->text(), u"25"_s);

        // Choosing the second item of ComboBox3 puts 19 into Edit8, and GetBoxParm carries it into
        // zhang.ItemLength.
        chooseItem(named<QComboBox>(panel, u"ComboBox3"_s), 1);
        QCOMPARE(named<QLineEdit>(panel, u"Edit8"_s)->text(), u"19"_s);
        frame->GetBoxParm(parm);
        QCOMPARE(parm.TXTPram.zhang.ItemLength, 19);
    }

    void modesEnableTheirFields()
    {
        TestWindow test;
        TFBoxMain *frame = test.frame();
        openRulePanel(frame);
        BookParmBox *panel = frame->rulePanel();
        auto *volumeMode = named<QComboBox>(panel, u"ComboBox1"_s);
        const QStringList volumeFields{u"edt3"_s, u"edt2"_s, u"edt1"_s, u"Edit10"_s};
        // One character per volume field, in the order of volumeFields: 1 if enabled, 0 if not.
        // "1100" means edt3 and edt2 are enabled while edt1 and Edit10 are disabled.
        const auto enabled = [&] {
            QString states;
            for (const QString &name : volumeFields)
                states += named<QLineEdit>(panel, name)->isEnabled() ? u'1' : u'0';
            return states;
        };
        // Modes are visited out of order, so each expected pattern follows a different previous
        // mode.
        chooseItem(volumeMode, 3);
        QCOMPARE(enabled(), u"0001"_s);
        chooseItem(volumeMode, 1);
        QCOMPARE(enabled(), u"0000"_s);
        chooseItem(volumeMode, 2);
        QCOMPARE(enabled(), u"1100"_s);
        chooseItem(volumeMode, 0);
        QCOMPARE(enabled(), u"1111"_s);

        auto *chapterMode = named<QComboBox>(panel, u"ComboBox2"_s);
        const QList<std::pair<QString, ZMode>> groups{
            {u"Zhang_Base"_s, ZMode::isStr}, {u"Zhang_num"_s, ZMode::isNum}, {u"Zhang_End"_s, ZMode::isLine}};
        // Each chapter mode must show only the group at its own index, and GetBoxParm must report
        // that group's ZMode.
        for (int index = 2; index >= 0; --index) {
            chooseItem(chapterMode, index);
            for (int group = 0; group < groups.size(); ++group)
                QCOMPARE(named<QWidget>(panel, groups[group].first)->isVisible(), group == index);
            MobiParm parm;
            frame->GetBoxParm(parm);
            QCOMPARE(parm.TXTPram.zhang.Types, groups[index].second);
        }
    }

    void helpIconsShowTheTextOfTheChosenMode()
    {
        TestWindow test;
        TFBoxMain *frame = test.frame();
        openRulePanel(frame);
        // The volume mode is set to item 1 first, so the help text names that choice.
        chooseItem(named<QComboBox>(frame->rulePanel(), u"ComboBox1"_s), 1);
        QTest::mouseClick(named<IconButton>(frame->rulePanel(), u"Image2"_s), Qt::LeftButton);
        auto *tip = frame->findChild<THelpView *>();
        QVERIFY(tip);
        QCOMPARE(tip->title(), u"《分卷模式》说明"_s);
        QVERIFY(tip->body().contains(u"当前选择为【不分卷】，没有参数"_s));
        QCOMPARE(tip->TopOffice(), 82);
        // A click on the tip closes it; the chapter-mode icon then opens a help of its own.
        QTest::mouseClick(tip, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!frame->findChild<THelpView *>(), 60000);

        QTest::mouseClick(named<IconButton>(frame->rulePanel(), u"Image4"_s), Qt::LeftButton);
        QVERIFY(frame->findChild<THelpView *>());
        QCOMPARE(frame->findChild<THelpView *>()->title(), u"《分章模式》说明"_s);
    }

    void rulePanelSlidesInAndOut()
    {
        TestWindow test;
        TFBoxMain *frame = test.frame();
        // The panel starts hidden. Open then close must hide it again and put the menu button back
        // at x 0.
        QVERIFY(!frame->rulePanel()->isVisible());
        openRulePanel(frame);
        QTest::mouseClick(frame->menuButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!frame->rulePanel()->isVisible(), 60000);
        QCOMPARE(frame->menuButton()->x(), 0);
    }

    void droppedFilesLoadOnlyWhenTheFirstIsAText_data()
    {
        // Rows by file name. The extension must be exactly txt, in any letter case, and when
        // several files are dropped only the first one decides.
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("loads");
        QTest::newRow("lower case") << QStringList{u"书.txt"_s} << true;
        QTest::newRow("mixed case") << QStringList{u"书.TxT"_s} << true;
        QTest::newRow("other extension") << QStringList{u"书.text"_s} << false;
        QTest::newRow("backup") << QStringList{u"书.txt.bak"_s} << false;
        QTest::newRow("only the first counts") << QStringList{u"书.doc"_s, u"其他.txt"_s} << false;
    }

    void droppedFilesLoadOnlyWhenTheFirstIsAText()
    {
        QFETCH(QStringList, names);
        QFETCH(bool, loads);
        TestWindow test;
        QStringList paths;
        for (const QString &name : names)
            paths.append(test.writeText(name, novelText(12)));
        QSignalSpy rebuilt(test.frame(), &TFBoxMain::treeRebuilt);
        dropFiles(test.tree()->viewport(), paths);
        // busy is read straight after the drop with no wait, so a load must start within the drop
        // itself.
        QCOMPARE(test.frame()->busy(), loads);
        if (loads) {
            QTRY_COMPARE_WITH_TIMEOUT(rebuilt.count(), 1, 60000);
            QTRY_VERIFY_WITH_TIMEOUT(!test.frame()->busy(), 60000);
            QCOMPARE(test.tree()->topLevelItemCount(), 12);
            QVERIFY(!test.frame()->dropHint()->isVisible());
            QVERIFY(test.frame()->convertButton()->isEnabled());
            // The book name is the file name without its extension.
            QCOMPARE(test.frame()->setupPage()->BookNameEdit()->text(), u"书"_s);
            QCOMPARE(test.window->statusBar()->RunTxt()->text(), paths.first());
            // novelText is UTF-8, so the encoding label reads UTF8.
            QCOMPARE(test.window->statusBar()->TextEcn()->text(), u"UTF8"_s);
        } else {
            QVERIFY(test.frame()->dropHint()->isVisible());
            QVERIFY(!test.frame()->convertButton()->isEnabled());
        }
    }

    void importByButtonAndReanalyseWithChangedRules()
    {
        TestWindow test;
        TFBoxMain *frame = test.frame();
        // Before any load the label names no encoding: re-analysing does nothing.
        openRulePanel(frame);
        // Rectangle3 re-analyses; with nothing loaded, it must not start a job.
        QTest::mouseClick(named<IconButton>(frame->rulePanel(), u"Rectangle3"_s), Qt::LeftButton);
        QVERIFY(!frame->busy());

        // The spaces around the file name must be trimmed from the book name. Thirty chapters in
        // volumes of 10 give 3 top-level items.
        const QString path = test.writeText(u"  有空格的书 .txt"_s, novelText(30, 10));
        QTest::mouseClick(frame->importButton(), Qt::LeftButton);
        // The dialog waits for its answer without an event loop of its own.
        auto *dialog = frame->findChild<QFileDialog *>();
        QVERIFY(dialog);
        // Nothing is busy while the dialog is open; the import starts only on accept.
        QVERIFY(!frame->busy());
        dialog->selectFile(path);
        static_cast<QDialog *>(dialog)->accept();
        QVERIFY(frame->busy());
        QTRY_VERIFY_WITH_TIMEOUT(!frame->busy(), 60000);
        QCOMPARE(frame->setupPage()->BookNameEdit()->text(), u"有空格的书"_s);
        QCOMPARE(test.tree()->topLevelItemCount(), 3);

        // Volume mode item 1, which the help text calls no volumes, followed by a re-analyse,
        // turns the tree into the 30 chapters.
        chooseItem(named<QComboBox>(frame->rulePanel(), u"ComboBox1"_s), 1);
        QTest::mouseClick(named<IconButton>(frame->rulePanel(), u"Rectangle3"_s), Qt::LeftButton);
        QVERIFY(frame->busy());
        QTRY_VERIFY_WITH_TIMEOUT(!frame->busy(), 60000);
        QCOMPARE(test.tree()->topLevelItemCount(), 30);
    }

    void keysImportAndConvert()
    {
        TestWindow test;
        TFBoxMain *frame = test.frame();
        // Without a book there is nothing to convert.
        QTest::keyClick(test.window.get(), Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(!frame->busy());
        // Ctrl+O opens the same import dialog as the button.
        QTest::keyClick(test.window.get(), Qt::Key_O, Qt::ControlModifier);
        auto *dialog = frame->findChild<QFileDialog *>();
        QVERIFY(dialog);
        dialog->selectFile(test.writeText(u"键盘.txt"_s, novelText(3)));
        static_cast<QDialog *>(dialog)->accept();
        QTRY_VERIFY_WITH_TIMEOUT(!frame->busy(), 60000);
        QCOMPARE(test.tree()->topLevelItemCount(), 3);

        // The dialog took the window's activation with it.
        test.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(test.window.get()));
        QTest::keyClick(test.window.get(), Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(frame->busy());
        QTRY_VERIFY_WITH_TIMEOUT(!frame->busy(), 60000);
        // The book is written into the work folder under the text's base name with an epub
        // extension.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(QDir(test.folder.path()).filePath(u"键盘.epub"_s)), 60000);
    }

    void aWorkFolderTheSettingsFileRefusesIsReported()
    {
        TestWindow test;
        // A settings file whose folder is a file: nothing can be written there.
        const QString unwritable = test.settings->path() + u"/Quirn.ini"_s;
        // Only the window's workspace is pointed at the unwritable path. The private settings file
        // stays in place, which shows it was not touched.
        test.window->workspace().settings = SettingsFile(unwritable);
        const QByteArray before = test.settings->content();
        TempFolder chosen;
        QTest::mouseClick(test.frame()->setupPage()->ButSelectSaveDir(), Qt::LeftButton);
        auto *dialog = test.frame()->findChild<QFileDialog *>();
        QVERIFY(dialog);
        dialog->setDirectory(chosen.path());
        dialog->selectFile(chosen.path());
        static_cast<QDialog *>(dialog)->accept();

        // The folder holds for this session; the user learns that it was not stored.
        QCOMPARE(QDir(test.window->workspace().Parm.BookPram.WorkDir).canonicalPath(),
                 QDir(chosen.path()).canonicalPath());
        const QList<TRunView *> open = overlays(test.window.get());
        QCOMPARE(open.size(), 1);
        QCOMPARE(open.first()->shownText(), u"设置已生效，但无法写入设置文件 %1。"_s.arg(unwritable));
        // The private settings file must be unchanged byte for byte.
        QCOMPARE(test.settings->content(), before);
        QTest::mouseClick(open.first()->okButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(overlays(test.window.get()).isEmpty(), 60000);
    }

    void aFailedLoadLeavesItsMessageWithAnOkButton()
    {
        TestWindow test;
        // Three lines are fewer than the ten-line minimum the message names.
        dropFiles(test.tree()->viewport(), {test.writeText(u"短.txt"_s, "一\n二\n三\n")});
        QTRY_VERIFY_WITH_TIMEOUT(!test.frame()->busy(), 60000);
        const QList<TRunView *> open = overlays(test.window.get());
        QCOMPARE(open.size(), 1);
        QCOMPARE(open.first()->shownText(), u"解析失败,文本的行数低于10行"_s);
        QVERIFY(test.frame()->dropHint()->isVisible());
        QVERIFY(!test.frame()->convertButton()->isEnabled());
        QTest::mouseClick(open.first()->okButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(overlays(test.window.get()).isEmpty(), 60000);
    }

    void theEncodingSelectorReloadsTheFile()
    {
        TestWindow test;
        QComboBox *selector = test.window->statusBar()->cbb1();
        // Without a file nothing happens.
        selector->setCurrentIndex(2);
        emit selector->activated(2);
        QVERIFY(!test.frame()->busy());

        dropFiles(test.tree()->viewport(), {test.writeText(u"书.txt"_s, novelText(12))});
        QTRY_VERIFY_WITH_TIMEOUT(!test.frame()->busy(), 60000);
        QCOMPARE(test.window->statusBar()->TextEcn()->text(), u"UTF8"_s);
        // Item 1 reloads the file, and the label then reads GB18030.
        selector->setCurrentIndex(1);
        emit selector->activated(1);
        QVERIFY(test.frame()->busy());
        QTRY_VERIFY_WITH_TIMEOUT(!test.frame()->busy(), 60000);
        QCOMPARE(test.window->statusBar()->TextEcn()->text(), u"GB18030"_s);

        // A detected code page is named by the label.
        dropFiles(test.tree()->viewport(), {testDataPath(u"big5.txt"_s)});
        QTRY_VERIFY_WITH_TIMEOUT(!test.frame()->busy(), 60000);
        QCOMPARE(test.window->statusBar()->TextEcn()->text(), u"BIG5"_s);
    }

    void theScriptChosenOnTheSetupPageIsKeptAndWritesTheBook()
    {
        TestWindow test;
        dropFiles(test.tree()->viewport(), {test.writeText(u"书.txt"_s, novelText(12))});
        QTRY_VERIFY_WITH_TIMEOUT(!test.frame()->busy(), 60000);
        auto *chinese = named<QComboBox>(test.frame()->setupPage(), u"ChineseBox"_s);
        QCOMPARE(chinese->itemText(0), u"不转换"_s);
        // Item 2 is simplified to traditional; the choice reaches the settings at once as s2t.
        chooseItem(chinese, 2);
        QCOMPARE(chinese->currentText(), u"简→繁"_s);
        QVERIFY(test.settings->content().contains("chineseConversion=s2t"));

        QTest::mouseClick(test.frame()->convertButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!test.frame()->busy(), 60000);
        // The output is named after the converted title, 書, while the title field keeps 书.
        QVERIFY(QFileInfo::exists(test.folder.filePath(u"書.epub"_s)));
        // The title field keeps the title as given.
        QCOMPARE(test.frame()->setupPage()->BookNameEdit()->text(), u"书"_s);
    }

    void selectingAChapterShowsThePreviewPage()
    {
        TestWindow test;
        dropFiles(test.tree()->viewport(), {test.writeText(u"书.txt"_s, novelText(12))});
        QTRY_VERIFY_WITH_TIMEOUT(!test.frame()->busy(), 60000);
        QVERIFY(test.frame()->setupPage()->isVisible());
        QSignalSpy selected(test.frame(), &TFBoxMain::chapterSelected);
        ChapterTree *tree = test.tree();
        // Clicks the top-level item at row 3; the chapter it selects has id 4.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->topLevelItem(3)).center());
        QCOMPARE(selected.count(), 1);
        // The signal carries the chapter as JSON text, which is parsed back here.
        QCOMPARE(chapterFromJsonText(selected.first().first().toByteArray())->id, 4);
        QVERIFY(test.frame()->previewPage()->isVisible());
        QVERIFY(!test.frame()->setupPage()->isVisible());
    }
};

QTEST_MAIN(WorkspaceTest)
#include "WorkspaceTest.moc"
