#pragma once

// The window's own title bar: icon, title and the Wi-Fi, settings, minimise and close
// buttons. A left-button press on the bar itself moves the window.

#include <QWidget>

class IconButton;
class QLabel;

class WinTop : public QWidget {
    Q_OBJECT

public:
    explicit WinTop(QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const;
    IconButton *Wifi() const { return m_Wifi; }
    IconButton *ButSet() const { return m_ButSet; }
    IconButton *minimiseButton() const { return m_Rectangle3; }
    IconButton *closeButton() const { return m_rctngl2; }

signals:
    // A left-button press on the bar: the window should follow the pointer.
    void dragStarted();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    IconButton *titleButton(const QString &name, const QString &icon, int iconSize);

    QLabel *m_Text1;
    IconButton *m_Wifi;
    IconButton *m_ButSet;
    IconButton *m_Rectangle3;
    IconButton *m_rctngl2;
};
