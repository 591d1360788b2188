#pragma once

// The cover as the editor shows it: the whole picture, centred and undistorted, optionally
// in grey scale (the picture itself keeps its colours), and a drop target for picture files.

#include <QImage>
#include <QWidget>

class CoverView : public QWidget {
    Q_OBJECT
public:
    explicit CoverView(QWidget *parent = nullptr);

    const QImage &picture() const { return m_picture; }
    void setPicture(const QImage &picture);

    bool greyDisplay() const { return m_grey; }
    void setGreyDisplay(bool grey);

signals:
    void doubleClicked();
    void fileDropped(const QString &path);
    void imageDropped(const QImage &image);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QImage m_picture;
    QImage m_greyPicture;
    bool m_grey = false;
};
