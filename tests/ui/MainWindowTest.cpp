// The main window: title, title-bar buttons and their panels, dragging, the update notice
// and the about panel.

#include "UiTestSupport.h"

#include "text/Version.h"
#include "ui/AboutPanel.h"
#include "ui/BaseBut.h"
#include "ui/BoxMain.h"
#include "ui/DownBox.h"
#include "ui/IconButton.h"
#include "ui/UpdateNotice.h"
#include "ui/WinTop.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpUiTests(); }

    void startsWithItsTitleAndStatus()
    {
        TestWindow test;
        QCOMPARE(test.window->titleBar()->title(), u"Quirn "_s + GetAppVersion());
        QCOMPARE(test.window->windowTitle(), u"Quirn"_s);
        QVERIFY(test.window->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(test.window->statusBar()->TextEcn()->text(), u"自动判断"_s);
        QCOMPARE(test.window->statusBar()->RunTxt()->text(), u"准备......"_s);
        QCOMPARE(test.window->statusBar()->Text3()->text(), u"AD版本:未知"_s);
        QCOMPARE(test.window->titleBar()->Wifi()->toolTip(), u"无线传书"_s);
        QCOMPARE(test.window->titleBar()->ButSet()->toolTip(), u"参数设置"_s);
        QCOMPARE(test.frame()->setupPage() != nullptr, true);
        QVERIFY(!test.frame()->convertButton()->isEnabled());
    }

    void onlyTheTitleBarWithTheLeftButtonDragsTheWindow()
    {
        TestWindow test;
        QSignalSpy drags(test.window->titleBar(), &WinTop::dragStarted);
        QTest::mousePress(test.window->titleBar(), Qt::RightButton, {}, QPoint(300, 15));
        QCOMPARE(drags.count(), 0);
        QTest::mousePress(test.window->statusBar(), Qt::LeftButton, {}, QPoint(300, 12));
        QTest::mousePress(test.frame(), Qt::LeftButton, {}, QPoint(600, 300));
        QCOMPARE(drags.count(), 0);
        QTest::mousePress(test.window->titleBar(), Qt::LeftButton, {}, QPoint(300, 15));
        QCOMPARE(drags.count(), 1);
    }

    void theWifiButtonOpensAndClosesItsPanel()
    {
        TestWindow test;
        int made = 0;
        test.window->createWifiPanel = [&made](QWidget *window) {
            ++made;
            return new QWidget(window);
        };
        QTest::mouseClick(test.window->titleBar()->Wifi(), Qt::LeftButton);
        QVERIFY(test.window->findChild<QWidget *>(u"WifiBox1"_s));
        QTest::mouseClick(test.window->titleBar()->Wifi(), Qt::LeftButton);
        QTRY_VERIFY(!test.window->findChild<QWidget *>(u"WifiBox1"_s));
        QCOMPARE(made, 1);
    }

    void theSettingsButtonFadesItsPanelInBelowTheTitleBar()
    {
        TestWindow test;
        QPointer<QWidget> panel;
        test.window->createSettingsPanel = [&panel](QWidget *window) {
            panel = new QWidget(window);
            return panel.data();
        };
        QTest::mouseClick(test.window->titleBar()->ButSet(), Qt::LeftButton);
        QVERIFY(panel);
        QCOMPARE(panel->geometry(), QRect(0, 33, test.window->width(), test.window->height() - 33));
        QVERIFY(panel->isVisible());
    }

    void theUpdateNoticeLeadsToTheAboutPanel()
    {
        TestWindow test;
        test.window->ShowUpdateNotice(u"修复了若干问题"_s, u"9.9.9.9"_s);
        auto *notice = test.window->findChild<UpdateNotice *>();
        QVERIFY(notice);
        QCOMPARE(notice->property("Tag").toInt(), 8080);
        QVERIFY(notice->findChild<QLabel *>(u"UpdateNotes"_s)->text() == u"修复了若干问题"_s);
        QCOMPARE(notice->okButton()->text(), u"确    定"_s);
        QTest::mouseClick(notice->okButton(), Qt::LeftButton);
        QTRY_VERIFY(!test.window->findChild<UpdateNotice *>());
        QVERIFY(test.window->findChild<AboutPanel *>(u"ZFBBox1"_s));
    }

    void theAboutButtonTogglesThePanel()
    {
        TestWindow test;
        IconButton *about = test.frame()->findChild<IconButton *>(u"ButMoney"_s);
        QTest::mouseClick(about, Qt::LeftButton);
        auto *panel = test.window->findChild<AboutPanel *>(u"ZFBBox1"_s);
        QVERIFY(panel);
        QVERIFY(panel->findChild<QLabel *>());
        QTest::mouseClick(panel->closeButton(), Qt::LeftButton);
        QTRY_VERIFY(!test.window->findChild<AboutPanel *>(u"ZFBBox1"_s));
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
