#pragma once

// A flat progress bar, 0 … 100: a dark track and an orange filled part.

#include <QWidget>

class FlatProgressBar : public QWidget {
    Q_OBJECT

public:
    explicit FlatProgressBar(QWidget *parent = nullptr);

    int value() const { return m_value; }
    void setValue(int value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_value = 0;
};
