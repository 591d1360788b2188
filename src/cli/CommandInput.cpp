#include "cli/CommandInput.h"

#include "cli/Console.h"

#include <QFile>

namespace {

std::optional<LoadMode> parseEncoding(const QString &value)
{
    const QString name = value.trimmed().toLower();
    if (name == QLatin1String("auto"))
        return LoadMode::Auto;
    if (name == QLatin1String("ansi"))
        return LoadMode::Ansi;
    if (name == QLatin1String("utf8") || name == QLatin1String("utf-8"))
        return LoadMode::UTF8;
    if (name == QLatin1String("unicode"))
        return LoadMode::Unicode;
    if (name == QLatin1String("bigunicode"))
        return LoadMode::BigEndianUnicode;
    return std::nullopt;
}

} // namespace

std::optional<LoadMode> encodingOption(const CliArgs &args)
{
    const std::optional<QString> value = args.value(QStringLiteral("encoding"));
    if (!value)
        return LoadMode::Auto;
    const std::optional<LoadMode> mode = parseEncoding(*value);
    if (!mode)
        printErr(QStringLiteral("unknown encoding: %1 (auto, ansi, utf8, unicode or bigunicode)\n").arg(*value));
    return mode;
}

QString unreadableReason(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return info.isSymLink() ? QStringLiteral("a link to nothing") : QStringLiteral("no such file");
    if (info.isDir())
        return QStringLiteral("it is a folder");
    if (!info.isFile())
        return QStringLiteral("not a regular file");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    return {};
}

std::optional<QFileInfo> readableFile(const QString &path)
{
    const QString reason = unreadableReason(path);
    if (reason.isEmpty())
        return QFileInfo(path);
    printErr(QStringLiteral("cannot read %1: %2\n").arg(path, reason));
    return std::nullopt;
}
