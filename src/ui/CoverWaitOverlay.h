#pragma once

// The waiting overlay of the cover search: a translucent black box over the cover with a
// turning spinner and "获取封面图片中。。。".

#include <QWidget>

class QVariantAnimation;

class CoverWaitOverlay : public QWidget {
    Q_OBJECT
public:
    explicit CoverWaitOverlay(QWidget *parent = nullptr);

    void startSpinner();
    void stopSpinner();
    bool isSpinning() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVariantAnimation *m_turn;
    qreal m_angle = 0;
};
