#pragma once

// A flat progress bar, 0 … 100, with its percentage beside it: a dark track, an orange filled
// part and the value as text. It fades by its own opacity, so it never nests a graphics effect
// inside the overlay's.

#include <QWidget>

class FlatProgressBar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qreal fade READ fade WRITE setFade)

public:
    // barWidth: the bar's part of the widget; the percentage takes the rest.
    FlatProgressBar(int barWidth, QWidget *parent = nullptr);

    int value() const { return m_value; }
    void setValue(int value);
    QString percentText() const;

    qreal fade() const { return m_fade; }
    void setFade(qreal fade);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_barWidth;
    int m_value = 0;
    qreal m_fade = 1.0;
};
