#pragma once

#include <QString>
#include <QStringList>

// An INI file with Windows profile semantics: section and key names compared without
// letter case, a value is the raw text after "=", the file is UTF-8. load() reads and parses
// the file once; reads then answer from memory, writes change memory, and save() replaces
// the file in one step.
class IniFile {
public:
    // A missing or unreadable file reads as empty.
    static IniFile load(const QString &path);

    const QString &path() const { return m_path; }

    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    // A missing or non-integer value gives the default.
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    // Read as an integer: any value other than 0 is true.
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;

    // Replaces or adds one key and keeps every other line of the file.
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value);

    // Writes the file (its folder created when missing) through a temporary file that replaces
    // it at once; false when it cannot be written, and the old file stays as it was.
    bool save() const;

private:
    explicit IniFile(QString path);

    QString m_path;
    QStringList m_lines;
};
