#pragma once

// Which settings file a run uses. The application makes one and hands it to the engine in the
// Workspace; tests hand over their own file the same way instead of changing the environment.

#include "core/IniFile.h"

#include <QString>

// The folder of the running executable (without a QCoreApplication too).
QString executableDir();

// Where Quirn.ini lives: $QUIRN_INI when set; Quirn.ini beside the executable when that
// file exists (portable installs); otherwise $XDG_CONFIG_HOME/Quirn/Quirn.ini.
QString settingsFilePath();

class SettingsFile {
public:
    // The file settingsFilePath() names when this object is made.
    SettingsFile();
    explicit SettingsFile(QString path);

    const QString &path() const { return m_path; }
    // Reads and parses the file once; read all keys of one operation from the answer.
    IniFile load() const { return IniFile::load(m_path); }

private:
    QString m_path;
};
