#pragma once

// The mail settings page: where books are mailed from and to (section Mail of the settings
// file) and the SMTP password, which goes to the system keyring and never into the file.

#include "core/SettingsFile.h"
#include "net/MailSettings.h"
#include "ui/AnchoredPanel.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class TBaseBut;

class MailPage : public AnchoredPanel {
    Q_OBJECT

public:
    // window is the main window; note, when given, says why the page opened.
    MailPage(const SettingsFile &settings, QWidget *window, const QString &note = QString());

    QLineEdit *serverEdit() const { return m_server; }
    QSpinBox *portBox() const { return m_port; }
    QComboBox *securityBox() const { return m_security; }
    QLineEdit *userEdit() const { return m_user; }
    QLineEdit *passwordEdit() const { return m_password; }
    QLineEdit *fromEdit() const { return m_from; }
    QLineEdit *toEdit() const { return m_to; }
    QSpinBox *limitBox() const { return m_limit; }
    TBaseBut *saveButton() const { return m_save; }
    QString errorText() const;

    // The settings as the fields show them.
    MailSettings mailSettings() const;

signals:
    // The settings are written (and the password, when one was typed, is in the keyring); the
    // page is about to go.
    void saved(const MailSettings &mail);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void save();
    void showError(const QString &text);

    SettingsFile m_settings;
    QWidget *m_box;
    QLineEdit *m_server;
    QSpinBox *m_port;
    QComboBox *m_security;
    QLineEdit *m_user;
    QLineEdit *m_password;
    QLineEdit *m_from;
    QLineEdit *m_to;
    QSpinBox *m_limit;
    QLabel *m_error;
    TBaseBut *m_save;
    TBaseBut *m_cancel;
};
