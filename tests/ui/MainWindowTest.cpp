// The main window: title, title-bar buttons and their panels, dragging, the start-up check,
// the update notice and the about panel.

#include "LocalHttpServer.h"
#include "UiTestSupport.h"

#include "text/Version.h"
#include "ui/AboutPanel.h"
#include "ui/BaseBut.h"
#include "ui/BoxMain.h"
#include "ui/DownBox.h"
#include "ui/IconButton.h"
#include "ui/RunView.h"
#include "ui/UpdateNotice.h"
#include "ui/WinTop.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <latch>

using namespace Qt::StringLiterals;

// Settings whose rule list comes from adList on server and whose release notice from
// /softvar.json there, with the work folder in folder.
QByteArray webSettings(const LocalHttpServer &server, const char *adList, const TempFolder &folder)
{
    // Builds INI text for ScopedSettings. The [system] dir key gets the folder path with a
    // trailing slash. The [Web] keys point at the given rule-list path on the server and at the
    // fixed /softvar.json path, so one server answers both start-up fetches.
    return "[system]\ndir=" + folder.path().toUtf8()
        + "/\n[Web]\nadListUrl=" + server.url(QString::fromLatin1(adList)).toUtf8()
        + "\nsoftVarUrl=" + server.url(u"/softvar.json"_s).toUtf8() + "\n";
}

// Each slot builds its own TestWindow or TQuirn_Main, so the slots share no window state.
// setUpUiTests runs once in initTestCase before any of them.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpUiTests(); }

    // Checks the window right after construction. The title bar's title carries the version, but
    // the window title does not. The window has no system frame, the status bar and title-bar
    // buttons show their starting texts, and the convert button stays disabled while no book is
    // loaded.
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

    // Three presses must give no dragStarted: the right button on the title bar, and the left
    // button on the status bar and on the frame. The spy counts exactly one only after the left
    // press on the title bar.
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

    // The hook replaces the real Wi-Fi panel with a plain widget and counts how often it is built.
    // The window finds that widget by the name "WifiBox1". The second click must remove it, which
    // is awaited because closing is not immediate, and must not build another one, so made ends at
    // 1.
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
        QTRY_VERIFY_WITH_TIMEOUT(!test.window->findChild<QWidget *>(u"WifiBox1"_s), 60000);
        QCOMPARE(made, 1);
    }

    // While a message overlay is open, a settings click builds nothing and panel stays null. Once
    // OK is clicked and every overlay has gone, the next click builds the panel. It covers the
    // full width and the height minus 33, starting at y 33.
    void theSettingsButtonFadesItsPanelInBelowTheTitleBar()
    {
        TestWindow test;
        QPointer<QWidget> panel;
        test.window->createSettingsPanel = [&panel](QWidget *window) {
            panel = new QWidget(window);
            return panel.data();
        };
        // A message on the window, such as a conversion's summary, is answered first.
        TRunView *message = TRunView::Create(test.window.get());
        message->showMessage(UserMessage::withOk(u"已完成"_s));
        QTest::mouseClick(test.window->titleBar()->ButSet(), Qt::LeftButton);
        QVERIFY(!panel);
        QTest::mouseClick(message->okButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(overlays(test.window.get()).isEmpty(), 60000);

        QTest::mouseClick(test.window->titleBar()->ButSet(), Qt::LeftButton);
        QVERIFY(panel);
        QCOMPARE(panel->geometry(), QRect(0, 33, test.window->width(), test.window->height() - 33));
        QVERIFY(panel->isVisible());
    }

    // Resizing from the starting 971x697 and then closing stores the size. A second window, built
    // with startupCheck off so that no network fetch runs, opens at 800x540.
    void theWindowKeepsItsSize()
    {
        TestWindow test;
        QCOMPARE(test.window->size(), QSize(971, 697));
        test.window->resize(800, 540);
        test.window->close();
        TQuirn_Main::Options options;
        options.startupCheck = false;
        const TQuirn_Main next(options);
        QCOMPARE(next.size(), QSize(800, 540));
    }

    // The local server answers both URLs that webSettings names. The check must put the list's
    // uptime value into the status text and into workspace().onlineAdList. The release answer must
    // make an UpdateNotice appear, and both are awaited because the fetches run in the background.
    void theStartupCheckShowsTheListVersionAndTheNotice()
    {
        LocalHttpServer server;
        server.server().Get("/adlist.json", [](const httplib::Request &, httplib::Response &r) {
            r.set_content(R"({"uptime": "2021-01-05", "list": []})", "application/json");
        });
        server.server().Get("/softvar.json", [](const httplib::Request &, httplib::Response &r) {
            r.set_content(R"({"quirn_pc": "99.0.0.0", "info_pc": [{"var": "99.0.0.0", "info": "新功能"}]})",
                          "application/json");
        });
        QVERIFY(server.start());
        const TempFolder folder;
        const ScopedSettings settings(webSettings(server, "/adlist.json", folder));
        TQuirn_Main window;
        window.show();
        QTRY_COMPARE_WITH_TIMEOUT(window.statusBar()->Text3()->text(), u"AD版本:2021-01-05"_s, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(window.findChild<UpdateNotice *>(), 60000);
        QCOMPARE(window.workspace().onlineAdList->value(u"uptime"_s).toString(), u"2021-01-05"_s);
    }

    // The handler blocks a server thread. reached tells the test that the request has arrived,
    // released lets the loop end early, and answered records whether the handler replied before
    // the window was destroyed.
    void closingStopsAStartupCheckThatHangs()
    {
        LocalHttpServer server;
        std::latch reached(1);
        std::atomic<bool> released = false;
        std::atomic<bool> answered = false;
        server.server().Get("/stalling.json", [&](const httplib::Request &, httplib::Response &r) {
            reached.count_down();
            // Answers when released, or after 20 s: well inside the fetch's own time limit, so
            // a check that does not stop receives this answer.
            for (int waited = 0; waited < 200 && !released; ++waited)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            answered = true;
            r.set_content("{}", "application/json");
        });
        QVERIFY(server.start());
        const TempFolder folder;
        const ScopedSettings settings(webSettings(server, "/stalling.json", folder));
        auto window = std::make_unique<TQuirn_Main>();
        window->show();
        // Waiting on the latch makes sure the close happens while the fetch is in flight, not
        // before the request is sent.
        reached.wait();
        window->close();
        QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 60000);
        // Destroying the window must return without sitting out the handler's wait. If it waited
        // for the fetch, answered would already be true when the next check runs.
        window.reset();
        QVERIFY2(!answered, "the window waited for the server instead of stopping the check");
        // Lets the handler's loop end within one 100 ms pass, so the server can shut down quickly
        // at the end of the scope.
        released = true;
    }

    // Shows the notice directly, with no network. The notes label, the Tag property and the OK
    // text are checked. Clicking OK must remove the notice and leave an AboutPanel named "ZFBBox1"
    // in its place.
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
        QTRY_VERIFY_WITH_TIMEOUT(!test.window->findChild<UpdateNotice *>(), 60000);
        QVERIFY(test.window->findChild<AboutPanel *>(u"ZFBBox1"_s));
    }

    // Opens the about panel from the frame's "ButMoney" button. Each label with text must be at
    // least as tall as heightForWidth asks at its width, and must lie wholly inside the panel's
    // rectangle. The close button must then remove the panel.
    void theAboutButtonTogglesThePanel()
    {
        TestWindow test;
        IconButton *about = test.frame()->findChild<IconButton *>(u"ButMoney"_s);
        QTest::mouseClick(about, Qt::LeftButton);
        auto *panel = test.window->findChild<AboutPanel *>(u"ZFBBox1"_s);
        QVERIFY(panel);
        QStringList texts;
        for (const QLabel *label : panel->findChildren<QLabel *>()) {
            texts.append(label->text());
            // Every text has its room, and the room lies inside the panel.
            if (!label->text().isEmpty()) {
                QVERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(label->text()));
                // mapTo gives the label's top-left corner in panel coordinates, so the rectangle
                // compared has the label's real place and size.
                QVERIFY(panel->rect().contains(QRect(label->mapTo(panel, QPoint()), label->size())));
            }
        }
        // Joining with newlines lets one contains call search the text of every label at once.
        const QString all = texts.join(u'\n');
        QVERIFY(all.contains(GetAppVersion()));
        // Each library name must appear somewhere in the panel's text, and QVERIFY2 reports the
        // missing name.
        for (const QString &library :
             {u"Qt 6"_s, u"libcurl"_s, u"zlib"_s, u"cpp-httplib"_s, u"OpenCC"_s, u"QtKeychain"_s})
            QVERIFY2(all.contains(library), qPrintable(library));
        // The program reads no ZIP archive itself.
        QVERIFY(!all.contains(u"libzip"_s));
        QTest::mouseClick(panel->closeButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!test.window->findChild<AboutPanel *>(u"ZFBBox1"_s), 60000);
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
