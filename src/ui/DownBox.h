#pragma once

// The status bar: the encoding selector with the encoding label over it, the status text,
// the rule-list version and the size grip.

#include <QWidget>

class QComboBox;
class QLabel;

class DownBox : public QWidget {
    Q_OBJECT

public:
    explicit DownBox(QWidget *parent = nullptr);

    QComboBox *cbb1() const { return m_cbb1; }
    QLabel *TextEcn() const { return m_TextEcn; }
    QLabel *RunTxt() const { return m_RunTxt; }
    QLabel *Text3() const { return m_Text3; }

private:
    QComboBox *m_cbb1;
    QLabel *m_TextEcn;
    QLabel *m_RunTxt;
    QLabel *m_Text3;
};
