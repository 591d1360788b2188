#pragma once

// The SMTP password is never written to the settings file: the system keyring keeps it
// (service "Quirn", one entry per user and server), and QUIRN_SMTP_PASSWORD overrides it for
// scripts. The first two calls wait for the keyring and need a running Qt application; a
// program with an event loop asks without waiting, from its main thread (the keyring's
// connection does not serve every thread alike).

#include "net/MailSettings.h"

#include <QString>

#include <functional>
#include <optional>

class QObject;

// The password from the environment, else from the keyring; nullopt with the reason in
// problem when there is none.
std::optional<QString> findMailPassword(const MailSettings &settings, QString *problem = nullptr);

// Keeps the password in the keyring; empty when done, else why not.
QString storeMailPassword(const MailSettings &settings, const QString &password);

// The same without waiting: done runs on context's thread, while context lives, with the
// password or nullopt and the reason.
void findMailPasswordLater(const MailSettings &settings, QObject *context,
                           std::function<void(const std::optional<QString> &password, const QString &problem)> done);
// done gets an empty text when the password is kept, else why not.
void storeMailPasswordLater(const MailSettings &settings, const QString &password, QObject *context,
                            std::function<void(const QString &problem)> done);
