#include "output/MobiConverter.h"

#include "core/Settings.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString kindleGenName = QStringLiteral("kindlegen");
const QString ebookConvertName = QStringLiteral("ebook-convert");

QString findProgram(const QString &pathOrName)
{
    if (!pathOrName.contains(QLatin1Char('/')))
        return QStandardPaths::findExecutable(pathOrName);
    const QFileInfo file(pathOrName);
    return file.isFile() && file.isExecutable() ? file.absoluteFilePath() : QString();
}

MobiConverter::Kind kindOf(const QString &program)
{
    QString name = QFileInfo(program).fileName();
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    return name.compare(ebookConvertName, Qt::CaseInsensitive) == 0 ? MobiConverter::Kind::EbookConvert
                                                                      : MobiConverter::Kind::KindleGen;
}

} // namespace

QStringList MobiConverter::arguments(const QString &epubPath, const QString &mobiPath) const
{
    if (kind == Kind::EbookConvert)
        return {epubPath, mobiPath};
    return {QStringLiteral("-dont_append_source"), epubPath};
}

MobiConverterSearch FindMobiConverter(const SettingsFile &settings)
{
    MobiConverterSearch search;
    QStringList places;

    const QString configured = ReadConverter(settings).trimmed();
    if (!configured.isEmpty()) {
        places.append(QStringLiteral("设置项 converter（%1）").arg(configured));
        const QString program = findProgram(configured);
        if (!program.isEmpty()) {
            search.converter = MobiConverter{program, kindOf(program)};
            return search;
        }
    }

    const QString exeDir = executableDir();
    places.append(QStringLiteral("PATH 与 %1 中的 %2").arg(exeDir, kindleGenName));
    QString program = QStandardPaths::findExecutable(kindleGenName);
    if (program.isEmpty())
        program = QStandardPaths::findExecutable(kindleGenName, {exeDir});
    if (!program.isEmpty()) {
        search.converter = MobiConverter{program, MobiConverter::Kind::KindleGen};
        return search;
    }

    places.append(QStringLiteral("PATH 中的 %1").arg(ebookConvertName));
    program = QStandardPaths::findExecutable(ebookConvertName);
    if (!program.isEmpty()) {
        search.converter = MobiConverter{program, MobiConverter::Kind::EbookConvert};
        return search;
    }

    search.lookedFor = QStringLiteral("未找到MOBI转换程序，已查找：") + places.join(QStringLiteral("；"));
    return search;
}
