/*
 * Runs the send command: reads section Mail of the settings, looks up the password once when a
 * user is set, then mails each book given through mailBook and reports every result on standard
 * error. The exit status is ExitDone only when every book was sent, ExitSendFailed when any
 * failed.
 */
#include "cli/CliArgs.h"
#include "cli/CliText.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/ExitCodes.h"
#include "net/MailHeaders.h"
#include "net/MailPassword.h"
#include "net/MailSender.h"

#include <QDir>

CommandSyntax sendSpec()
{
    CommandSyntax spec;
    spec.name = QStringLiteral("send");
    spec.arguments = Cli::tr("BOOK...");
    spec.argumentKind = ValueKind::Book;
    // No upper bound on the number of books.
    spec.maxPositional = std::numeric_limits<qsizetype>::max();
    spec.summary = Cli::tr("Mails books to an e-reader's address.");
    spec.description = Cli::tr(
        "Sends each BOOK in a message of its own, attached with its MIME type, through the SMTP server of section "
        "Mail of the settings: keys server, port (default 587 for starttls, 465 for tls), security (starttls, tls "
        "or none; none only to 127.0.0.1), user, from, to and limitMB (the largest book the mail service takes, "
        "default 50). Server certificates are always verified. The password is never read from the settings "
        "file: it comes from the environment variable QUIRN_SMTP_PASSWORD, else from the system keyring, where "
        "the desktop keeps it. Each book's result is printed on standard error.");
    spec.options = {
        {QStringLiteral("to"), Cli::tr("ADDRESS"), Cli::tr("The recipient (default: key to of section Mail).")},
    };
    spec.exitCodes = exitCodeHelp({ExitDone, ExitBadInput, ExitSendFailed});
    return spec;
}

int runSend(const QStringList &arguments)
{
    const CommandSyntax spec = sendSpec();
    const CliArgs args(arguments, spec);
    if (const std::optional<int> status = args.usageExit(spec))
        return *status;
    const SettingsFile settingsFile;
    const MailSettings settings = readMailSettings(settingsFile);
    QString password;
    // Without a user no password is looked up; a user whose password cannot be found stops the
    // command before any mail is sent.
    if (!settings.user.isEmpty()) {
        QString problem;
        const std::optional<QString> found = findMailPassword(settings, &problem);
        if (!found) {
            printErr(problem + QLatin1Char('\n'));
            return ExitBadInput;
        }
        password = *found;
    }
    // Shared by every book; to is empty when --to is absent, and the report below then names the
    // to of the settings.
    const MailDelivery common{QString(), args.value(QStringLiteral("to")).value_or(QString())};
    bool allSent = true;
    // A failed book does not stop the loop; later books are still tried and allSent only records
    // the failure.
    for (const QString &book : args.positional()) {
        MailDelivery delivery = common;
        delivery.bookPath = book;
        const QString failure = mailBook(settings, password, delivery);
        // A file's name may hold escape sequences a terminal would act on.
        const QString shown = escapedControlCharacters(QDir::toNativeSeparators(book));
        if (failure.isEmpty()) {
            const QString to = delivery.to.isEmpty() ? settings.to : delivery.to;
            printErr(Cli::tr("sent: %1 → %2").arg(shown, escapedControlCharacters(to)) + QLatin1Char('\n'));
        } else {
            printErr(Cli::tr("failed: %1: %2").arg(shown, escapedControlCharacters(failure)) + QLatin1Char('\n'));
            allSent = false;
        }
    }
    return allSent ? ExitDone : ExitSendFailed;
}
