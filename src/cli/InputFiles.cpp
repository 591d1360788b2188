#include "cli/InputFiles.h"

#include "cli/CliText.h"
#include "cli/CommandInput.h"
#include "cli/Console.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Name filters ignore letter case, so "BOOK.TXT" counts too.
QStringList textsInFolder(const QString &folder)
{
    QStringList texts;
    const QFileInfoList entries = QDir(folder).entryInfoList({QStringLiteral("*.txt")}, QDir::Files | QDir::Readable,
                                                             QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : entries)
        texts.append(entry.absoluteFilePath());
    return texts;
}

} // namespace

std::optional<QStringList> collectInputTexts(const QStringList &arguments)
{
    QStringList texts;
    for (const QString &argument : arguments) {
        QStringList found;
        if (QFileInfo(argument).isDir()) {
            found = textsInFolder(argument);
            if (found.isEmpty()) {
                printErr(Cli::tr("no .txt file in the folder %1").arg(argument) + QLatin1Char('\n'));
                return std::nullopt;
            }
        } else if (const std::optional<QFileInfo> file = readableFile(argument)) {
            found.append(file->absoluteFilePath());
        } else {
            return std::nullopt;
        }
        for (const QString &text : std::as_const(found)) {
            if (!texts.contains(text))
                texts.append(text);
        }
    }
    return texts;
}
