#include "cli/RawArguments.h"

#include "core/Settings.h"
#include "text/TextDecoder.h"

#include <QStringDecoder>

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::optional<QString> validUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// A link to the file at path, named as the ANSI code page reads its name; nothing when path
// names no file or the link cannot be made.
std::optional<QString> readableLink(const QByteArray &path, const QString &codePage,
                                    std::optional<QTemporaryDir> &links)
{
    struct stat status { };
    char resolved[PATH_MAX];
    if (stat(path.constData(), &status) != 0 || !S_ISREG(status.st_mode) || !realpath(path.constData(), resolved))
        return std::nullopt;
    const QByteArray absolute(resolved);
    const QString name = decodeText(absolute.mid(absolute.lastIndexOf('/') + 1), LoadMode::Ansi, codePage);
    if (!links)
        links.emplace();
    if (!links->isValid())
        return std::nullopt;
    const QString link = links->filePath(name);
    if (symlink(resolved, QFile::encodeName(link).constData()) != 0)
        return std::nullopt;
    return link;
}

} // namespace

QStringList rawArguments(int argc, char *argv[], std::optional<QTemporaryDir> &links)
{
    QStringList arguments;
    QString codePage;
    for (int i = 1; i < argc; ++i) {
        const QByteArray bytes(argv[i]);
        if (std::optional<QString> text = validUtf8(bytes)) {
            arguments.append(std::move(*text));
            continue;
        }
        if (codePage.isEmpty())
            codePage = readAnsiCodePage(SettingsFile());
        arguments.append(readableLink(bytes, codePage, links).value_or(decodeText(bytes, LoadMode::Ansi, codePage)));
    }
    return arguments;
}
