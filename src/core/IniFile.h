#pragma once

#include <QString>
#include <QStringList>

// An INI file with Windows profile semantics: section and key names compared without
// letter case, a value is the raw text after "=", the file is UTF-8. Every call opens,
// reads or rewrites, and closes the file; nothing is cached.
class IniFile {
public:
    explicit IniFile(QString path);

    const QString &path() const { return m_path; }

    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    // A missing or non-integer value gives the default.
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    // Read as an integer: any value other than 0 is true.
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;

    // Replaces or adds one key and keeps every other line of the file; false when the
    // file cannot be written.
    bool writeString(const QString &section, const QString &key, const QString &value) const;
    bool writeInteger(const QString &section, const QString &key, int value) const;
    bool writeBool(const QString &section, const QString &key, bool value) const;

private:
    QStringList readLines() const;

    QString m_path;
};
