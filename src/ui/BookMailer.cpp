/*
 * Mails the given books through a chain of asynchronous steps. send reads the mail settings, or
 * opens the settings page until they are saved. withSettings looks for a password in the keyring
 * or asks for one. deliver runs the sending as a background job under a status overlay, and finish
 * reports the outcome. m_books and m_haveSettings carry state from one step to the next, and the
 * mailer removes itself with deleteLater when a step ends the sending.
 */
#include "ui/BookMailer.h"

#include "net/MailPassword.h"
#include "net/MailSender.h"
#include "ui/JobRunner.h"
#include "ui/MailPage.h"
#include "ui/PasswordPrompt.h"
#include "ui/RunView.h"

#include <QDir>
#include <QFileInfo>

BookMailer::BookMailer(JobRunner &jobs, const SettingsFile &settings, QWidget *window)
    : QObject(window)
    , m_jobs(jobs)
    , m_settings(settings)
    , m_window(window)
{
}

void BookMailer::send(const QStringList &books)
{
    // Kept for deliver, which may run long after this call, once the settings page has been saved.
    m_books = books;
    const MailSettings mail = readMailSettings(m_settings);
    // Both a server and a recipient are needed. With either one empty, the settings page is shown,
    // and its saved signal resumes the chain at withSettings.
    if (!mail.server.isEmpty() && !mail.to.isEmpty())
        return withSettings(mail);
    auto *page = new MailPage(m_settings, m_window, QStringLiteral("发送之前，请先填写邮件设置"));
    connect(page, &MailPage::saved, this, &BookMailer::withSettings);
    // A page closed without saving ends the sending.
    connect(page, &QObject::destroyed, this, [this] {
        // withSettings sets m_haveSettings as soon as saved arrives. A page destroyed after saving
        // therefore leaves the mailer alive for the rest of the sending.
        if (!m_haveSettings)
            deleteLater();
    });
}

void BookMailer::withSettings(const MailSettings &mail)
{
    m_haveSettings = true;
    // An empty user means no login: deliver gets an empty password and keepPassword false, so
    // nothing goes to the keyring.
    if (mail.user.isEmpty())
        return deliver(mail, QString(), false);
    // The keyring may take a moment, or ask the user to unlock it.
    findMailPasswordLater(mail, this, [this, mail](const std::optional<QString> &password, const QString &) {
        if (password)
            deliver(mail, *password, false);
        else
            askPassword(mail);
    });
}

void BookMailer::askPassword(const MailSettings &mail)
{
    auto *prompt = new PasswordPrompt(
        QStringLiteral("%1 在 %2 的邮件密码（保存在系统密钥环中）").arg(mail.user, mail.server), m_window);
    connect(prompt, &PasswordPrompt::accepted, this,
            [this, mail](const QString &password) { deliver(mail, password, true); });
    // Cancelling the prompt ends the sending without mailing anything.
    connect(prompt, &PasswordPrompt::cancelled, this, &QObject::deleteLater);
}

void BookMailer::deliver(const MailSettings &mail, const QString &password, bool keepPassword)
{
    // The worker copies the window, settings, password and book list instead of reading the
    // mailer's members. The second lambda receives the Delivery when the job ends. The third
    // lambda, which takes a message, only deletes the mailer.
    m_jobs.start(
        JobRunner::Role::Background, this,
        [window = m_window, mail, password, books = m_books](const std::stop_token &stop) {
            Delivery delivery;
            TRunView *view = TRunView::Create(window, stop);
            // Without an overlay nothing is sent, and finish receives a Delivery with a null
            // overlay, so no message is shown.
            if (!view)
                return delivery;
            delivery.overlay = view;
            view->PBShow(true);
            view->Max(books.size());
            // A stop request ends the loop between books. With three books and a stop after the
            // first, one entry is in sent or failed, and progress stands at 1 of 3.
            for (qsizetype i = 0; i < books.size() && !stop.stop_requested(); ++i) {
                const QString name = QFileInfo(books[i]).fileName();
                view->Text(QStringLiteral("正在发送 %1").arg(name));
                const QString failure = mailBook(mail, password, {books[i], QString()}, stop);
                if (failure.isEmpty())
                    delivery.sent.append(name);
                else
                    delivery.failed.append(QStringLiteral("%1：%2").arg(name, failure));
                // Progress counts finished books, so it reaches Max, which is books.size(), after
                // the last one.
                view->PoserVialue(double(i + 1));
            }
            return delivery;
        },
        [this, mail, password, keepPassword](const Delivery &delivery) {
            // Kept only once the server took it: a mistyped password is asked for again next time.
            if (!keepPassword || delivery.sent.isEmpty())
                return finish(delivery, mail, QString());
            // The report waits for the keyring. A store problem comes back as unkept and is shown
            // below the results.
            storeMailPasswordLater(mail, password, this,
                                   [this, delivery, mail](const QString &problem) { finish(delivery, mail, problem); });
        },
        [this](const QString &) { deleteLater(); });
}

void BookMailer::finish(const Delivery &delivery, const MailSettings &mail, const QString &unkept)
{
    QStringList lines;
    if (!delivery.sent.isEmpty())
        lines.append(QStringLiteral("已发送到 %1：%2").arg(mail.to, delivery.sent.join(QStringLiteral("、"))));
    if (!delivery.failed.isEmpty())
        lines.append(QStringLiteral("发送失败：") + delivery.failed.join(QLatin1Char('\n')));
    if (!unkept.isEmpty())
        lines.append(QStringLiteral("密码未能存入系统密钥环：%1").arg(unkept));
    // The QPointer is null once the overlay has gone. Nothing is shown then, but the mailer is
    // still deleted.
    if (delivery.overlay)
        delivery.overlay->showMessage(UserMessage::withOk(lines.join(QLatin1Char('\n'))));
    deleteLater();
}
