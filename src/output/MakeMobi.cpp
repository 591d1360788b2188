#include "output/MakeMobi.h"

#include "output/BookFileName.h"
#include "output/ConverterProcess.h"
#include "output/EpubSource.h"
#include "output/MobiConverter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

const QString MobiSuccessMarker = QStringLiteral("成功创建 Mobi 域名文件");

QString MakeMobi(const MobiParm &parm, StatusView &view)
{
    const QString failed = QStringLiteral("创建Mobi失败");
    const QString dir = workDirWithSlash(parm.BookPram);
    const QString stem = dir + BookFileName(parm.BookPram.BookName);
    const QString epubPath = stem + QStringLiteral(".epub");
    const QString mobiPath = stem + QStringLiteral(".mobi");

    const MobiConverterSearch search = FindMobiConverter();
    if (!search.converter) {
        view.Memo(search.lookedFor);
        return failed;
    }
    const MobiConverter &converter = *search.converter;
    const ConverterProcessResult run = RunConverter(converter.program, converter.arguments(epubPath, mobiPath),
                                                    dir.isEmpty() ? QDir::currentPath() : dir, &view);
    if (!run.started)
        view.Memo(QStringLiteral("无法启动转换程序 %1").arg(converter.program));

    QDir(dir + QStringLiteral("xml")).removeRecursively();
    if (!parm.RunPram.SaveEpup)
        QFile::remove(epubPath);

    const bool converted = converter.kind == MobiConverter::Kind::KindleGen
        ? QString::fromUtf8(run.output).contains(MobiSuccessMarker)
        : run.exitCode == 0;
    if (run.started && run.exitedNormally && converted && QFileInfo::exists(mobiPath))
        return QString();
    return failed;
}
