#pragma once

// Mails the books a conversion made, one message a book, with the settings of section Mail.
// Without those settings it opens the mail settings page first; without a password in the
// keyring it asks for one once and keeps it there. The sending runs as a job under a status
// overlay, which ends with what was sent and what failed. The mailer goes when it is done.

#include "core/SettingsFile.h"
#include "net/MailSettings.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

class JobRunner;
class QWidget;
class TRunView;

class BookMailer : public QObject {
    Q_OBJECT

public:
    BookMailer(JobRunner &jobs, const SettingsFile &settings, QWidget *window);

    void send(const QStringList &books);

private:
    struct Delivery {
        QPointer<TRunView> overlay;
        QStringList sent;   // file names
        QStringList failed; // file name and why
    };

    void withSettings(const MailSettings &mail);
    void askPassword(const MailSettings &mail);
    void deliver(const MailSettings &mail, const QString &password, bool keepPassword);
    // Shows what was sent and what failed, and why the password could not be kept.
    void finish(const Delivery &delivery, const MailSettings &mail, const QString &unkept);

    JobRunner &m_jobs;
    SettingsFile m_settings;
    QWidget *m_window;
    QStringList m_books;
    bool m_haveSettings = false;
};
