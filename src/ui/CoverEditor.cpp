/*
 * Builds the cover editor: five tool buttons, the cover view, a wait overlay, a scrolling column
 * of search thumbnails and a notice that a click dismisses. Every way of getting a picture ends in
 * usePicture, which decodes on a background job and, if it is still the latest request, hands the
 * result to setCover, which shows it, hides the notice and emits coverChanged. GetImageNet raises
 * a generation counter, stops any earlier search and runs searchCoverPictures on a worker whose
 * pictures come back as thumbnails only while that generation is current. finishSearch then picks
 * the first thumbnail or falls back to the default cover with the title, and relayoutCover places
 * every part from the widget's size.
 */
#include "ui/CoverEditor.h"

#include "core/Settings.h"
#include "cover/CoverDecode.h"
#include "cover/CoverPicture.h"
#include "cover/CoverSearch.h"
#include "ui/CoverThumbnail.h"
#include "ui/CoverView.h"
#include "ui/CoverWaitOverlay.h"
#include "ui/Fade.h"
#include "ui/IconButton.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Pixel sizes for the layout: the heading strip on top, the tool column at the left, the thumbnail
// list at the right with its gap to the cover, and the room kept below the cover.
constexpr int headingHeight = 32;
constexpr int toolColumnWidth = 44;
constexpr int listWidth = 146;
constexpr int listGap = 11;
constexpr int bottomMargin = 8;
constexpr int fadeMs = 200;
// The two colours of the Image5 icon, for grey and for colour display.
const QColor colourIcon(0xFFFFB300u);
const QColor greyIcon(0xFF8A8A8Au);

// Each button is fixed at 32 x 32 pixels, so relayoutCover can stack them 42 pixels apart with 10
// pixels between.
IconButton *toolIcon(const QString &icon, const QString &hint, QWidget *parent)
{
    auto *button = new IconButton(icon, 24, parent);
    button->setToolTip(hint);
    button->setFixedSize(32, 32);
    return button;
}

} // namespace

TFrameImage::TFrameImage(MobiParm &parm, SettingsFile settings, JobRunner &jobs, QWidget *parent)
    : QWidget(parent)
    , m_parm(parm)
    , m_settings(std::move(settings))
    , m_jobs(jobs)
    , m_heading(new QLabel(QStringLiteral("选择设置封面图片方法（网络，粘贴， 导入，拖入）"), this))
    , Image1(toolIcon(QStringLiteral("globe"), QStringLiteral("从网络上获取封面图片"), this))
    , Image2(toolIcon(QStringLiteral("paste"), QStringLiteral("粘贴图片"), this))
    , Image3(toolIcon(QStringLiteral("picture"), QStringLiteral("导入图片"), this))
    , Image4(toolIcon(QStringLiteral("title"), QStringLiteral("叠加书名"), this))
    , Image5(toolIcon(QStringLiteral("colours"), QStringLiteral("颜色显示"), this))
    , img1(new CoverView(this))
    , NetBoxInfo(new CoverWaitOverlay(this))
    , vrtscrlbx1(new QScrollArea(this))
    , m_thumbnailColumn(nullptr)
    , m_notice(new QLabel(this))
{
    // The names let the workspace and tests find the parts.
    Image1->setObjectName(QStringLiteral("Image1"));
    Image2->setObjectName(QStringLiteral("Image2"));
    Image3->setObjectName(QStringLiteral("Image3"));
    Image4->setObjectName(QStringLiteral("Image4"));
    Image5->setObjectName(QStringLiteral("Image5"));
    img1->setObjectName(QStringLiteral("img1"));
    NetBoxInfo->setObjectName(QStringLiteral("NetBoxInfo"));
    vrtscrlbx1->setObjectName(QStringLiteral("vrtscrlbx1"));
    m_heading->setStyleSheet(QStringLiteral("color: #E0E0E0; font-size: 14px;"));
    m_heading->setContentsMargins(6, 0, 0, 0);

    connect(Image1, &IconButton::clicked, this, &TFrameImage::GetImageNet);
    connect(Image2, &IconButton::clicked, this, &TFrameImage::pastePicture);
    connect(Image3, &IconButton::clicked, this, &TFrameImage::importPicture);
    connect(Image4, &IconButton::clicked, this, &TFrameImage::drawTitle);
    // Image5 only switches how the view paints; the stored cover keeps its colours.
    connect(Image5, &IconButton::clicked, this, [this] { setGreyDisplay(!greyDisplay()); });

    connect(img1, &CoverView::doubleClicked, this, &TFrameImage::importPicture);
    connect(img1, &CoverView::fileDropped, this, &TFrameImage::loadPictureFile);
    // A dropped picture, as opposed to a dropped file, is fitted on a background job like any
    // other picture; the image and the run parameters are captured by value, so the job reads
    // nothing of the editor.
    connect(img1, &CoverView::imageDropped, this, [this](const QImage &image) {
        usePicture([image, run = m_parm.RunPram] {
            DecodedPicture picture;
            picture.original = image.size();
            picture.fitted = FitToCoverSize(image, run);
            return picture;
        });
    });
    // The default cover at the configured size, with no title drawn yet, is shown until a picture
    // is chosen.
    m_plainCover = defaultCoverAtSize(m_parm.RunPram);
    img1->setPicture(m_plainCover);

    NetBoxInfo->hide();

    // The column gets its parent from setWidget. Thumbnails added to its layout become its direct
    // children, which thumbnails() relies on.
    auto *column = new QWidget;
    column->setStyleSheet(QStringLiteral("background: transparent;"));
    m_thumbnailColumn = new QVBoxLayout(column);
    m_thumbnailColumn->setContentsMargins(4, 0, 4, 5);
    m_thumbnailColumn->setSpacing(5);
    m_thumbnailColumn->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    vrtscrlbx1->setWidget(column);
    // The column follows the viewport's width and the horizontal bar is off, so the list scrolls
    // only vertically.
    vrtscrlbx1->setWidgetResizable(true);
    vrtscrlbx1->setFrameShape(QFrame::NoFrame);
    vrtscrlbx1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vrtscrlbx1->setStyleSheet(
        QStringLiteral("QScrollArea { background: transparent; }"
                       "QScrollBar:vertical { background: #2A2A2A; width: 8px; }"
                       "QScrollBar::handle:vertical { background: #6A6A6A; border-radius: 4px; min-height: 24px; }"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"));
    vrtscrlbx1->viewport()->setAutoFillBackground(false);
    // The list stays hidden until the first thumbnail arrives.
    vrtscrlbx1->hide();

    m_notice->setWordWrap(true);
    m_notice->setStyleSheet(
        QStringLiteral("background: rgba(170, 30, 40, 230); color: white; padding: 6px; font-size: 13px;"));
    m_notice->setToolTip(QStringLiteral("点击关闭"));
    // eventFilter hides the notice when it is clicked.
    m_notice->installEventFilter(this);
    m_notice->hide();

    setGreyDisplay(m_parm.RunPram.BWFM);
}

const QImage &TFrameImage::cover() const { return img1->picture(); }

// Compares the shown image's cache key with the one DefaultCoverWithTitle recorded, so any other
// picture set afterwards makes this false.
bool TFrameImage::isDefaultCover() const { return cover().cacheKey() == m_titledDefaultKey; }

bool TFrameImage::greyDisplay() const { return img1->greyDisplay(); }

void TFrameImage::setGreyDisplay(bool grey)
{
    img1->setGreyDisplay(grey);
    Image5->setColors(grey ? greyIcon : colourIcon, QColor(0xFF00BFFFu));
}

QList<CoverThumbnail *> TFrameImage::thumbnails() const
{
    return vrtscrlbx1->widget()->findChildren<CoverThumbnail *>(Qt::FindDirectChildrenOnly);
}

// Empty while the notice is hidden, so a dismissed or superseded message no longer counts.
QString TFrameImage::notice() const { return m_notice->isVisible() ? m_notice->text() : QString(); }

void TFrameImage::setCover(const QImage &picture)
{
    m_plainCover = picture;
    img1->setPicture(picture);
    // Any notice was about an earlier picture, so an accepted picture clears it.
    m_notice->hide();
    emit coverChanged();
}

void TFrameImage::setTitledCover(QImage plain)
{
    // setCover first stores the titled image as the plain cover; the untitled copy then replaces
    // it, so drawTitle always starts from the picture without a title.
    setCover(DrawBookTitle(plain, m_parm));
    m_plainCover = std::move(plain);
}

void TFrameImage::showNotice(const QString &text)
{
    m_notice->setText(text);
    m_notice->show();
    m_notice->raise();
    // The notice's height depends on its wrapped text, and relayoutCover pins its bottom edge to
    // the cover's bottom edge.
    relayoutCover();
}

void TFrameImage::DefaultCoverWithTitle()
{
    // A drop asks twice, for the new title and again when there is no cover server to search.
    const std::tuple<QString, QString, QSize> wanted{m_parm.BookPram.BookName, m_parm.BookPram.ZZName,
                                                     coverSize(m_parm.RunPram)};
    // Skips the redraw when names and size are unchanged and the shown cover is still that
    // picture; if another picture was chosen since, the keys differ and the default is drawn
    // again.
    if (wanted == m_titledDefault && cover().cacheKey() == m_titledDefaultKey)
        return;
    setTitledCover(defaultCoverAtSize(m_parm.RunPram));
    m_titledDefault = wanted;
    // Recorded after setCover, so the key is that of the titled image actually shown.
    m_titledDefaultKey = cover().cacheKey();
}

void TFrameImage::drawTitle() { setTitledCover(m_plainCover); }

void TFrameImage::usePicture(std::function<DecodedPicture()> decode)
{
    // Only the latest request counts: an older picture that decodes later must not win.
    const quint64 request = ++m_pictureRequest;
    m_jobs.start(
        JobRunner::Role::Background, this, [decode = std::move(decode)](const std::stop_token &) { return decode(); },
        [this, request](const DecodedPicture &picture) {
            if (request != m_pictureRequest)
                return;
            // On failure the cover stays as it was and the decoder's error is shown, with a line
            // added to say so.
            if (picture.ok())
                setCover(picture.fitted);
            else
                showNotice(picture.error + QStringLiteral("\n封面未改变。"));
        });
}

void TFrameImage::loadPictureFile(const QString &path)
{
    usePicture([path, run = m_parm.RunPram] { return decodeCoverFile(path, run); });
}

void TFrameImage::pastePicture()
{
    // An image on the clipboard is used first; only when there is none are its file URLs tried.
    const QMimeData *data = QApplication::clipboard()->mimeData();
    if (data && data->hasImage()) {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        usePicture([image, run = m_parm.RunPram] {
            DecodedPicture picture;
            picture.original = image.size();
            picture.fitted = FitToCoverSize(image, run);
            // The error is set only when fitting leaves no usable picture.
            if (!picture.ok())
                picture.error = QStringLiteral("剪贴板中的图片无法使用。");
            return picture;
        });
        return;
    }
    // A picture file copied in a file manager arrives as its address.
    if (data) {
        // Only the first local-file URL is used; other URLs are skipped.
        for (const QUrl &url : data->urls()) {
            if (url.isLocalFile()) {
                loadPictureFile(url.toLocalFile());
                return;
            }
        }
    }
    // Reached when the clipboard is empty, holds no image, or holds only non-local URLs.
    showNotice(QStringLiteral("剪贴板中没有图片。\n封面未改变。"));
}

void TFrameImage::importPicture()
{
    // Opened with open() rather than exec(), so the dialog is non-modal to the event loop and
    // deletes itself on close; cancelling emits no fileSelected and so changes nothing.
    auto *dialog = new QFileDialog(window(), QStringLiteral("导入图片"), QString(),
                                   QStringLiteral("图片格式 (*.bmp *.jpg *.jpeg *.gif *.png *.tga)"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    connect(dialog, &QFileDialog::fileSelected, this, &TFrameImage::loadPictureFile);
    dialog->open();
}

void TFrameImage::RemoveImageList()
{
    // Deleting a thumbnail also removes it from the column's layout.
    for (CoverThumbnail *thumbnail : thumbnails())
        delete thumbnail;
    vrtscrlbx1->hide();
}

void TFrameImage::GetImageNet()
{
    // The pictures of an earlier title do not belong to this one.
    const quint64 generation = ++m_searchGeneration;
    if (m_search)
        m_jobs.stop(*m_search);
    m_search.reset();
    RemoveImageList();
    m_searchFailures = 0;
    const QString server = readWebUrl(QStringLiteral("coverServer"), m_settings);
    // Without a server no job starts, and searchFinished is still emitted so that callers waiting
    // for the end are not left waiting.
    if (server.isEmpty()) {
        DefaultCoverWithTitle();
        emit searchFinished();
        return;
    }

    NetBoxInfo->setGeometry(img1->geometry());
    NetBoxInfo->show();
    NetBoxInfo->raise();
    NetBoxInfo->startSpinner();
    // The overlay covers the cover and fades in from fully transparent.
    setOpacity(NetBoxInfo, 0);
    fadeTo(NetBoxInfo, 1, fadeMs);

    const QPointer<TFrameImage> self(this);
    m_search = m_jobs.start(
        JobRunner::Role::Background, this,
        // The worker touches nothing of the editor, which may go before the search ends.
        [this, jobs = &m_jobs, self, generation, server, bookName = m_parm.BookPram.BookName, run = m_parm.RunPram,
         settings = m_settings](const std::stop_token &stop) {
            // Called only inside delivered closures, and it compares the captured generation with
            // the editor's counter.
            const auto current = [this, generation] { return generation == m_searchGeneration; };
            CoverSearchCallbacks callbacks;
            callbacks.stop = stop;
            callbacks.pictureFound = [&](const DecodedPicture &picture) {
                jobs->deliver(self, [this, current, picture] {
                    if (current())
                        addThumbnail(picture.fitted, picture.original);
                });
            };
            // Failures are only counted; their text is dropped, and finishSearch reports the
            // count.
            callbacks.pictureFailed = [&](const QString &) {
                jobs->deliver(self, [this, current] {
                    if (current())
                        ++m_searchFailures;
                });
            };
            searchCoverPictures(server, bookName, run, settings, callbacks);
        },
        [this, generation] {
            // A stopped or superseded search must not close the overlay or pick a cover for the
            // newer one.
            if (generation == m_searchGeneration)
                finishSearch();
        });
}

void TFrameImage::addThumbnail(const QImage &fitted, QSize original)
{
    // The thumbnail gets the cover width so that its caption colour can show whether the picture
    // was narrower.
    auto *thumbnail = new CoverThumbnail(fitted, original, coverSize(m_parm.RunPram).width());
    connect(thumbnail, &CoverThumbnail::clicked, this, &TFrameImage::selectThumbnail);
    m_thumbnailColumn->addWidget(thumbnail);
    vrtscrlbx1->show();
}

void TFrameImage::selectThumbnail(CoverThumbnail *thumbnail)
{
    for (CoverThumbnail *other : thumbnails())
        other->setSelected(other == thumbnail);
    setCover(thumbnail->picture());
}

void TFrameImage::finishSearch()
{
    // Cleared first, so isSearching is already false when the cover changes and the signals go
    // out.
    m_search.reset();
    const QList<CoverThumbnail *> found = thumbnails();
    // With nothing found the default cover with the title is made; otherwise the first thumbnail
    // becomes the cover at once.
    if (found.isEmpty()) {
        vrtscrlbx1->hide();
        DefaultCoverWithTitle();
    } else {
        vrtscrlbx1->show();
        selectThumbnail(found.first());
    }
    // Shown after the selection, because setCover hides the notice and would otherwise remove this
    // message.
    if (m_searchFailures > 0)
        showNotice(QStringLiteral("有 %1 张图片无法识别，已跳过。").arg(m_searchFailures));
    // The overlay stops spinning and hides only once its fade-out animation has finished.
    connect(fadeTo(NetBoxInfo, 0, fadeMs), &QPropertyAnimation::finished, NetBoxInfo, [this] {
        NetBoxInfo->stopSpinner();
        NetBoxInfo->hide();
    });
    emit searchFinished();
}

void TFrameImage::resizeEvent(QResizeEvent *) { relayoutCover(); }

void TFrameImage::relayoutCover()
{
    const QSize size = coverSize(m_parm.RunPram);
    m_heading->setGeometry(0, 0, width(), headingHeight - 4);

    const QList<IconButton *> icons = {Image1, Image2, Image3, Image4, Image5};
    // The buttons sit at x 6; the first is at y 36, and each next one is 42 pixels lower.
    for (int i = 0; i < icons.size(); ++i)
        icons[i]->move(6, headingHeight + 4 + i * 42);

    // The cover fits the room left of the picture list in both directions, whatever the
    // window's shape and the cover size of the settings; the list keeps its room even while
    // it is hidden, so the cover does not jump when search results arrive.
    const int roomWidth = qMax(1, width() - toolColumnWidth - listGap - listWidth);
    const int roomHeight = qMax(1, height() - headingHeight - bottomMargin);
    const QSize coverFit = size.scaled(roomWidth, roomHeight, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    const QRect coverBox(QPoint(toolColumnWidth, headingHeight), coverFit);
    img1->setGeometry(coverBox);
    NetBoxInfo->setGeometry(coverBox);

    // The notice matches the cover's width and sits inside it, with its bottom edge on the cover's
    // bottom edge.
    m_notice->setFixedWidth(coverBox.width());
    m_notice->adjustSize();
    m_notice->move(coverBox.left(), coverBox.bottom() + 1 - m_notice->height());

    vrtscrlbx1->setGeometry(coverBox.right() + listGap, headingHeight, listWidth, coverBox.height());
}

bool TFrameImage::eventFilter(QObject *watched, QEvent *event)
{
    // A release anywhere on the notice hides it and the event is consumed.
    if (watched == m_notice && event->type() == QEvent::MouseButtonRelease) {
        m_notice->hide();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
