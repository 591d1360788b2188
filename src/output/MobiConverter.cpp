/*
 * Resolves the converter setting to a MobiConverter. An empty setting or "builtin" in any case
 * selects the built-in writer. A value containing '/' must be an executable file, while a bare
 * name is looked up on PATH and then beside the executable. The resolved file name decides the
 * kind, which in turn decides the arguments. When nothing is found, lookedFor lists where the
 * search went.
 */
#include "output/MobiConverter.h"

#include "core/Settings.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString ebookConvertName = QStringLiteral("ebook-convert");

QString findProgram(const QString &pathOrName)
{
    // A '/' anywhere makes the value a path, checked as it stands; otherwise it is a name to look
    // up.
    if (!pathOrName.contains(QLatin1Char('/')))
        return QStandardPaths::findExecutable(pathOrName);
    const QFileInfo file(pathOrName);
    return file.isFile() && file.isExecutable() ? file.absoluteFilePath() : QString();
}

MobiConverter::Kind kindOf(const QString &program)
{
    // Only the file name counts, compared case-insensitively with ".exe" stripped; any program not
    // named ebook-convert is treated as KindleGen.
    QString name = QFileInfo(program).fileName();
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    return name.compare(ebookConvertName, Qt::CaseInsensitive) == 0 ? MobiConverter::Kind::EbookConvert
                                                                    : MobiConverter::Kind::KindleGen;
}

} // namespace

const QString builtinConverterName = QStringLiteral("builtin");

QStringList MobiConverter::arguments(const QString &epubPath, const QString &mobiPath) const
{
    if (kind == Kind::EbookConvert)
        return {epubPath, mobiPath};
    // KindleGen gets no output path; it writes the book beside the archive.
    return {QStringLiteral("-dont_append_source"), epubPath};
}

QString MobiConverter::name() const { return kind == Kind::Builtin ? builtinConverterName : program; }

MobiConverterSearch findMobiConverter(const SettingsFile &settings)
{
    MobiConverterSearch search;
    const QString configured = readConverter(settings).trimmed();
    if (configured.isEmpty() || configured.compare(builtinConverterName, Qt::CaseInsensitive) == 0) {
        search.converter = MobiConverter{QString(), MobiConverter::Kind::Builtin};
        return search;
    }
    QString program = findProgram(configured);
    // The fallback to the executable's folder applies only to bare names, not to paths.
    if (program.isEmpty() && !configured.contains(QLatin1Char('/')))
        program = QStandardPaths::findExecutable(configured, {executableDir()});
    if (!program.isEmpty()) {
        search.converter = MobiConverter{program, kindOf(program)};
        return search;
    }
    search.lookedFor = QStringLiteral("未找到MOBI转换程序，已查找：设置项 converter（%1）").arg(configured);
    if (!configured.contains(QLatin1Char('/')))
        search.lookedFor += QStringLiteral("于 PATH 与 %1").arg(executableDir());
    return search;
}
