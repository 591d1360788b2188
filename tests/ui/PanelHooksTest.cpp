// The panels in the main window: the cover editor on the setup page follows the loaded book,
// the Wi-Fi button opens and closes a serving panel, and the settings button opens the
// settings panel but not while a job owns the workspace.

#include "CoverServer.h"
#include "UiTestSupport.h"

#include "core/Settings.h"
#include "cover/CoverPicture.h"
#include "net/HttpFetch.h"
#include "ui/BoxMain.h"
#include "ui/ChapterTree.h"
#include "ui/CoverEditor.h"
#include "ui/CoverThumbnail.h"
#include "ui/IconButton.h"
#include "ui/SetupPage.h"
#include "ui/SetupView.h"
#include "ui/WifiPanel.h"
#include "ui/WinTop.h"

#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

class PanelHooksTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpUiTests(); }

    // The cover-search address is written into the test's settings file, pointing at a local
    // CoverServer. A book named CoverServer::TwoPictures is dropped; the server must then have
    // seen that name, the editor must show two thumbnails, and the first of them must become the
    // cover.
    void coverEditorFollowsTheLoadedBook()
    {
        TestWindow test;
        CoverServer server;
        QVERIFY(server.isRunning());
        IniString(QStringLiteral("Web"), QStringLiteral("coverServer"), server.address(), false, test.settings->file());
        auto *editor = test.frame()->setupPage()->findChild<TFrameImage *>();
        QVERIFY(editor);
        QVERIFY(editor->isVisible());

        // The spy is made before the drop so that searchFinished cannot pass unseen.
        QSignalSpy searched(editor, &TFrameImage::searchFinished);
        const QString book = test.writeText(CoverServer::TwoPictures + QStringLiteral(".txt"), novelText(12));
        dropFiles(test.tree()->viewport(), {book});
        QVERIFY(searched.wait(60000));
        QCOMPARE(server.lastBookName(), CoverServer::TwoPictures);
        QCOMPARE(editor->thumbnails().size(), 2);
        QCOMPARE(editor->cover(), editor->thumbnails().first()->picture());

        // Enter in the title field draws the default cover with the new title.
        QLineEdit *title = test.frame()->setupPage()->BookNameEdit();
        title->selectAll();
        typeText(title, QStringLiteral("新书名"));
        QTest::keyClick(title, Qt::Key_Return);
        // Return in the title field must give the default cover drawn with the workspace's new
        // title, replacing the picture that was found.
        QCOMPARE(editor->cover(), DefaultCoverWithTitle(test.window->workspace().Parm));
    }

    void wifiButtonOpensAndClosesAServingPanel()
    {
        TestWindow test;
        // The port in use is read back from the panel with port() once it serves, and the same
        // port is used for both requests.
        IniString(QStringLiteral("WIFI"), QStringLiteral("Port"), QStringLiteral("0"), false, test.settings->file());
        // A single .mobi file in the work folder is why listedBooks must have exactly one entry.
        test.writeText(QStringLiteral("书.mobi"), "mobi");
        QTest::mouseClick(test.window->titleBar()->Wifi(), Qt::LeftButton);
        QPointer<TWFrame7> panel = test.window->findChild<TWFrame7 *>(QStringLiteral("WifiBox1"));
        QVERIFY(panel);
        QTRY_VERIFY_WITH_TIMEOUT(panel->isServing(), 60000);
        const int port = panel->port();
        QCOMPARE(panel->listedBooks().size(), 1);
        QVERIFY(HttpGetStream(QStringLiteral("http://127.0.0.1:%1/").arg(port)).status.ok());

        // The second click must close and destroy the panel, so the QPointer turns null and the
        // port stops answering.
        QTest::mouseClick(test.window->titleBar()->Wifi(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(panel.isNull(), 60000);
        QVERIFY(!HttpGetStream(QStringLiteral("http://127.0.0.1:%1/").arg(port)).status.ok());
    }

    // A second click while the panel is open must not build a second one. The panel's "Rectangle2"
    // button closes it. While an import job runs, the settings button must be disabled, and it
    // must be enabled again after jobFinished.
    void settingsButtonWaitsForRunningJobs()
    {
        TestWindow test;
        IconButton *settings = test.window->titleBar()->ButSet();
        QTest::mouseClick(settings, Qt::LeftButton);
        QPointer<TFViewSetup> panel = test.window->findChild<TFViewSetup *>();
        QVERIFY(panel);
        QTest::mouseClick(settings, Qt::LeftButton);
        QCOMPARE(test.window->findChildren<TFViewSetup *>().size(), 1);
        QTest::mouseClick(panel->findChild<IconButton *>(QStringLiteral("Rectangle2")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(panel.isNull(), 60000);

        // The spy exists before the drop, so the job's end cannot be missed.
        QSignalSpy finished(test.frame(), &TFBoxMain::jobFinished);
        dropFiles(test.tree()->viewport(), {test.writeText(QStringLiteral("长篇.txt"), novelText(400))});
        QVERIFY(test.frame()->busy());
        QVERIFY(!settings->isEnabled());
        QVERIFY(finished.wait(60000));
        QVERIFY(settings->isEnabled());
    }
};

QTEST_MAIN(PanelHooksTest)
#include "PanelHooksTest.moc"
