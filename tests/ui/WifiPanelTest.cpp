// The Wi-Fi panel with a real server: it lists the shared folder, serves a listed book at the
// address it shows, follows folder changes, and leaves nothing listening once closed.

#include "TestSupport.h"

#include "core/Settings.h"
#include "net/HttpFetch.h"
#include "ui/IconButton.h"
#include "ui/QrCodeView.h"
#include "ui/WifiPanel.h"
#include "wifi/WifiServer.h"

#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QUrl>

#include <memory>

namespace {

// The address label starts with this text; downloadUrl cuts it off by its length.
const QString addressPrefix = QStringLiteral("设备上的浏览器请输入: ");

QStringList sortedNames(const QList<ListedBook> &books)
{
    QStringList names;
    for (const ListedBook &book : books)
        names.append(book.name);
    names.sort();
    return names;
}

// The address shown, or the loopback address when the machine has no network address.
QString downloadUrl(const TWFrame7 &panel, const QString &name)
{
    QString address = panel.addressText().mid(addressPrefix.size());
    if (address.startsWith(QLatin1Char(':')))
        address.prepend(QStringLiteral("127.0.0.1"));
    // The file name is percent-encoded, so 一本书.mobi enters the URL as escaped UTF-8 bytes.
    return QStringLiteral("http://%1/%2").arg(address, QString::fromLatin1(QUrl::toPercentEncoding(name)));
}

// A port counts as served only if a GET of its root succeeds; this is how the tests prove a closed
// panel left nothing listening.
bool answersAt(int port) { return HttpGetStream(QStringLiteral("http://127.0.0.1:%1/").arg(port)).status.ok(); }

} // namespace

class WifiPanelTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listsAndServesTheFolderUntilClosed();
    void folderButtons();
    void portInUseWhileOpeningOffersAnotherPort();
    void portInUseAfterAFolderChangeKeepsThePanel();

private:
    TWFrame7 *openPanel();

    // Replaced in each init and reset in cleanup, so every test runs over a settings file of its
    // own.
    std::unique_ptr<ScopedSettings> m_settings;
    std::unique_ptr<TempFolder> m_books;
    std::unique_ptr<TempFolder> m_otherBooks;
    // These live as long as the test object; init resets the workspace to a default one before
    // each test.
    Workspace m_workspace;
    JobRunner m_jobs;
    std::unique_ptr<QWidget> m_window;
};

void WifiPanelTest::init()
{
    // Port=0 in the settings. listsAndServes then checks that the panel reports a real port above
    // zero.
    m_settings = std::make_unique<ScopedSettings>("[WIFI]\nPort=0\n");
    m_books = std::make_unique<TempFolder>();
    // Four files: the epub is left out of the listing, and the others differ in extension case and
    // size, one of them zero bytes.
    m_books->write(QStringLiteral("一本书.mobi"), QByteArray("MOBI book bytes"));
    m_books->write(QStringLiteral("second.AZW3"), QByteArray(100000, 'k'));
    m_books->write(QStringLiteral("empty.txt"), QByteArray());
    m_books->write(QStringLiteral("not listed.epub"), QByteArray("epub"));
    m_otherBooks = std::make_unique<TempFolder>();
    m_otherBooks->write(QStringLiteral("other.pdf"), QByteArray("%PDF-1.4 other"));
    m_workspace = Workspace();
    // Two trailing spaces follow the work folder; the panel's sharedFolder must equal the path
    // without them.
    m_workspace.Parm.BookPram.WorkDir = m_books->path() + QStringLiteral("  ");
    m_window = std::make_unique<QWidget>();
    // The panel is laid into this window; its expected geometry depends on this size.
    m_window->resize(971, 697);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void WifiPanelTest::cleanup()
{
    m_window.reset();
    m_settings.reset();
}

TWFrame7 *WifiPanelTest::openPanel()
{
    // Parented to m_window, so the reset in cleanup deletes any panel a test leaves open.
    auto *panel = new TWFrame7(m_workspace, m_jobs, m_window.get());
    // The spy exists only from here, so serving must arrive after construction returns. nullptr
    // comes back if it does not arrive within 60 s.
    QSignalSpy serving(panel, &TWFrame7::serving);
    if (!serving.wait(60000))
        return nullptr;
    return panel;
}

void WifiPanelTest::listsAndServesTheFolderUntilClosed()
{
    // QPointer turns null once the panel deletes itself, which the close checks below wait for.
    QPointer<TWFrame7> panel = openPanel();
    QVERIFY(panel);
    QCOMPARE(panel->objectName(), QStringLiteral("WifiBox1"));
    QCOMPARE(panel->geometry(), QRect(1, 32, 969, 664));
    QCOMPARE(panel->sharedFolder(), m_books->path());
    QVERIFY(panel->isServing());
    const int port = panel->port();
    QVERIFY(port > 0);
    QVERIFY(panel->addressText().startsWith(addressPrefix));
    QVERIFY(panel->addressText().endsWith(QStringLiteral(":%1").arg(port)));
    // The QR and OPDS texts are compared only when the panel shows a QR text.
    if (!panel->qrText().isEmpty()) {
        QCOMPARE(panel->qrText(), QStringLiteral("http://%1/").arg(panel->addressText().mid(addressPrefix.size())));
        QCOMPARE(panel->opdsText(), QStringLiteral("OPDS: %1opds").arg(panel->qrText()));
    }

    // Names are sorted first, so listing order does not matter; the epub is not among them.
    QCOMPARE(sortedNames(panel->listedBooks()),
             (QStringList{QStringLiteral("empty.txt"), QStringLiteral("second.AZW3"), QStringLiteral("一本书.mobi")}));
    // lst1 must hold one wifiBook row per listed book, three here.
    QCOMPARE(
        panel->findChild<QWidget *>(QStringLiteral("lst1"))->findChildren<QWidget *>(QStringLiteral("wifiBook")).size(),
        3);
    for (const ListedBook &book : panel->listedBooks()) {
        if (book.name == QStringLiteral("second.AZW3"))
            QCOMPARE(book.format, QStringLiteral("AZW3"));
    }

    // The URL built from the shown address must return the file's exact bytes.
    const StreamFetch book = HttpGetStream(downloadUrl(*panel, QStringLiteral("一本书.mobi")));
    QVERIFY(book.status.ok());
    QCOMPARE(book.stream, QByteArray("MOBI book bytes"));

    // A click on the black background closes the panel; the server is gone with it.
    QSignalSpy closed(panel.data(), &TWFrame7::closed);
    // The click lands 8 pixels in from the bottom-left corner, on the background rather than on a
    // control.
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(8, panel->height() - 8));
    QVERIFY(closed.wait(60000));
    QTRY_VERIFY_WITH_TIMEOUT(panel.isNull(), 60000);
    QVERIFY(!answersAt(port));
}

void WifiPanelTest::folderButtons()
{
    QPointer<TWFrame7> panel = openPanel();
    QVERIFY(panel);
    // Counts every server start from here on, so the counts below are exact.
    QSignalSpy serving(panel.data(), &TWFrame7::serving);

    // The work folder is already shared: nothing restarts.
    QTest::mouseClick(panel->findChild<IconButton *>(QStringLiteral("Image2")), Qt::LeftButton);
    // No folder remembered yet: nothing happens either.
    QTest::mouseClick(panel->findChild<IconButton *>(QStringLiteral("Image1")), Qt::LeftButton);
    // Neither click may restart the server.
    QCOMPARE(serving.count(), 0);

    // A folder of one's own is shared, served and remembered.
    QTest::mouseClick(panel->findChild<IconButton *>(QStringLiteral("img2")), Qt::LeftButton);
    QFileDialog *dialog = nullptr;
    // The folder dialog appears only after the click has been processed, so it is polled for; each
    // try reassigns dialog.
    QTRY_VERIFY_WITH_TIMEOUT((dialog = panel->findChild<QFileDialog *>()) != nullptr, 60000);
    dialog->setDirectory(m_otherBooks->path());
    dialog->selectFile(m_otherBooks->path());
    static_cast<QDialog *>(dialog)->accept();
    QTRY_COMPARE_WITH_TIMEOUT(serving.count(), 1, 60000);
    // Compared through canonicalPath, so links or separators in the temporary path do not matter.
    QCOMPARE(QDir(panel->sharedFolder()).canonicalPath(), QDir(m_otherBooks->path()).canonicalPath());
    QCOMPARE(sortedNames(panel->listedBooks()), QStringList{QStringLiteral("other.pdf")});
    // WifiDirIni reads the remembered folder back from this test's settings file, which shows the
    // choice was stored.
    QCOMPARE(QDir(WifiDirIni(true, QString(), m_settings->file())).canonicalPath(),
             QDir(m_otherBooks->path()).canonicalPath());
    const StreamFetch other = HttpGetStream(downloadUrl(*panel, QStringLiteral("other.pdf")));
    QVERIFY(other.status.ok());
    QCOMPARE(other.stream, QByteArray("%PDF-1.4 other"));

    // Back to the work folder, then to the remembered one.
    QTest::mouseClick(panel->findChild<IconButton *>(QStringLiteral("Image2")), Qt::LeftButton);
    // The shared folder changes on each click now, so each one restarts the server: counts 2, then
    // 3, with no wait needed.
    QCOMPARE(serving.count(), 2);
    QCOMPARE(panel->listedBooks().size(), 3);
    QTest::mouseClick(panel->findChild<IconButton *>(QStringLiteral("Image1")), Qt::LeftButton);
    QCOMPARE(serving.count(), 3);
    QCOMPARE(sortedNames(panel->listedBooks()), QStringList{QStringLiteral("other.pdf")});
    panel->Close();
    QTRY_VERIFY_WITH_TIMEOUT(panel.isNull(), 60000);
}

void WifiPanelTest::portInUseWhileOpeningOffersAnotherPort()
{
    // A server already holds a free port, and that port is written to the settings, so the panel's
    // own start must fail.
    WifiServer occupant;
    QVERIFY(occupant.start(m_books->path(), 0).isEmpty());
    IniString(QStringLiteral("WIFI"), QStringLiteral("Port"), QString::number(occupant.port()), false,
              m_settings->file());

    QPointer<TWFrame7> panel = new TWFrame7(m_workspace, m_jobs, m_window.get());
    QSignalSpy failed(panel.data(), &TWFrame7::failed);
    QVERIFY(failed.wait(60000));
    // The first argument of failed names the busy port.
    QVERIFY(failed.first().first().toString().contains(QString::number(occupant.port())));
    QVERIFY(panel->isVisible());
    QVERIFY(panel->portBox()->isVisible());
    QVERIFY(panel->errorText().contains(QString::number(occupant.port())));
    // The port box offers the busy port for the user to change.
    QCOMPARE(panel->portBox()->value(), occupant.port());

    // A port that is free: the server starts there and the settings keep it.
    int freePort = 0;
    {
        // A probe server takes a free port and is destroyed at the end of the block, so the panel
        // can then use that port.
        WifiServer probe;
        QVERIFY(probe.start(m_books->path(), 0).isEmpty());
        freePort = probe.port();
    }
    QSignalSpy serving(panel.data(), &TWFrame7::serving);
    panel->portBox()->selectAll();
    // selectAll means the typed digits replace the old value. Return applies them, and serving has
    // already been emitted by the next line.
    QTest::keyClicks(panel->portBox(), QString::number(freePort));
    QTest::keyClick(panel->portBox(), Qt::Key_Return);
    QCOMPARE(serving.count(), 1);
    QVERIFY(panel->isServing());
    QCOMPARE(panel->port(), freePort);
    QVERIFY(panel->errorText().isEmpty());
    // The new port is written back to the settings file.
    QCOMPARE(readWifiPort(m_settings->file()), freePort);
    panel->Close();
    QTRY_VERIFY_WITH_TIMEOUT(panel.isNull(), 60000);
}

void WifiPanelTest::portInUseAfterAFolderChangeKeepsThePanel()
{
    QPointer<TWFrame7> panel = openPanel();
    QVERIFY(panel);
    // The port first served is kept, to show it is released after the failed restart.
    const int port = panel->port();
    WifiServer occupant;
    QVERIFY(occupant.start(m_books->path(), 0).isEmpty());
    IniString(QStringLiteral("WIFI"), QStringLiteral("Port"), QString::number(occupant.port()), false,
              m_settings->file());
    // The remembered folder gives Image1 somewhere to switch to, while the port in the settings is
    // now busy.
    QVERIFY(saveWifiDir(m_otherBooks->path(), m_settings->file()));

    QTest::mouseClick(panel->findChild<IconButton *>(QStringLiteral("Image1")), Qt::LeftButton);
    QVERIFY(!panel.isNull());
    // The panel stays open but no longer serves, and its error names the busy port.
    QVERIFY(!panel->isServing());
    QVERIFY(panel->errorText().contains(QString::number(occupant.port())));
    QVERIFY(panel->addressText().startsWith(addressPrefix));
    // The old port is no longer answered.
    QVERIFY(!answersAt(port));
    panel->Close();
    QTRY_VERIFY_WITH_TIMEOUT(panel.isNull(), 60000);
}

QTEST_MAIN(WifiPanelTest)
#include "WifiPanelTest.moc"
