#pragma once

// A small tool icon: a drawn symbol with a hint, lit in 0xFF00BFFF while the pointer is over
// it, that acts on a click.

#include <QWidget>

class ToolIcon : public QWidget {
    Q_OBJECT
public:
    enum class Symbol { Network, Paste, Import, Title, Colour, PickFolder, LastFolder, WorkFolder };

    ToolIcon(Symbol symbol, const QString &hint, QWidget *parent = nullptr);

    bool isHighlighted() const { return m_hovered; }
    // Drawn without colour, as the cover is while its grey-scale display is on.
    void setGrey(bool grey);
    bool isGrey() const { return m_grey; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void paintSymbol(QPainter &painter, const QColor &ink) const;

    Symbol m_symbol;
    bool m_hovered = false;
    bool m_grey = false;
};
