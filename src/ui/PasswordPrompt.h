#pragma once

// Asks for a password over the window: a box with the question, a hidden field, OK and Cancel.
// It goes by itself once answered.

#include "ui/AnchoredPanel.h"

class QLineEdit;
class TBaseBut;

class PasswordPrompt : public AnchoredPanel {
    Q_OBJECT

public:
    PasswordPrompt(const QString &question, QWidget *window);

    QLineEdit *field() const { return m_field; }
    TBaseBut *okButton() const { return m_ok; }

signals:
    void accepted(const QString &password);
    void cancelled();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_box;
    QLineEdit *m_field;
    TBaseBut *m_ok;
};
