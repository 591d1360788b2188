/*
 * Keeps an INI file as its list of lines, so a write changes or inserts one line and leaves
 * comments, order and blank lines as they were. Each read or write walks the lines with findKey to
 * locate the section header, the first matching key in it and the section's last non-blank line.
 * Readers take the text after the first '=', writers replace that line or insert after those
 * places, and save() joins the lines again.
 */
#include "core/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <optional>

namespace {

// The name is the trimmed text between '[' and the first ']', and anything after ']' is ignored: "
// [ Main ] x" gives "Main", and "[]" gives an empty name.
std::optional<QString> sectionName(const QString &line)
{
    const QString trimmed = line.trimmed();
    if (trimmed.size() < 2 || !trimmed.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    if (close < 0)
        return std::nullopt;
    return trimmed.mid(1, close - 1).trimmed();
}

bool isKeyLine(const QString &line, const QString &key)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    return equals > 0 && line.left(equals).trimmed().compare(key, Qt::CaseInsensitive) == 0;
}

struct KeyPlace {
    qsizetype sectionLine = -1; // the [section] header, -1 when absent
    qsizetype keyLine = -1;     // the key's line, -1 when absent
    qsizetype lastContent = -1; // last non-blank line of the section
};

// Only the first section with the given name is searched, since the next header ends the walk.
// lastContent starts at the header, so an empty section still has a line to insert after.
KeyPlace findKey(const QStringList &lines, const QString &section, const QString &key)
{
    KeyPlace place;
    bool inSection = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (const std::optional<QString> name = sectionName(lines[i])) {
            if (inSection)
                break;
            inSection = name->compare(section, Qt::CaseInsensitive) == 0;
            if (inSection)
                place.sectionLine = place.lastContent = i;
            continue;
        }
        if (!inSection)
            continue;
        if (!lines[i].trimmed().isEmpty())
            place.lastContent = i;
        if (place.keyLine < 0 && isKeyLine(lines[i], key))
            place.keyLine = i;
    }
    return place;
}

} // namespace

IniFile::IniFile(QString path)
    : m_path(std::move(path))
{
}

IniFile IniFile::load(const QString &path)
{
    IniFile ini(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ini;
    QString text = QString::fromUtf8(file.readAll());
    // A leading BOM would keep the first line from being read as a header, because trimming does
    // not remove it.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    ini.m_lines = text.split(QLatin1Char('\n'));
    // A file ending in a newline splits into a last empty string; dropping it keeps save(), which
    // appends one newline, from adding a blank line each round: "a\n" loads as ["a"] and saves as
    // "a\n".
    if (!ini.m_lines.isEmpty() && ini.m_lines.last().isEmpty())
        ini.m_lines.removeLast();
    return ini;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const KeyPlace place = findKey(m_lines, section, key);
    if (place.keyLine < 0)
        return defaultValue;
    const QString &line = m_lines[place.keyLine];
    // The value is not trimmed, so "k = v" reads as " v".
    return line.mid(line.indexOf(QLatin1Char('=')) + 1);
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    bool ok = false;
    const int value = readString(section, key, QString()).trimmed().toInt(&ok);
    return ok ? value : defaultValue;
}

bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    bool ok = false;
    const int value = readString(section, key, QString()).trimmed().toInt(&ok);
    return ok ? value != 0 : defaultValue;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    const KeyPlace place = findKey(m_lines, section, key);
    const QString entry = key + QLatin1Char('=') + value;
    if (place.keyLine >= 0) {
        m_lines[place.keyLine] = entry;
    } else if (place.sectionLine >= 0) {
        // Inserting after the last non-blank line keeps blank separators before the next section:
        // "[a]", "x=1", "", "[b]" with y=2 becomes "[a]", "x=1", "y=2", "", "[b]".
        m_lines.insert(place.lastContent + 1, entry);
    } else {
        if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty())
            m_lines.append(QString());
        m_lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        m_lines.append(entry);
    }
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::save() const
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write((m_lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    return file.commit();
}
