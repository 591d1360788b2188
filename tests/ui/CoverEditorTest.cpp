// The cover editor with real input: the picture search against a local cover server, paste,
// import through the file dialog, drop, the title overlay and the grey-scale display.

#include "CoverServer.h"
#include "TestSupport.h"

#include "cover/CoverPicture.h"
#include "ui/CoverEditor.h"
#include "ui/CoverThumbnail.h"
#include "ui/CoverView.h"
#include "ui/CoverWaitOverlay.h"
#include "ui/IconButton.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFileDialog>
#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The pixel at (width / 2, height / 2); for a 500 x 800 cover that is (250, 400).
QRgb centreOf(const QImage &image) { return image.pixel(image.width() / 2, image.height() / 2); }

// The box around the dark pixels of an image.
QRect inkBox(const QImage &image)
{
    // The union of a 1 x 1 rectangle for each pixel whose grey value is below 100. An image with
    // no such pixel gives an empty rectangle.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 100)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// Nearly pure blue, allowing small deviations from scaling.
bool isBlue(QRgb pixel) { return qBlue(pixel) > 240 && qRed(pixel) < 16 && qGreen(pixel) < 16; }

// An uncompressed 24-bit TGA 2.0 file, written by hand: Qt's TGA codec only reads.
QByteArray yellowTga(int width, int height)
{
    // The 18-byte header starts zeroed. Image type 2 means uncompressed true colour, width and
    // height go low byte first (30 gives 0x1E, 0x00), and 24 bits per pixel. A zero descriptor
    // byte leaves the origin at the bottom left, which a single colour makes irrelevant.
    QByteArray bytes(18, '\0');
    bytes[2] = 2; // true colour
    bytes[12] = char(width & 0xFF);
    bytes[13] = char(width >> 8);
    bytes[14] = char(height & 0xFF);
    bytes[15] = char(height >> 8);
    bytes[16] = 24;
    // Each pixel is stored in blue, green, red order, so 00 FF FF is yellow.
    for (int i = 0; i < width * height; ++i)
        bytes.append("\x00\xFF\xFF", 3); // blue, green, red
    bytes.append(QByteArray(8, '\0'));   // no extension area, no developer directory
    // The 2.0 footer is two zero offsets followed by the 17-character signature and its
    // terminating NUL, 18 bytes in all.
    bytes.append("TRUEVISION-XFILE.", 18);
    return bytes;
}

} // namespace

// init gives each test fresh settings, a new folder, parameters and an editor. The cover server
// and the job runner last for the whole class.
class CoverEditorTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void searchAddsThumbnailsAndSelectsTheFirst();
    void searchWithoutPicturesEndsWithTheDefaultCover_data();
    void searchWithoutPicturesEndsWithTheDefaultCover();
    void clickedThumbnailBecomesTheCover();
    void pictureKeepsItsShape_data();
    void pictureKeepsItsShape();
    void pasteWithoutPictureKeepsTheCover();
    void importThroughTheFileDialog_data();
    void importThroughTheFileDialog();
    void droppedFile_data();
    void droppedFile();
    void titleOverlayAndGreyDisplay();
    void coverBoxKeepsTheCoverRatio();
    void coverAndPictureListFitTheEditor_data();
    void coverAndPictureListFitTheEditor();
    void toolIconsLightUnderThePointer();

private:
    void startSearch(const QString &bookName);
    void dropFile(const QString &path);
    CoverView *coverView() const { return m_editor->findChild<CoverView *>(QStringLiteral("img1")); }

    // Started once, when the test object is built; init only checks that it is running.
    CoverServer m_server;
    // Points the editor's coverServer at the local server; some data rows replace it with settings
    // of their own.
    std::unique_ptr<ScopedSettings> m_settings;
    std::unique_ptr<TempFolder> m_folder;
    // The tests change fields here after the editor is built, for example the book name before a
    // search, and rely on the editor seeing those changes.
    MobiParm m_parm;
    JobRunner m_jobs;
    std::unique_ptr<TFrameImage> m_editor;
};

void CoverEditorTest::init()
{
    QVERIFY(m_server.isRunning());
    m_settings = std::make_unique<ScopedSettings>("[Web]\ncoverServer=" + m_server.address().toUtf8() + "\n");
    m_folder = std::make_unique<TempFolder>();
    // Reset so that cover sizes and names set by the previous test do not carry over.
    m_parm = MobiParm();
    m_parm.BookPram.WorkDir = m_folder->path();
    m_editor = std::make_unique<TFrameImage>(m_parm, SettingsFile(), m_jobs);
    m_editor->resize(640, 520);
    m_editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_editor.get()));
}

void CoverEditorTest::cleanup()
{
    // A search still running must not outlive the settings it reads.
    if (m_editor->isSearching()) {
        QSignalSpy finished(m_editor.get(), &TFrameImage::searchFinished);
        QVERIFY(finished.wait(60000));
    }
    m_editor.reset();
    m_settings.reset();
}

// The name is set before the click because the search sends the name that is current when it
// starts; Image1 is the search icon.
void CoverEditorTest::startSearch(const QString &bookName)
{
    m_parm.BookPram.BookName = bookName;
    QTest::mouseClick(m_editor->findChild<IconButton *>(QStringLiteral("Image1")), Qt::LeftButton);
}

// Enter and drop events are sent straight to the cover view at its centre. The enter event must be
// accepted, as a real drag would go no further without it.
void CoverEditorTest::dropFile(const QString &path)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint centre = coverView()->rect().center();
    QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(coverView(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(centre), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(coverView(), &drop);
}

// A search keeps the wait overlay visible and spinning, lists two 120 x 192 thumbnails captioned
// "W X H" in differing colours, stores each picture at the 500 x 800 cover size, selects the first
// as the cover, and reports the one picture it could not read.
void CoverEditorTest::searchAddsThumbnailsAndSelectsTheFirst()
{
    QSignalSpy finished(m_editor.get(), &TFrameImage::searchFinished);
    auto *overlay = m_editor->findChild<CoverWaitOverlay *>(QStringLiteral("NetBoxInfo"));
    startSearch(CoverServer::TwoPictures);
    QVERIFY(overlay->isVisible());
    QVERIFY(overlay->isSpinning());
    QVERIFY(finished.wait(60000));

    QCOMPARE(m_server.lastBookName(), CoverServer::TwoPictures);
    const QList<CoverThumbnail *> thumbnails = m_editor->thumbnails();
    QCOMPARE(thumbnails.size(), 2);
    QCOMPARE(thumbnails[0]->caption(), QStringLiteral("300 X 480"));
    QCOMPARE(thumbnails[0]->captionColor(), QColor(0xFFF8DFE0u));
    QCOMPARE(thumbnails[1]->caption(), QStringLiteral("600 X 960"));
    QCOMPARE(thumbnails[1]->captionColor(), QColor(0xFFFFFF00u));
    QCOMPARE(thumbnails[0]->size(), QSize(120, 192));
    QCOMPARE(thumbnails[0]->picture().size(), QSize(500, 800));
    QVERIFY(m_editor->findChild<QWidget *>(QStringLiteral("vrtscrlbx1"))->isVisible());

    QVERIFY(thumbnails[0]->isSelected());
    QCOMPARE(m_editor->cover(), thumbnails[0]->picture());
    QCOMPARE(centreOf(m_editor->cover()), qRgb(255, 0, 0));
    QVERIFY(m_editor->notice().contains(QStringLiteral("1 张图片无法识别")));
    // The overlay can go some time after searchFinished, so its disappearance is polled.
    QTRY_VERIFY_WITH_TIMEOUT(!overlay->isVisible(), 60000);
    QVERIFY(!overlay->isSpinning());

    // A new search starts from an empty list.
    startSearch(CoverServer::EmptyList);
    QCOMPARE(m_editor->thumbnails().size(), 0);
    QVERIFY(finished.wait(60000));
}

// The rows are an empty array, an answer that is not an array, an empty answer, a blank server
// setting, and port 9 with nothing listening.
void CoverEditorTest::searchWithoutPicturesEndsWithTheDefaultCover_data()
{
    QTest::addColumn<QString>("bookName");
    QTest::addColumn<QByteArray>("server");
    QTest::newRow("empty array") << CoverServer::EmptyList << QByteArray();
    QTest::newRow("not an array") << CoverServer::NotAList << QByteArray();
    QTest::newRow("empty answer") << QStringLiteral("无人知晓") << QByteArray();
    QTest::newRow("no server set") << CoverServer::TwoPictures << QByteArray("[Web]\ncoverServer=\n");
    QTest::newRow("nothing listening") << CoverServer::TwoPictures
                                       << QByteArray("[Web]\ncoverServer=http://127.0.0.1:9\n");
}

void CoverEditorTest::searchWithoutPicturesEndsWithTheDefaultCover()
{
    QFETCH(QString, bookName);
    QFETCH(QByteArray, server);
    if (!server.isEmpty())
        m_settings = std::make_unique<ScopedSettings>(server);
    m_editor->setGreyDisplay(false);
    QSignalSpy finished(m_editor.get(), &TFrameImage::searchFinished);
    startSearch(bookName);
    // With no usable server the search can finish during the click itself, so a signal already
    // counted is accepted without waiting.
    QVERIFY(finished.count() == 1 || finished.wait(60000));

    QCOMPARE(m_editor->thumbnails().size(), 0);
    QVERIFY(!m_editor->findChild<QWidget *>(QStringLiteral("vrtscrlbx1"))->isVisible());
    QCOMPARE(m_editor->cover(), DefaultCoverWithTitle(m_parm));
    QTRY_VERIFY_WITH_TIMEOUT(!m_editor->findChild<QWidget *>(QStringLiteral("NetBoxInfo"))->isVisible(), 60000);
}

void CoverEditorTest::clickedThumbnailBecomesTheCover()
{
    QSignalSpy finished(m_editor.get(), &TFrameImage::searchFinished);
    startSearch(CoverServer::TwoPictures);
    QVERIFY(finished.wait(60000));
    // The second picture is the blue one, so its centre tells it apart from the red first picture.
    CoverThumbnail *second = m_editor->thumbnails().at(1);
    QTest::mouseClick(second, Qt::LeftButton);
    QCOMPARE(m_editor->cover(), second->picture());
    QVERIFY(isBlue(centreOf(m_editor->cover())));
    QVERIFY(second->isSelected());
    QVERIFY(!m_editor->thumbnails().at(0)->isSelected());
}

void CoverEditorTest::pictureKeepsItsShape_data()
{
    QTest::addColumn<QSize>("cover");
    QTest::addColumn<bool>("fromFile");
    QTest::newRow("pasted, 500 x 800") << QSize(500, 800) << false;
    QTest::newRow("pasted, 600 x 900") << QSize(600, 900) << false;
    // A file larger than the cover is scaled while it is read.
    QTest::newRow("file, 500 x 800") << QSize(500, 800) << true;
    QTest::newRow("file, 600 x 900") << QSize(600, 900) << true;
}

void CoverEditorTest::pictureKeepsItsShape()
{
    QFETCH(QSize, cover);
    QFETCH(bool, fromFile);
    // The cover size comes from FM_W and FM_H; relayoutCover applies a change to the editor.
    m_parm.RunPram.FM_W = cover.width();
    m_parm.RunPram.FM_H = cover.height();
    m_editor->relayoutCover();
    // A square in the middle of a 600 x 800 picture stays a square, in the book and on screen.
    QImage picture(600, 800, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter(&picture).fillRect(200, 300, 200, 200, Qt::black);
    QSignalSpy changed(m_editor.get(), &TFrameImage::coverChanged);
    if (fromFile) {
        const QString path = m_folder->path() + QStringLiteral("/picture.png");
        QVERIFY(picture.save(path));
        dropFile(path);
    } else {
        QApplication::clipboard()->setImage(picture);
        QTest::mouseClick(m_editor->findChild<IconButton *>(QStringLiteral("Image2")), Qt::LeftButton);
    }
    QVERIFY(changed.wait(60000));
    QCOMPARE(m_editor->cover().size(), cover);
    for (const QImage &shown : {m_editor->cover(), coverView()->grab().toImage()}) {
        const QRect square = inkBox(shown);
        QVERIFY2(qAbs(square.width() - square.height()) <= 2,
                 qPrintable(QStringLiteral("%1 x %2").arg(square.width()).arg(square.height())));
        QVERIFY(qAbs(square.center().x() - shown.width() / 2) <= 2);
    }

    // The title goes once onto the user's picture, however often it is asked for.
    m_parm.BookPram.BookName = QStringLiteral("书名");
    auto *titleIcon = m_editor->findChild<IconButton *>(QStringLiteral("Image4"));
    QTest::mouseClick(titleIcon, Qt::LeftButton);
    QTest::mouseClick(titleIcon, Qt::LeftButton);
    // Only pasted pictures are compared with the expected image, because a file is scaled while it
    // is read and would not match FitToCoverSize of the original exactly.
    if (!fromFile)
        QCOMPARE(m_editor->cover(), DrawBookTitle(FitToCoverSize(picture, m_parm.RunPram), m_parm));
}

// Text alone on the clipboard gives a notice and leaves the cover as it was.
void CoverEditorTest::pasteWithoutPictureKeepsTheCover()
{
    QApplication::clipboard()->setText(QStringLiteral("只有文字"));
    const QImage before = m_editor->cover();
    QTest::mouseClick(m_editor->findChild<IconButton *>(QStringLiteral("Image2")), Qt::LeftButton);
    QVERIFY(m_editor->notice().contains(QStringLiteral("剪贴板中没有图片")));
    QCOMPARE(m_editor->cover(), before);
}

void CoverEditorTest::importThroughTheFileDialog_data()
{
    QTest::addColumn<bool>("byDoubleClick");
    QTest::newRow("import icon") << false;
    QTest::newRow("double click on the cover") << true;
}

void CoverEditorTest::importThroughTheFileDialog()
{
    QFETCH(bool, byDoubleClick);
    // A 30 x 40 yellow TGA must end up as a 500 x 800 cover with a yellow centre.
    const QString path = m_folder->write(QStringLiteral("封面.tga"), yellowTga(30, 40));

    if (byDoubleClick)
        QTest::mouseDClick(coverView(), Qt::LeftButton);
    else
        QTest::mouseClick(m_editor->findChild<IconButton *>(QStringLiteral("Image3")), Qt::LeftButton);
    QFileDialog *dialog = nullptr;
    // The dialog is looked up as a child of the editor and polled, since it may appear after the
    // click returns.
    QTRY_VERIFY_WITH_TIMEOUT((dialog = m_editor->findChild<QFileDialog *>()) != nullptr, 60000);
    QCOMPARE(dialog->nameFilters(), QStringList{QStringLiteral("图片格式 (*.bmp *.jpg *.jpeg *.gif *.png *.tga)")});
    QSignalSpy changed(m_editor.get(), &TFrameImage::coverChanged);
    dialog->selectFile(path);
    static_cast<QDialog *>(dialog)->accept();
    // On failure the editor's notice is printed to show why the import was refused.
    QVERIFY2(changed.wait(60000), qPrintable(m_editor->notice()));
    QCOMPARE(m_editor->cover().size(), QSize(500, 800));
    QCOMPARE(centreOf(m_editor->cover()), qRgb(255, 255, 0));
}

// The rows are a valid 64 x 64 cyan PNG, its first third as a broken file, and a text file. All
// are saved as .dat, so the content rather than the name decides.
void CoverEditorTest::droppedFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("becomesCover");
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(Qt::cyan);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    QTest::newRow("picture") << png << true;
    QTest::newRow("broken picture") << png.left(png.size() / 3) << false;
    QTest::newRow("text file") << QByteArray("第一章 开始\n") << false;
}

void CoverEditorTest::droppedFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, becomesCover);
    const QImage before = m_editor->cover();
    dropFile(m_folder->write(QStringLiteral("dropped.dat"), bytes));

    if (becomesCover) {
        QTRY_COMPARE_WITH_TIMEOUT(centreOf(m_editor->cover()), qRgb(0, 255, 255), 60000);
        QVERIFY(m_editor->notice().isEmpty());
    } else {
        // A rejected file gives the notice "封面未改变" and leaves the cover unchanged.
        QTRY_VERIFY_WITH_TIMEOUT(m_editor->notice().contains(QStringLiteral("封面未改变")), 60000);
        QCOMPARE(m_editor->cover(), before);
    }
}

void CoverEditorTest::titleOverlayAndGreyDisplay()
{
    m_parm.BookPram.BookName = QStringLiteral("书名");
    m_editor->DefaultCoverWithTitle();
    const QImage once = m_editor->cover();
    auto *titleIcon = m_editor->findChild<IconButton *>(QStringLiteral("Image4"));
    QTest::mouseClick(titleIcon, Qt::LeftButton);
    // Asking again for the same title leaves the cover exactly as it was.
    QCOMPARE(m_editor->cover(), once);
    // A new title replaces the old one instead of covering it.
    m_parm.BookPram.BookName = QStringLiteral("另一个书名");
    m_parm.BookPram.ZZName = QStringLiteral("某作者");
    QTest::mouseClick(titleIcon, Qt::LeftButton);
    QTest::mouseClick(titleIcon, Qt::LeftButton);
    // After a new name and author, two clicks give the same image as a fresh default cover drawn
    // with them.
    QCOMPARE(m_editor->cover(), DefaultCoverWithTitle(m_parm));

    auto *colourIcon = m_editor->findChild<IconButton *>(QStringLiteral("Image5"));
    // Toggling the grey display leaves cover() unchanged; only the grabbed view changes, all grey
    // in one state and different in the other.
    QVERIFY(m_editor->greyDisplay()); // BWFM is on by default
    const QImage greyShown = m_editor->cover();

    QTest::mouseClick(colourIcon, Qt::LeftButton);
    QVERIFY(!m_editor->greyDisplay());
    QCOMPARE(m_editor->cover(), greyShown);

    // What is on screen follows the toggle; the picture does not.
    const QImage grabbedColour = coverView()->grab().toImage();
    QTest::mouseClick(colourIcon, Qt::LeftButton);
    const QImage grabbedGrey = coverView()->grab().toImage();
    QVERIFY(grabbedGrey.allGray());
    QVERIFY(grabbedColour != grabbedGrey);
}

// A 700 x 440 editor gives a 250 x 400 box, the 5:8 shape of 500 x 800. A 600 x 600 cover gives
// 400 x 400, and a size of 0 x 0 goes back to 250 x 400.
void CoverEditorTest::coverBoxKeepsTheCoverRatio()
{
    m_editor->resize(700, 440);
    QCOMPARE(coverView()->size(), QSize(250, 400));
    m_parm.RunPram.FM_W = 600;
    m_parm.RunPram.FM_H = 600;
    m_editor->relayoutCover();
    QCOMPARE(coverView()->size(), QSize(400, 400));
    m_parm.RunPram.FM_W = 0;
    m_parm.RunPram.FM_H = 0;
    m_editor->relayoutCover();
    QCOMPARE(coverView()->size(), QSize(250, 400));
}

void CoverEditorTest::coverAndPictureListFitTheEditor_data()
{
    QTest::addColumn<QSize>("editor");
    QTest::addColumn<QSize>("cover");
    QTest::newRow("tall window") << QSize(501, 935) << QSize(500, 800);
    QTest::newRow("wide cover") << QSize(672, 432) << QSize(1000, 600);
    QTest::newRow("square cover, narrow window") << QSize(480, 600) << QSize(600, 600);
    QTest::newRow("roomy window") << QSize(1621, 815) << QSize(500, 800);
}

void CoverEditorTest::coverAndPictureListFitTheEditor()
{
    QFETCH(QSize, editor);
    QFETCH(QSize, cover);
    m_parm.RunPram.FM_W = cover.width();
    m_parm.RunPram.FM_H = cover.height();
    m_editor->resize(editor);
    m_editor->relayoutCover();
    const QRect view = coverView()->geometry();
    QVERIFY2(
        m_editor->rect().contains(view),
        qPrintable(
            QStringLiteral("cover box %1,%2 %3x%4").arg(view.x()).arg(view.y()).arg(view.width()).arg(view.height())));
    const QRect list = m_editor->findChild<QWidget *>(QStringLiteral("vrtscrlbx1"))->geometry();
    QVERIFY(m_editor->rect().contains(list));
    QVERIFY(!list.intersects(view));
    // The whole cover, in its own proportions, to a pixel.
    QVERIFY(qAbs(qint64(view.width()) * cover.height() - qint64(view.height()) * cover.width())
            <= qMax(cover.width(), cover.height()));
}

// The icons Image1 to Image5 carry these hints in order. Hovering must change each icon's image,
// and moving to the editor's bottom-right corner must restore it exactly.
void CoverEditorTest::toolIconsLightUnderThePointer()
{
    const QStringList hints = {QStringLiteral("从网络上获取封面图片"), QStringLiteral("粘贴图片"),
                               QStringLiteral("导入图片"), QStringLiteral("叠加书名"), QStringLiteral("颜色显示")};
    for (int i = 0; i < hints.size(); ++i) {
        auto *icon = m_editor->findChild<IconButton *>(QStringLiteral("Image%1").arg(i + 1));
        QCOMPARE(icon->toolTip(), hints[i]);
        const QImage resting = icon->grab().toImage();
        QTest::mouseMove(icon);
        QTRY_VERIFY_WITH_TIMEOUT(icon->grab().toImage() != resting, 60000);
        QTest::mouseMove(m_editor.get(), QPoint(m_editor->width() - 2, m_editor->height() - 2));
        QTRY_COMPARE_WITH_TIMEOUT(icon->grab().toImage(), resting, 60000);
    }
}

QTEST_MAIN(CoverEditorTest)
#include "CoverEditorTest.moc"
