// Renders the cover editor with found pictures, the settings panel and the Wi-Fi panel into
// PNG files: into $QUIRN_SCREENSHOT_DIR when set (scripts/screenshots.sh), otherwise into a
// folder beside this program.

#include "LocalHttpServer.h"
#include "UiTestSupport.h"

#include "core/Settings.h"
#include "ui/BoxMain.h"
#include "ui/ChapterTree.h"
#include "ui/CoverEditor.h"
#include "ui/Fade.h"
#include "ui/IconButton.h"
#include "ui/RunView.h"
#include "ui/SetupPage.h"
#include "ui/SetupView.h"
#include "ui/WifiPanel.h"
#include "ui/WinTop.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

namespace {

// A cover-like picture: a gradient, a few circles and a band, in the size a search finds.
std::string pictureBytes(QSize size, QColor top, QColor bottom)
{
    // Draws a vertical gradient, five circles that grow in size and opacity, and a dark band from
    // 12% to 26% of the height. The result is encoded as JPG at quality 90 and returned as a
    // std::string for the httplib response.
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient shade(0, 0, 0, size.height());
    shade.setColorAt(0, top);
    shade.setColorAt(1, bottom);
    painter.fillRect(picture.rect(), shade);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {
        painter.setBrush(QColor(255, 255, 255, 40 + 20 * i));
        // For the 640x1024 picture, the last circle has radius 640 × 0.28 = 179.2 and centre
        // (435.2, 307.2). Its extent, 256 to 614.4 across and 128 to 486.4 down, stays inside the
        // picture.
        const qreal radius = size.width() * (0.08 + 0.05 * i);
        // Every circle inside the picture, so the shot shows whether the whole cover is drawn.
        painter.drawEllipse(QPointF(size.width() * (0.2 + 0.12 * i), size.height() * (0.7 - 0.1 * i)), radius, radius);
    }
    painter.setBrush(QColor(0, 0, 0, 90));
    painter.drawRect(QRectF(0, size.height() * 0.12, size.width(), size.height() * 0.14));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG", 90);
    return bytes.toStdString();
}

} // namespace

class PanelScreenshotsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        setUpUiTests();
        // Any test can then write into m_dir; mkpath succeeds whether or not the folder already
        // exists.
        m_dir = qEnvironmentVariable("QUIRN_SCREENSHOT_DIR",
                                     QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots"));
        QVERIFY(QDir().mkpath(m_dir));
    }

    void coverEditorWithFoundPictures()
    {
        // Skips this test when the corpus file is absent.
        QSKIP_WITHOUT_CORPUS(corpusPath(QStringLiteral("xiyouji.txt")));
        LocalHttpServer server;
        // Each entry gives a picture's size and its gradient's top and bottom colours; entry i is
        // served at /p/i.jpg.
        const std::pair<QSize, std::pair<QColor, QColor>> pictures[] = {
            {{640, 1024}, {QColor(0xFF2B5876u), QColor(0xFF4E4376u)}},
            {{360, 540}, {QColor(0xFFD4A373u), QColor(0xFF6B4226u)}},
            {{800, 1200}, {QColor(0xFF1D976Cu), QColor(0xFF0B3D2Eu)}},
        };
        for (int i = 0; i < 3; ++i) {
            const QString path = QStringLiteral("/p/%1.jpg").arg(i);
            const std::string bytes = pictureBytes(pictures[i].first, pictures[i].second.first,
                                                   pictures[i].second.second);
            // The bytes are captured by value, so each handler keeps its own picture after the
            // loop's local string has gone.
            server.server().Get(path.toStdString(), [bytes](const httplib::Request &, httplib::Response &response) {
                response.set_content(bytes, "image/jpeg");
            });
        }
        // The addresses carry the port, known once the server listens.
        server.server().Get("/webh/mysoft/getImage.php",
                            [&server](const httplib::Request &, httplib::Response &response) {
                                // A single arg call with three strings fills %1, %2 and %3, giving
                                // a JSON array of the three picture URLs.
                                const QString answer = QStringLiteral(R"(["%1", "%2", "%3"])")
                                                           .arg(server.url(QStringLiteral("/p/0.jpg")),
                                                                server.url(QStringLiteral("/p/1.jpg")),
                                                                server.url(QStringLiteral("/p/2.jpg")));
                                response.set_content(answer.toStdString(), "application/json");
                            });
        QVERIFY(server.start());

        TestWindow test;
        // The cover server is set to the server's URL for an empty path, and the test's requests
        // go to paths under it.
        IniString(QStringLiteral("Web"), QStringLiteral("coverServer"), server.url(QString()), false,
                  test.settings->file());
        auto *editor = test.frame()->setupPage()->findChild<TFrameImage *>();
        QSignalSpy searched(editor, &TFrameImage::searchFinished);
        dropFiles(test.tree()->viewport(), {corpusPath(QStringLiteral("xiyouji.txt"))});
        QVERIFY(searched.wait(60000));
        QCOMPARE(editor->thumbnails().size(), 3);
        // Waits for the job to end and for every message to close, then hides the box and waits
        // until "NetBoxInfo" is hidden before the shot is taken.
        QTRY_VERIFY_WITH_TIMEOUT(!test.frame()->busy(), 60000);
        QTRY_VERIFY_WITH_TIMEOUT(test.window->findChildren<TRunView *>().isEmpty(), 60000);
        test.frame()->ShowBox(false);
        QTRY_VERIFY_WITH_TIMEOUT(!editor->findChild<QWidget *>(QStringLiteral("NetBoxInfo"))->isVisible(), 60000);
        save(test, QStringLiteral("cover-editor"));
    }

    void settingsPanel()
    {
        TestWindow test;
        QTest::mouseClick(test.window->titleBar()->ButSet(), Qt::LeftButton);
        auto *panel = test.window->findChild<TFViewSetup *>();
        QVERIFY(panel);
        // Waits until the fade-in reaches full opacity, so the shot does not catch the panel half
        // transparent.
        QTRY_COMPARE_WITH_TIMEOUT(opacityOf(panel), 1.0, 60000);
        save(test, QStringLiteral("settings-panel"));
    }

    void wifiPanel()
    {
        TestWindow test;
        IniString(QStringLiteral("WIFI"), QStringLiteral("Port"), QStringLiteral("0"), false, test.settings->file());
        // Four files of 'x' bytes with the given lengths, named with four extensions.
        const std::pair<const char16_t *, int> books[] = {
            {u"西游记.mobi", 2480000}, {u"红楼梦.azw3", 3120000}, {u"三国演义.pdf", 5600000}, {u"水浒传.txt", 1830000}};
        for (const auto &[name, size] : books)
            test.writeText(QString::fromUtf16(name), QByteArray(size, 'x'));
        QTest::mouseClick(test.window->titleBar()->Wifi(), Qt::LeftButton);
        auto *panel = test.window->findChild<TWFrame7 *>();
        QVERIFY(panel);
        // The spy is made before waiting, and serving must fire before the shot is taken.
        QSignalSpy serving(panel, &TWFrame7::serving);
        QVERIFY(serving.wait(60000));
        QTRY_COMPARE_WITH_TIMEOUT(opacityOf(panel), 1.0, 60000);
        save(test, QStringLiteral("wifi-panel"));
        // Closes the panel and waits until it is removed, before the window is destroyed.
        panel->Close();
        QTRY_VERIFY_WITH_TIMEOUT(!test.window->findChild<TWFrame7 *>(), 60000);
    }

private:
    void save(TestWindow &test, const QString &name)
    {
        // Grabs the whole window and saves it as a PNG under m_dir. The file must be larger than
        // 10000 bytes.
        const QString path = m_dir + QLatin1Char('/') + name + QStringLiteral(".png");
        QVERIFY(test.window->grab().save(path));
        QVERIFY(QFileInfo(path).size() > 10000);
    }

    // Set once in initTestCase and used by every save call.
    QString m_dir;
};

QTEST_MAIN(PanelScreenshotsTest)
#include "PanelScreenshotsTest.moc"
