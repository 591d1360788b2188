#pragma once

// A QR code of a short text (the Wi-Fi address), drawn black on white with its quiet zone,
// each module a whole number of pixels so that a phone's camera reads it easily.

#include <QList>
#include <QWidget>

class QrCodeView : public QWidget {
    Q_OBJECT
public:
    explicit QrCodeView(QWidget *parent = nullptr);

    // An empty text, or one too long to encode, shows no code.
    void setText(const QString &text);
    const QString &text() const { return m_text; }
    bool hasCode() const { return m_side > 0; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    QList<bool> m_dark; // m_side x m_side modules, row by row
    int m_side = 0;
};
