// The EPUB book options of the settings panel with real input: what they show, and what
// closing the panel stores in the record and the settings file.

#include "UiTestSupport.h"

#include "core/Settings.h"
#include "ui/BookLookBox.h"
#include "ui/IconButton.h"
#include "ui/MYSwtih.h"
#include "ui/SetupView.h"

#include <QComboBox>
#include <QFileInfo>
#include <QPointer>
#include <QTest>

#include <memory>

namespace {

// Loads the settings file afresh and reads a key of the "system" group. An absent key yields
// "<missing>", which matches none of the expected values, so a value never written makes the
// comparison fail.
QString stored(const QString &key)
{
    return SettingsFile().load().readString(QStringLiteral("system"), key, QStringLiteral("<missing>"));
}

} // namespace

// init gives each test a fresh ScopedSettings, a Workspace filled from it by LoadSystemIni, and a
// shown host window. cleanup drops the window first and then the settings.
class BookLookBoxTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void choicesReachTheRecordAndTheFile();
    void aFontChosenElsewhereIsShownAndKept();

private:
    TFViewSetup *openPanel();
    void closePanel(TFViewSetup *panel);

    std::unique_ptr<ScopedSettings> m_settings;
    Workspace m_workspace;
    std::unique_ptr<QWidget> m_window;
};

void BookLookBoxTest::init()
{
    m_settings = std::make_unique<ScopedSettings>();
    m_workspace = Workspace();
    LoadSystemIni(m_workspace);
    m_window = std::make_unique<QWidget>();
    m_window->resize(971, 697);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void BookLookBoxTest::cleanup()
{
    m_window.reset();
    m_settings.reset();
}

TFViewSetup *BookLookBoxTest::openPanel()
{
    // The panel is parented to the host window. Closing it destroys it, which closePanel waits
    // for.
    auto *panel = new TFViewSetup(m_workspace, m_window.get(), nullptr);
    panel->show();
    return panel;
}

void BookLookBoxTest::closePanel(TFViewSetup *panel)
{
    // The QPointer turns null once the panel is destroyed. Only then are the record and the
    // settings file read, since closing is what stores the choices.
    QPointer<TFViewSetup> watched = panel;
    QTest::mouseClick(panel->findChild<IconButton *>(QStringLiteral("Rectangle2")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(watched.isNull(), 60000);
}

void BookLookBoxTest::choicesReachTheRecordAndTheFile()
{
    TFViewSetup *panel = openPanel();
    BookLookBox *box = panel->bookLook();
    QVERIFY(box->isVisible());
    // Inside the panel's box, clear of the other rows.
    QVERIFY(panel->SetViewBox()->rect().contains(box->geometry()));
    // Defaults in a fresh settings file: EPUB 2, horizontal text and no embedded font.
    QCOMPARE(box->versionBox()->currentText(), QStringLiteral("EPUB 2"));
    QVERIFY(!box->verticalSwitch()->ISCheck());
    QCOMPARE(box->fontBox()->currentText(), QStringLiteral("不嵌入字体"));

    box->versionBox()->setFocus();
    QTest::keyClick(box->versionBox(), Qt::Key_Down);
    QTest::mouseClick(box->verticalSwitch(), Qt::LeftButton);
    // findText returns -1 when the font is not installed, and the test is then skipped.
    const int serif = box->fontBox()->findText(QStringLiteral("Noto Serif CJK SC Regular"));
    if (serif < 0)
        QSKIP("fonts-noto-cjk is not installed");
    box->fontBox()->setFocus();
    // Each Down moves the selection one entry. The check after the loop confirms the presses
    // landed on the serif font.
    for (int i = 0; i < serif; ++i)
        QTest::keyClick(box->fontBox(), Qt::Key_Down);
    QCOMPARE(box->fontBox()->currentIndex(), serif);
    closePanel(panel);

    const TBookPram &book = m_workspace.Parm.BookPram;
    // One Down on the version box moves it from EPUB 2 to 3. The switch click sets vertical, and
    // the chosen font resolves to its .ttc file.
    QCOMPARE(book.epubVersion, 3);
    QVERIFY(book.vertical);
    QCOMPARE(QFileInfo(book.fontFile).fileName(), QStringLiteral("NotoSerifCJK-Regular.ttc"));
    QCOMPARE(stored(QStringLiteral("epubVersion")), QStringLiteral("3"));
    QCOMPARE(stored(QStringLiteral("vertical")), QStringLiteral("1"));
    QCOMPARE(stored(QStringLiteral("fontFile")), book.fontFile);
    QCOMPARE(stored(QStringLiteral("fontFace")), QString::number(book.fontFace));
}

void BookLookBoxTest::aFontChosenElsewhereIsShownAndKept()
{
    // A font file that is not in the list is shown by its file name with its face index. Closing
    // keeps the path unchanged and stores face 1.
    m_workspace.Parm.BookPram.fontFile = QStringLiteral("/opt/fonts/楷体.ttc");
    m_workspace.Parm.BookPram.fontFace = 1;
    TFViewSetup *panel = openPanel();
    QCOMPARE(panel->bookLook()->fontBox()->currentText(), QStringLiteral("楷体.ttc（第 1 个字体）"));
    closePanel(panel);
    QCOMPARE(m_workspace.Parm.BookPram.fontFile, QStringLiteral("/opt/fonts/楷体.ttc"));
    QCOMPARE(stored(QStringLiteral("fontFace")), QStringLiteral("1"));
}

QTEST_MAIN(BookLookBoxTest)
#include "BookLookBoxTest.moc"
