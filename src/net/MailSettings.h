#pragma once

// Where books are mailed from and to: section Mail of the settings file. The password is
// never kept there (see MailPassword).

#include "core/SettingsFile.h"

#include <QString>

#include <optional>

enum class MailSecurity {
    StartTls, // plain connection upgraded to TLS before login (usually port 587)
    Tls,      // TLS from the first byte (usually port 465)
    None,     // no encryption: allowed only to this computer
};

struct MailSettings {
    QString server;
    int port = 0; // 0: the usual port of the security
    QString security = QStringLiteral("starttls");
    QString user; // empty: the server takes mail without a login
    QString from;
    QString to;
    int limitMB = 50; // the largest book the mail service accepts
};

MailSettings readMailSettings(const SettingsFile &settings);
bool writeMailSettings(const MailSettings &mail, const SettingsFile &settings);

// starttls, tls or none; nullopt for any other word.
std::optional<MailSecurity> mailSecurity(const QString &name);
int usualPort(MailSecurity security);
