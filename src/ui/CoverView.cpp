/*
 * Keeps the picture and, only while grey display is on, a Grayscale8 copy made in setPicture.
 * Painting picks one of the two, scales it into the widget keeping its shape and centres it. Drops
 * yield the first local file path or else the dropped image data, and a left double-click emits
 * doubleClicked.
 */
#include "ui/CoverView.h"

#include <QDropEvent>
#include <QMimeData>
#include <QPainter>

CoverView::CoverView(QWidget *parent)
    : QWidget(parent)
{
    setAcceptDrops(true);
    setToolTip(QStringLiteral("双击导入图片，或把图片文件拖到这里"));
}

void CoverView::setPicture(const QImage &picture)
{
    m_picture = picture;
    // The grey copy is rebuilt for every picture, so painting never converts; it is emptied while
    // grey display is off.
    m_greyPicture = m_grey ? picture.convertToFormat(QImage::Format_Grayscale8) : QImage();
    update();
}

void CoverView::setGreyDisplay(bool grey)
{
    // No work when nothing changes; otherwise setPicture makes or drops the grey copy.
    if (m_grey == grey)
        return;
    m_grey = grey;
    setPicture(m_picture);
}

void CoverView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Shown whole and undistorted; the editor sizes the control to the cover's shape, so
    // normally the picture fills it.
    const QImage &shown = m_grey ? m_greyPicture : m_picture;
    // Example: a 600 x 800 picture in a 300 x 300 view is drawn at 225 x 300, 37 pixels from the
    // left.
    const QSize size = shown.size().scaled(this->size(), Qt::KeepAspectRatio);
    painter.drawImage(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size), shown);
}

void CoverView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

// Every drag is accepted here; dropEvent alone decides whether the drop is used.
void CoverView::dragEnterEvent(QDragEnterEvent *event) { event->acceptProposedAction(); }

void CoverView::dragMoveEvent(QDragMoveEvent *event) { event->acceptProposedAction(); }

void CoverView::dropEvent(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    // The first dropped file, whatever its extension: the decoder knows pictures by content.
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile()) {
            event->acceptProposedAction();
            emit fileDropped(url.toLocalFile());
            return;
        }
    }
    // Image data is used only when no local file came with the drop; with neither, the drop is
    // left unaccepted.
    if (data->hasImage()) {
        event->acceptProposedAction();
        emit imageDropped(qvariant_cast<QImage>(data->imageData()));
    }
}
