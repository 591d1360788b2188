// The settings file parser: read the keys a file names, change one and write it back.

#include "FuzzInput.h"
#include "core/IniFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Computed once per process. The process id in the name keeps fuzzing processes that run side
    // by side from writing the same file.
    static const QString path = QDir::temp().filePath(QStringLiteral("quirn-fuzz-%1.ini").arg(getpid()));
    const FuzzInput input(data, size);
    QFile file(path);
    // An input that cannot be written to the file is skipped, returning 0 with nothing parsed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(input.all());
    file.close();

    IniFile ini = IniFile::load(path);
    const QString text = QString::fromUtf8(input.all());
    static const QRegularExpression sectionLine(QStringLiteral("^\\s*\\[([^\\]]*)\\]"),
                                                QRegularExpression::MultilineOption);
    static const QRegularExpression keyLine(QStringLiteral("^([^=\\n]+)="), QRegularExpression::MultilineOption);
    // Every section name found in the text is paired with every key name found anywhere in it, not
    // only the keys under that section: 3 sections and 4 keys give 12 string reads and 12 integer
    // reads.
    for (const QRegularExpressionMatch &section : sectionLine.globalMatch(text)) {
        for (const QRegularExpressionMatch &key : keyLine.globalMatch(text)) {
            ini.readString(section.captured(1), key.captured(1).trimmed(), QString());
            ini.readInteger(section.captured(1), key.captured(1).trimmed(), 0);
        }
    }
    // The write comes after all the reads, so the reads see only the file as loaded.
    ini.writeString(QStringLiteral("system"), QStringLiteral("fuzz"), QStringLiteral("1"));
    // A value written must read back as written.
    if (ini.save() && IniFile::load(path).readString(QStringLiteral("system"), QStringLiteral("fuzz"), QString())
                          != QLatin1String("1"))
        __builtin_trap();
    return 0;
}
