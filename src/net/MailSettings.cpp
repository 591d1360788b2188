/*
 * Reads and writes section Mail of the settings file as a MailSettings, trimming every value read
 * and falling back to the struct's defaults where a number is unusable. Security words map to
 * MailSecurity only by exact lowercase match, which readMailSettings prepares by lowering the
 * stored word.
 */
#include "net/MailSettings.h"

#include "core/IniFile.h"

namespace {

const QString section = QStringLiteral("Mail");

int positiveNumber(const QString &text, int fallback)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // A value that is not a number, or is zero or negative, gives fallback: "0", "-5" and "abc"
    // all do.
    return ok && value > 0 ? value : fallback;
}

} // namespace

MailSettings readMailSettings(const SettingsFile &settings)
{
    const IniFile ini = settings.load();
    const auto read = [&](const QString &key, const QString &fallback = QString()) {
        return ini.readString(section, key, fallback).trimmed();
    };
    MailSettings mail;
    mail.server = read(QStringLiteral("server"));
    // A port of 0 makes mailing use the usual port of the security.
    mail.port = positiveNumber(read(QStringLiteral("port")), 0);
    // Lowercased so that, for example, "STARTTLS" is recognized by mailSecurity.
    mail.security = read(QStringLiteral("security"), mail.security).toLower();
    mail.user = read(QStringLiteral("user"));
    mail.from = read(QStringLiteral("from"));
    mail.to = read(QStringLiteral("to"));
    mail.limitMB = positiveNumber(read(QStringLiteral("limitMB")), mail.limitMB);
    return mail;
}

bool writeMailSettings(const MailSettings &mail, const SettingsFile &settings)
{
    // Starts from the loaded file, not an empty one, and sets only the Mail keys.
    IniFile ini = settings.load();
    ini.writeString(section, QStringLiteral("server"), mail.server);
    // Port 0 is written as an empty value, which reads back as 0.
    ini.writeString(section, QStringLiteral("port"), mail.port > 0 ? QString::number(mail.port) : QString());
    ini.writeString(section, QStringLiteral("security"), mail.security);
    ini.writeString(section, QStringLiteral("user"), mail.user);
    ini.writeString(section, QStringLiteral("from"), mail.from);
    ini.writeString(section, QStringLiteral("to"), mail.to);
    ini.writeString(section, QStringLiteral("limitMB"), QString::number(mail.limitMB));
    // The result is whether saving succeeded.
    return ini.save();
}

std::optional<MailSecurity> mailSecurity(const QString &name)
{
    // Case-sensitive: only these exact lowercase words match.
    if (name == QLatin1String("starttls"))
        return MailSecurity::StartTls;
    if (name == QLatin1String("tls"))
        return MailSecurity::Tls;
    if (name == QLatin1String("none"))
        return MailSecurity::None;
    return std::nullopt;
}

int usualPort(MailSecurity security)
{
    switch (security) {
    case MailSecurity::StartTls: return 587;
    case MailSecurity::Tls: return 465;
    case MailSecurity::None: return 25;
    }
    // Reached only by a value outside the three enumerators.
    return 587;
}
