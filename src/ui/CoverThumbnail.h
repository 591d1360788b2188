#pragma once

// One picture the cover search found: the picture fitted to the cover size, shown 120 x 192,
// with a caption band giving the size the picture arrived in. Clicking it makes it the cover.

#include <QImage>
#include <QSize>
#include <QWidget>

class CoverThumbnail : public QWidget {
    Q_OBJECT
public:
    // coverWidth decides the caption's colour: pink for a picture that had to be enlarged.
    CoverThumbnail(const QImage &fitted, QSize original, int coverWidth, QWidget *parent = nullptr);

    const QImage &picture() const { return m_picture; }
    QString caption() const;
    QColor captionColor() const;

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

signals:
    void clicked(CoverThumbnail *thumbnail);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage m_picture;
    QImage m_shown;
    QSize m_original;
    int m_coverWidth;
    bool m_selected = false;
};
