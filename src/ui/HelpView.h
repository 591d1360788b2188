#pragma once

// A help tip over a frame: a translucent layer and on it a dark box with a title line and a
// body text, readable over whatever lies below (a bright page included). A click anywhere
// fades it out and removes it.

#include "ui/AnchoredPanel.h"

class QLabel;

class THelpView : public AnchoredPanel {
    Q_OBJECT
    Q_PROPERTY(int TopOffice READ TopOffice WRITE setTopOffice)

public:
    explicit THelpView(QWidget *owner);

    int TopOffice() const { return m_FTopOffice; }
    // Moves the title below whatever bar the owner has at its top.
    void setTopOffice(int offset);
    // The first line is the title, the remaining lines the body.
    void SetTxt(const QString &text);

    QString title() const;
    QString body() const;
    // The opaque box that carries the texts.
    QWidget *box() const { return m_box; }

signals:
    void closed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void HelpViewClick();
    void layoutTexts();

    QWidget *m_box;
    QLabel *m_Fitem;
    QLabel *m_Fmemo;
    int m_FTopOffice = 0;
    bool m_closing = false;
};
