#pragma once

// The rule panel: the volume rule in its first row, the chapter rule in its second, the
// re-analyse button at its left edge and a help icon at the end of each row.

#include "core/RulePanel.h"

#include <QWidget>

class IconButton;
class QComboBox;
class QLabel;
class QLineEdit;

class BookParmBox : public QWidget {
    Q_OBJECT

public:
    explicit BookParmBox(QWidget *parent = nullptr);

    // What the fields hold now.
    RulePanelTexts texts() const;
    // Reads the panel into the rules; blank digits fields show their defaults again.
    void getRuleParm(TTXTPram &rules);
    // Shows the rules in the fields and drop-downs.
    void setRules(const TTXTPram &rules);

signals:
    void reanalyseClicked();
    // tag 1: the volume row's help, 2: the chapter row's; index: the row's mode.
    void helpClicked(int tag, int index);

private:
    QLabel *label(const QString &text, QWidget *parent, int x, int y, int width);
    QLineEdit *edit(const QString &name, const QString &text, QWidget *parent, int x, int y, int width);
    QLineEdit *digitsEdit(const QString &name, const QString &text, QWidget *parent, int x, int y, int width);
    QComboBox *comboBox(const QString &name, const QStringList &items, int x, int y, int width);
    QWidget *chapterGroup(const QString &name);
    void ComboBox1Change(int index);
    void ComboBox2Change(int index);
    void showDigitTexts(const RulePanelTexts &panel);

    QComboBox *m_ComboBox1;
    QLineEdit *m_edt3;
    QLineEdit *m_edt2;
    QLineEdit *m_edt1;
    QLineEdit *m_Edit10;
    QComboBox *m_ComboBox2;
    QWidget *m_Zhang_Base;
    QWidget *m_Zhang_num;
    QWidget *m_Zhang_End;
    QLineEdit *m_Edit4;
    QLineEdit *m_Edit5;
    QLineEdit *m_Edit6;
    QLineEdit *m_Edit8;
    QComboBox *m_ComboBox3;
    QLineEdit *m_Edit2;
    QLineEdit *m_Edit9;
    QLineEdit *m_Edit3;
    QLineEdit *m_Edit7;
};
