#pragma once

// The SMTP password is never written to the settings file: the system keyring keeps it
// (service "Quirn", one entry per user and server), and QUIRN_SMTP_PASSWORD overrides it for
// scripts. Both calls wait for the keyring; they need a running Qt application.

#include "net/MailSettings.h"

#include <QString>

#include <optional>

// The password from the environment, else from the keyring; nullopt with the reason in
// problem when there is none.
std::optional<QString> findMailPassword(const MailSettings &settings, QString *problem = nullptr);

// Keeps the password in the keyring; empty when done, else why not.
QString storeMailPassword(const MailSettings &settings, const QString &password);
