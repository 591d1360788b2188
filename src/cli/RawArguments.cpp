/*
 * Turns argv into strings: valid UTF-8 is taken as is, and other bytes are decoded in the
 * settings' ANSI code page, preferring a symlink with the decoded name in a temporary folder when
 * the bytes name a regular file. textFolder follows such a link back so books land beside the real
 * text.
 */
#include "cli/RawArguments.h"

#include "core/Settings.h"
#include "text/TextDecoder.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString linksTemplate() { return QDir::tempPath() + QStringLiteral("/quirn-names-XXXXXX"); }

std::optional<QString> validUtf8(const QByteArray &bytes)
{
    // Stateless, so each argument is checked on its own and hasError reflects only these bytes.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace

std::optional<QString> readableLink(const QByteArray &path, const QString &codePage,
                                    std::optional<QTemporaryDir> &links)
{
    struct stat status { };
    char resolved[PATH_MAX];
    // Only regular files get a link; realpath makes the target absolute, so the link does not
    // depend on the working directory.
    if (stat(path.constData(), &status) != 0 || !S_ISREG(status.st_mode) || !realpath(path.constData(), resolved))
        return std::nullopt;
    const QByteArray absolute(resolved);
    // Only the last path component is decoded; it becomes the link's name.
    const QString name = decodeText(absolute.mid(absolute.lastIndexOf('/') + 1), LoadMode::Ansi, codePage);
    // The temporary folder is made at the first link and reused for the rest.
    if (!links)
        links.emplace(linksTemplate());
    if (!links->isValid())
        return std::nullopt;
    const QString link = links->filePath(name);
    if (symlink(resolved, QFile::encodeName(link).constData()) != 0)
        return std::nullopt;
    return link;
}

QString textFolder(const QString &path)
{
    const QFileInfo text(path);
    // The template without its six X's, so it matches every folder made from linksTemplate.
    const QString linksPrefix = linksTemplate().chopped(6);
    if (text.isSymLink() && text.absolutePath().startsWith(linksPrefix))
        return QFileInfo(text.symLinkTarget()).absolutePath();
    return text.absolutePath();
}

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
        // The settings are read once, and only when an argument is not UTF-8.
        if (codePage.isEmpty())
            codePage = readAnsiCodePage(SettingsFile());
        // An argument that names no regular file is still decoded, as plain text.
        arguments.append(readableLink(bytes, codePage, links).value_or(decodeText(bytes, LoadMode::Ansi, codePage)));
    }
    return arguments;
}
