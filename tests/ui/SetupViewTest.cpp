// The settings panel with real input: what it shows, what closing stores in the record and
// the settings file, and the closes it refuses.

#include "UiTestSupport.h"

#include "core/Settings.h"
#include "core/SettingsVolumes.h"
#include "ui/CoverEditor.h"
#include "ui/CoverView.h"
#include "ui/Fade.h"
#include "ui/HelpView.h"
#include "ui/IconButton.h"
#include "ui/MYSwtih.h"
#include "ui/SetupView.h"
#include "ui/WinTop.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The section that holds every key this test reads or writes, unless a caller names another.
const QString systemSection = QStringLiteral("system");

// Reads the settings file anew on each call, so it shows what was written to disk. An absent key
// comes back as "<missing>", which fails any comparison against a real value.
QString stored(const QString &key, const QString &section = systemSection)
{
    return SettingsFile().load().readString(section, key, QStringLiteral("<missing>"));
}

// The text is selected first so that typing replaces it. Empty text has nothing to type, so Delete
// removes the selection instead.
void typeInto(QLineEdit *field, const QString &text)
{
    field->selectAll();
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    else
        typeText(field, text);
}

// Pairs a switch name, which is also its key in the settings file, with an accessor that returns a
// reference to the matching MobiParm field. The same table can then read the record before and
// after closing.
struct SwitchField {
    const char *name;
    bool &(*field)(MobiParm &);
};

// init sets each of these seven fields to the opposite of its default.
const SwitchField switchFields[] = {
    {"EPUB", [](MobiParm &p) -> bool & { return p.RunPram.SaveEpup; }},
    {"num", [](MobiParm &p) -> bool & { return p.TXTPram.zhang.CH; }},
    {"DelAD", [](MobiParm &p) -> bool & { return p.TXTPram.zhang.AutoDelAd; }},
    {"net", [](MobiParm &p) -> bool & { return p.RunPram.NetImae; }},
    {"BWFM", [](MobiParm &p) -> bool & { return p.RunPram.BWFM; }},
    {"NumZhangJuan", [](MobiParm &p) -> bool & { return p.TXTPram.NumZhangJuan; }},
    {"ItemTop", [](MobiParm &p) -> bool & { return p.TXTPram.zhang.IsTop; }},
};

} // namespace

// For each test, init writes a fresh settings file that differs from the defaults and loads
// m_workspace from it. It also shows a 971x697 host window for the panel.
class SetupViewTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void closingUnchangedRewritesTheSameFile();
    void everyOptionReachesItsFieldAndKey();
    void volumeHeadingsSwitchReachesItsKey();
    void chapterLineLimit_data();
    void chapterLineLimit();
    void coverSizeThatIsNoWholeNumberChangesNothing_data();
    void coverSizeThatIsNoWholeNumberChangesNothing();
    void displayOptionsApplyAtOnce();
    void panelShowsTheRecordButTheLimitFromTheFile();
    void bookSourcesWithoutTheOnlineListAreKept();
    void helpTips();
    void theWindowsPanelAnswersTheMouse();
    void closingKeepsTheCoversColourChoice();
    void aWriteTheFileRefusesKeepsThePanelOpen();

private:
    TFViewSetup *openPanel();
    void closePanel(TFViewSetup *panel);

    // Created in init and released in cleanup, so each test starts from its own settings.
    std::unique_ptr<ScopedSettings> m_settings;
    Workspace m_workspace;
    std::unique_ptr<QWidget> m_window;
    // The file's bytes right after init. Tests compare against these to prove that nothing was
    // written.
    QByteArray m_before;
};

void SetupViewTest::init()
{
    m_settings = std::make_unique<ScopedSettings>();
    // A file that differs from the defaults wherever it can.
    Workspace written;
    MobiParm &parm = written.Parm;
    parm.RunPram.SaveEpup = false;
    parm.TXTPram.zhang.CH = false;
    parm.TXTPram.zhang.AutoDelAd = true;
    parm.RunPram.NetImae = false;
    parm.RunPram.BWFM = true;
    parm.TXTPram.NumZhangJuan = false;
    parm.TXTPram.zhang.IsTop = true;
    parm.RunPram.SaveImageMode = 3;
    parm.RunPram.FM_W = 600;
    parm.RunPram.FM_H = 900;
    parm.RunPram.OtherZhang = QStringLiteral("楔子/尾声");
    parm.RunPram.BaseADList = QStringLiteral("<b>*</b>\r\n本章未完");
    parm.NetBookList = QStringLiteral("10111");
    QVERIFY(SaveSystemIni(written));
    // killzhang is written straight into the file. The panel reads the line limit from the file,
    // not from the record (see panelShowsTheRecordButTheLimitFromTheFile).
    IniString(systemSection, QStringLiteral("killzhang"), QStringLiteral("3|2"), false, m_settings->file());
    m_before = m_settings->content();

    m_workspace = Workspace();
    // The record is reloaded from the file just written, so the record and the file agree when
    // each test starts.
    LoadSystemIni(m_workspace);
    QJsonObject online;
    // There are five online sources. With NetBookList "10111", one digit per source, the switches
    // read true, false, true, true, true.
    online.insert(QStringLiteral("netbook"),
                  QJsonArray{QStringLiteral(" 起点 "), QStringLiteral("纵横"), QStringLiteral("晋江"),
                             QStringLiteral("17K"), QStringLiteral("逐浪")});
    m_workspace.onlineAdList = online;
    m_window = std::make_unique<QWidget>();
    m_window->resize(971, 697);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void SetupViewTest::cleanup()
{
    // The window, and any panel parented to it, is destroyed before the scoped settings are
    // released.
    m_window.reset();
    m_settings.reset();
}

TFViewSetup *SetupViewTest::openPanel()
{
    // The third argument is the image editor the panel updates. It is null here, and
    // displayOptionsApplyAtOnce passes a real one.
    auto *panel = new TFViewSetup(m_workspace, m_window.get(), nullptr);
    panel->show();
    return panel;
}

void SetupViewTest::closePanel(TFViewSetup *panel)
{
    // The panel closes asynchronously. The QPointer becomes null once the panel is deleted, and
    // that is what the wait watches for.
    QPointer<TFViewSetup> watched = panel;
    QTest::mouseClick(panel->findChild<IconButton *>(QStringLiteral("Rectangle2")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(watched.isNull(), 60000);
}

void SetupViewTest::closingUnchangedRewritesTheSameFile()
{
    TFViewSetup *panel = openPanel();
    // The panel sits 33 pixels below the top of the 971x697 window and fills the rest of it: 697 -
    // 33 = 664.
    QCOMPARE(panel->geometry(), QRect(0, 33, 971, 664));
    QCOMPARE(panel->SetViewBox()->size(), QSize(698, 597));
    QList<bool> sources;
    for (const TMYSwtih *source : panel->bookSourceSwitches())
        sources.append(source->ISCheck());
    QCOMPARE(sources, (QList<bool>{true, false, true, true, true}));
    QVERIFY(!panel->findChild<QWidget *>(QStringLiteral("NetBox"))->isVisible());

    closePanel(panel);
    // Closing without a change rewrites the file byte for byte.
    QCOMPARE(m_settings->content(), m_before);
}

void SetupViewTest::everyOptionReachesItsFieldAndKey()
{
    MobiParm before = m_workspace.Parm;
    TFViewSetup *panel = openPanel();
    // Each switch is 65 wide, starts at the record's value and is clicked once, so it ends
    // inverted.
    for (const SwitchField &option : switchFields) {
        TMYSwtih *toggle = panel->optionSwitch(QString::fromLatin1(option.name));
        QVERIFY2(toggle, option.name);
        QCOMPARE(toggle->width(), 65);
        QCOMPARE(toggle->ISCheck(), option.field(before));
        QTest::mouseClick(toggle, Qt::LeftButton);
    }
    // The record starts with MakeMobi on and MakeAzw3 off, so the two clicks swap them. With EPUB
    // switched on, the stored formats become "epub,azw3".
    for (const char *name : {"MakeMobi", "MakeAzw3"}) {
        auto *box = panel->findChild<QCheckBox *>(QString::fromLatin1(name));
        QVERIFY2(box && box->isVisible(), name);
        box->click();
    }
    typeInto(panel->findChild<QLineEdit *>(QStringLiteral("FM_W")), QStringLiteral("640"));
    // An emptied height falls back to 800, while an entry that is not a whole number is refused
    // (see coverSizeThatIsNoWholeNumberChangesNothing).
    typeInto(panel->findChild<QLineEdit *>(QStringLiteral("FM_H")), QString());
    auto *mode = panel->findChild<QComboBox *>(QStringLiteral("SaveImageMode"));
    QCOMPARE(mode->currentIndex(), 3);
    mode->setFocus();
    // Up from index 3 selects index 2, which is stored as "2".
    QTest::keyClick(mode, Qt::Key_Up);
    auto *reflow = panel->findChild<QComboBox *>(QStringLiteral("reflow"));
    QCOMPARE(reflow->currentText(), QStringLiteral("自动"));
    reflow->setFocus();
    QTest::keyClick(reflow, Qt::Key_Down);
    QCOMPARE(reflow->currentText(), QStringLiteral("总是"));
    auto *rules = panel->findChild<QPlainTextEdit *>(QStringLiteral("BaseADList"));
    rules->selectAll();
    // Spaces around the text are dropped, and the line break is stored as \r\n: the result is
    // "广告一\r\n广告二".
    typeText(rules, QStringLiteral("  广告一"));
    QTest::keyClick(rules, Qt::Key_Return);
    typeText(rules, QStringLiteral("广告二  "));
    auto *extra = panel->findChild<QPlainTextEdit *>(QStringLiteral("OtherZhang"));
    extra->selectAll();
    typeText(extra, QStringLiteral(" 序章/番外 "));
    closePanel(panel);

    const MobiParm &after = m_workspace.Parm;
    for (const SwitchField &option : switchFields) {
        // Each field is inverted in the record, and its key holds "1" or "0" for the new value.
        QCOMPARE(option.field(m_workspace.Parm), !option.field(before));
        QCOMPARE(stored(QString::fromLatin1(option.name)),
                 option.field(before) ? QStringLiteral("0") : QStringLiteral("1"));
    }
    QVERIFY(!after.RunPram.MakeMobi);
    QVERIFY(after.RunPram.MakeAzw3);
    QCOMPARE(stored(QStringLiteral("formats")), QStringLiteral("epub,azw3"));
    QCOMPARE(after.RunPram.FM_W, 640);
    QCOMPARE(after.RunPram.FM_H, 800);
    QCOMPARE(stored(QStringLiteral("FM_W")), QStringLiteral("640"));
    QCOMPARE(stored(QStringLiteral("FM_H")), QStringLiteral("800"));
    QCOMPARE(after.RunPram.SaveImageMode, 2);
    QCOMPARE(stored(QStringLiteral("SaveImageMode")), QStringLiteral("2"));
    QCOMPARE(after.TXTPram.reflow, ReflowMode::On);
    QCOMPARE(stored(QStringLiteral("reflow")), QStringLiteral("on"));
    QCOMPARE(after.RunPram.BaseADList, QStringLiteral("广告一\r\n广告二"));
    QCOMPARE(after.RunPram.OtherZhang, QStringLiteral("序章/番外"));
    QCOMPARE(stored(QStringLiteral("OtherZhang")), QStringLiteral("序章/番外"));
    // Reading the file into a fresh Workspace shows that the ad list and the reflow mode survive a
    // round trip.
    Workspace reread;
    LoadSystemIni(reread);
    QCOMPARE(reread.Parm.RunPram.BaseADList, QStringLiteral("广告一\r\n广告二"));
    QCOMPARE(reread.Parm.TXTPram.reflow, ReflowMode::On);
    // No source switch was clicked, so NetBook keeps init's "10111".
    QCOMPARE(stored(QStringLiteral("NetBook")), QStringLiteral("10111"));
}

void SetupViewTest::volumeHeadingsSwitchReachesItsKey()
{
    TFViewSetup *panel = openPanel();
    TMYSwtih *toggle = panel->optionSwitch(QStringLiteral("J50Headings"));
    QVERIFY(toggle);
    QVERIFY(!toggle->ISCheck());
    QTest::mouseClick(toggle, Qt::LeftButton);
    closePanel(panel);
    QCOMPARE(stored(QStringLiteral("J50Headings")), QStringLiteral("1"));
    // readJ50Headings reads the key through the workspace's settings file.
    QVERIFY(readJ50Headings(m_workspace.settings));
}

void SetupViewTest::chapterLineLimit_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    // Typed text without a bar, and empty text, both fall back to "10|5". Text with a bar is kept
    // after trimming, even with a part that is not a number: " 8|x " becomes "8|x".
    QTest::newRow("no bar") << QStringLiteral("12") << QStringLiteral("10|5");
    QTest::newRow("empty") << QString() << QStringLiteral("10|5");
    QTest::newRow("two numbers") << QStringLiteral("7|3") << QStringLiteral("7|3");
    QTest::newRow("bar kept as typed") << QStringLiteral(" 8|x ") << QStringLiteral("8|x");
}

void SetupViewTest::chapterLineLimit()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    TFViewSetup *panel = openPanel();
    auto *limit = panel->findChild<QLineEdit *>(QStringLiteral("Edit1"));
    // The field starts with the "3|2" that init wrote into the file.
    QCOMPARE(limit->text(), QStringLiteral("3|2"));
    typeInto(limit, typed);
    closePanel(panel);
    QCOMPARE(stored(QStringLiteral("killzhang")), expected);
}

void SetupViewTest::coverSizeThatIsNoWholeNumberChangesNothing_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::newRow("letters") << QStringLiteral("FM_W") << QStringLiteral("5x0");
    QTest::newRow("fraction") << QStringLiteral("FM_H") << QStringLiteral("12.5");
    QTest::newRow("negative") << QStringLiteral("FM_W") << QStringLiteral("-1");
    QTest::newRow("beyond any cover") << QStringLiteral("FM_H") << QStringLiteral("99999");
}

void SetupViewTest::coverSizeThatIsNoWholeNumberChangesNothing()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    const bool epub = m_workspace.Parm.RunPram.SaveEpup;
    QPointer<TFViewSetup> panel = openPanel();
    // EPUB is toggled first, so the test can show that a refused close keeps that change back too.
    QTest::mouseClick(panel->optionSwitch(QStringLiteral("EPUB")), Qt::LeftButton);
    typeInto(panel->findChild<QLineEdit *>(field), typed);
    QSignalSpy closed(panel.data(), &TFViewSetup::closed);
    QTest::mouseClick(panel->findChild<IconButton *>(QStringLiteral("Rectangle2")), Qt::LeftButton);

    // The refused close leaves the panel alive and does not emit closed. The record and the file
    // keep every old value, including 600x900.
    QVERIFY(!panel.isNull());
    QCOMPARE(closed.count(), 0);
    QVERIFY(panel->errorText().contains(QStringLiteral("封面图片尺寸")));
    QCOMPARE(m_workspace.Parm.RunPram.SaveEpup, epub);
    QCOMPARE(m_workspace.Parm.RunPram.FM_W, 600);
    QCOMPARE(m_workspace.Parm.RunPram.FM_H, 900);
    QCOMPARE(m_settings->content(), m_before);

    // Mended, the same panel closes and takes everything.
    typeInto(panel->findChild<QLineEdit *>(field), QStringLiteral("700"));
    closePanel(panel);
    QCOMPARE(m_workspace.Parm.RunPram.SaveEpup, !epub);
    QCOMPARE(stored(field), QStringLiteral("700"));
}

void SetupViewTest::displayOptionsApplyAtOnce()
{
    JobRunner jobs;
    TFrameImage editor(m_workspace.Parm, m_workspace.settings, jobs);
    editor.resize(700, 440);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QVERIFY(editor.greyDisplay());
    auto *cover = editor.findChild<CoverView *>(QStringLiteral("img1"));
    // A 600x900 cover shown 400 high is 600 * 400 / 900 = 266.67 wide, which becomes 266.
    QCOMPARE(cover->size(), QSize(266, 400)); // 600 x 900

    // Passing the editor lets the closing panel apply the grey display and the cover size to it at
    // once.
    auto *panel = new TFViewSetup(m_workspace, m_window.get(), &editor);
    panel->show();
    QTest::mouseClick(panel->optionSwitch(QStringLiteral("BWFM")), Qt::LeftButton);
    typeInto(panel->findChild<QLineEdit *>(QStringLiteral("FM_W")), QStringLiteral("400"));
    typeInto(panel->findChild<QLineEdit *>(QStringLiteral("FM_H")), QStringLiteral("400"));
    closePanel(panel);
    QVERIFY(!editor.greyDisplay());
    QCOMPARE(cover->size(), QSize(400, 400));
}

void SetupViewTest::panelShowsTheRecordButTheLimitFromTheFile()
{
    // The file is changed after the record was loaded. The panel still shows the record's FM_W of
    // 600 but the file's line limit of "4|4".
    IniString(systemSection, QStringLiteral("FM_W"), QStringLiteral("123"), false, m_settings->file());
    IniString(systemSection, QStringLiteral("killzhang"), QStringLiteral("4|4"), false, m_settings->file());
    m_workspace.Parm.RunPram.BaseADList = defaultAdRules();
    TFViewSetup *panel = openPanel();
    // In the editor the default rules are separated by \n.
    QCOMPARE(panel->findChild<QPlainTextEdit *>(QStringLiteral("BaseADList"))->toPlainText(),
             QStringLiteral("<strong>*</strong>\n<a*/a>\n|123456789;|&#*"));
    QCOMPARE(panel->findChild<QLineEdit *>(QStringLiteral("FM_W"))->text(), QStringLiteral("600"));
    QCOMPARE(panel->findChild<QLineEdit *>(QStringLiteral("Edit1"))->text(), QStringLiteral("4|4"));
    QCOMPARE(panel->findChild<QPlainTextEdit *>(QStringLiteral("OtherZhang"))->toPlainText(),
             QStringLiteral("楔子/尾声"));
    closePanel(panel);
}

void SetupViewTest::bookSourcesWithoutTheOnlineListAreKept()
{
    // Without the online list the panel has no source switches, and the stored flags pass through
    // unchanged.
    m_workspace.onlineAdList.reset();
    TFViewSetup *panel = openPanel();
    QVERIFY(panel->bookSourceSwitches().isEmpty());
    closePanel(panel);
    QCOMPARE(m_workspace.Parm.NetBookList, QStringLiteral("10111"));
    QCOMPARE(stored(QStringLiteral("NetBook")), QStringLiteral("10111"));
}

void SetupViewTest::aWriteTheFileRefusesKeepsThePanelOpen()
{
    // A settings file whose folder is a file: nothing can be written there.
    const QString unwritable = m_settings->path() + QStringLiteral("/Quirn.ini");
    QPointer<TFViewSetup> panel = openPanel();
    // The file is swapped only after the panel opens, so the failure comes when the panel closes.
    m_workspace.settings = SettingsFile(unwritable);
    QSignalSpy closed(panel.data(), &TFViewSetup::closed);
    QTest::mouseClick(panel->findChild<IconButton *>(QStringLiteral("Rectangle2")), Qt::LeftButton);
    // Closing is asynchronous, so a short wait gives a wrongful close time to happen before the
    // checks.
    QTest::qWait(100);
    QVERIFY(!panel.isNull());
    QCOMPARE(closed.count(), 0);
    // The message says the settings took effect even though they could not be written.
    QCOMPARE(panel->errorText(), QStringLiteral("设置已生效，但无法写入设置文件 %1。").arg(unwritable));
    QCOMPARE(m_settings->content(), m_before);

    // Once the file can take them, the same panel writes everything at once and closes.
    m_workspace.settings = m_settings->file();
    closePanel(panel);
    // Once the file is writable again, the same panel writes the "3|2" limit as well.
    QCOMPARE(stored(QStringLiteral("killzhang")), QStringLiteral("3|2"));
}

void SetupViewTest::helpTips()
{
    TFViewSetup *panel = openPanel();
    // Each help icon and the title of the tip it must open.
    const std::pair<const char *, QString> tips[] = {
        {"Image1", QStringLiteral("《章 卷序号部分必须是数字》说明")},
        {"Image2", QStringLiteral("《章节行数限制》说明")},
    };
    for (const auto &[icon, title] : tips) {
        QTest::mouseClick(panel->findChild<IconButton *>(QString::fromLatin1(icon)), Qt::LeftButton);
        auto *tip = panel->SetViewBox()->findChild<THelpView *>();
        QVERIFY(tip);
        QCOMPARE(tip->title(), title);
        // Each tip sits 41 down and covers the whole settings box. A click on the tip destroys it.
        QCOMPARE(tip->TopOffice(), 41);
        QCOMPARE(tip->geometry(), panel->SetViewBox()->rect());
        QSignalSpy gone(tip, &QObject::destroyed);
        QTest::mouseClick(tip, Qt::LeftButton);
        QVERIFY(gone.wait(60000));
    }
    closePanel(panel);
}

// Clicks where the user clicks: the window decides which widget is under the pointer.
static void clickAt(QWidget *window, QWidget *target)
{
    // The click goes to the QWindow at the target's centre, mapped into window coordinates.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, target->mapTo(window, target->rect().center()));
}

static TFViewSetup *openThroughTheWindow(TestWindow &test)
{
    // Clicking the title bar's settings button opens the panel. findChild returns null if no panel
    // was made.
    QTest::mouseClick(test.window->titleBar()->ButSet(), Qt::LeftButton);
    return test.window->findChild<TFViewSetup *>();
}

void SetupViewTest::theWindowsPanelAnswersTheMouse()
{
    TestWindow test;
    TFViewSetup *panel = openThroughTheWindow(test);
    QVERIFY(panel);
    QTRY_COMPARE_WITH_TIMEOUT(opacityOf(panel), 1.0, 60000);
    for (const QString &name : {QStringLiteral("FM_W"), QStringLiteral("FM_H"), QStringLiteral("Edit1")}) {
        auto *field = panel->findChild<QLineEdit *>(name);
        clickAt(test.window.get(), field);
        QVERIFY2(field->hasFocus(), qPrintable(name));
    }
    for (const QString &icon : {QStringLiteral("Image1"), QStringLiteral("Image2")}) {
        // The window is grabbed before each tip opens. The tip's area must look different
        // afterwards.
        const QImage before = test.window->grab().toImage();
        clickAt(test.window.get(), panel->findChild<IconButton *>(icon));
        auto *tip = panel->findChild<THelpView *>();
        QVERIFY2(tip, qPrintable(icon));
        QTRY_COMPARE_WITH_TIMEOUT(opacityOf(tip), 1.0, 60000);
        // The tip is drawn where the panel was.
        const QRect box(tip->box()->mapTo(test.window.get(), QPoint()), tip->box()->size());
        QVERIFY(test.window->grab(box).toImage() != before.copy(box));
        QSignalSpy gone(tip, &QObject::destroyed);
        clickAt(test.window.get(), tip);
        QVERIFY(gone.wait(60000));
    }
}

void SetupViewTest::closingKeepsTheCoversColourChoice()
{
    TestWindow test;
    auto *editor = test.window->findChild<TFrameImage *>();
    QVERIFY(editor->greyDisplay());
    // Image5 turns the grey display off. The panel is then closed without a change and must not
    // turn it back on.
    QTest::mouseClick(editor->findChild<IconButton *>(QStringLiteral("Image5")), Qt::LeftButton);
    QVERIFY(!editor->greyDisplay());
    TFViewSetup *panel = openThroughTheWindow(test);
    QVERIFY(panel);
    QPointer<TFViewSetup> watched = panel;
    QTest::mouseClick(panel->findChild<IconButton *>(QStringLiteral("Rectangle2")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(watched.isNull(), 60000);
    QVERIFY(!editor->greyDisplay());
}

QTEST_MAIN(SetupViewTest)
#include "SetupViewTest.moc"
