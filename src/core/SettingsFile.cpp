/*
 * Finds the settings file: the default constructor asks settingsFilePath, which tries $QUIRN_INI,
 * then a Quirn.ini beside the executable, then the XDG config folder, while a SettingsFile given a
 * path skips all of it.
 */
#include "core/SettingsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString executableDir()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Without an application object the executable's path comes from the link /proc/self/exe;
    // section 0 to -2 drops the file name, as /opt/q/quirn gives /opt/q.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
}

QString settingsFilePath()
{
    const QString fromEnvironment = qEnvironmentVariable("QUIRN_INI");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString portable = QDir(executableDir()).filePath(QStringLiteral("Quirn.ini"));
    if (QFileInfo::exists(portable))
        return portable;
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (configHome.isEmpty())
        configHome = QDir::homePath() + QStringLiteral("/.config");
    return configHome + QStringLiteral("/Quirn/Quirn.ini");
}

SettingsFile::SettingsFile()
    : m_path(settingsFilePath())
{
}

SettingsFile::SettingsFile(QString path)
    : m_path(std::move(path))
{
}
