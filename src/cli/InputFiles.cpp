#include "cli/InputFiles.h"

#include "cli/CliText.h"
#include "cli/CommandInput.h"
#include "cli/Console.h"
#include "cli/RawArguments.h"
#include "core/Settings.h"
#include "wifi/ForeignNamedFiles.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

qsizetype digitsEnd(QStringView text, qsizetype from)
{
    while (from < text.size() && text[from].isDigit())
        ++from;
    return from;
}

QStringView withoutLeadingZeros(QStringView number)
{
    while (number.size() > 1 && number.front() == u'0')
        number = number.mid(1);
    return number;
}

// Runs of digits compare by their value, everything else without letter case.
bool naturallyBefore(QStringView a, QStringView b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            const qsizetype endA = digitsEnd(a, i);
            const qsizetype endB = digitsEnd(b, j);
            const QStringView numberA = withoutLeadingZeros(a.mid(i, endA - i));
            const QStringView numberB = withoutLeadingZeros(b.mid(j, endB - j));
            if (numberA.size() != numberB.size())
                return numberA.size() < numberB.size();
            if (const int order = numberA.compare(numberB); order != 0)
                return order < 0;
            i = endA;
            j = endB;
            continue;
        }
        if (const int order = a.mid(i, 1).compare(b.mid(j, 1), Qt::CaseInsensitive); order != 0)
            return order < 0;
        ++i;
        ++j;
    }
    return a.size() - i < b.size() - j;
}

bool isText(const QString &name) { return name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive); }

QStringList textsInFolder(const QString &folder, std::optional<QTemporaryDir> &links, bool naturalOrder)
{
    QList<std::pair<QString, QString>> texts; // name, path
    // Every entry named as a text is listed, so that the batch reports each: folders, links to
    // nothing or in a loop, and files that cannot be read fail with their reason.
    const QDir::Filters everyEntry = QDir::Files | QDir::Dirs | QDir::System | QDir::NoDotAndDotDot;
    for (const QFileInfo &entry : QDir(folder).entryInfoList({QStringLiteral("*.txt")}, everyEntry)) {
        // Names that are no UTF-8 show here garbled, under a path that leads nowhere; a link
        // to nothing leads nowhere too, but its own path is there.
        if (entry.exists() || entry.isSymLink())
            texts.append({entry.fileName(), entry.absoluteFilePath()});
    }
    const QString codePage = readAnsiCodePage(SettingsFile());
    for (const ForeignNamedFile &file : foreignNamedFiles(QDir(folder).absolutePath(), codePage)) {
        if (!isText(file.name))
            continue;
        // A text whose link cannot be made still gets its line in the report, as a failure.
        const std::optional<QString> link = readableLink(file.path, codePage, links);
        texts.append({file.name, link.value_or(QDir(folder).absoluteFilePath(file.name))});
    }
    std::sort(texts.begin(), texts.end(), [&](const auto &a, const auto &b) {
        return naturalOrder ? naturallyBefore(a.first, b.first) : a.first.compare(b.first, Qt::CaseInsensitive) < 0;
    });
    QStringList paths;
    for (const auto &text : std::as_const(texts))
        paths.append(text.second);
    return paths;
}

} // namespace

std::optional<QStringList> collectInputTexts(const QStringList &arguments, std::optional<QTemporaryDir> &links,
                                             bool naturalOrder)
{
    QStringList texts;
    for (const QString &argument : arguments) {
        QStringList found;
        if (QFileInfo(argument).isDir()) {
            found = textsInFolder(argument, links, naturalOrder);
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
