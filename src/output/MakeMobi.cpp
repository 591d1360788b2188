#include "output/MakeMobi.h"

#include "output/ConverterProcess.h"
#include "output/MobiConverter.h"

#include <QFile>
#include <QFileInfo>

const QString MobiSuccessMarker = QStringLiteral("成功创建 Mobi 域名文件");

bool looksLikeMobi(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(68).mid(60) == "BOOKMOBI";
}

QString MakeMobi(const MobiParm &parm, StatusView &view, const QString &epubPath, const QString &mobiPath)
{
    const QString failed = QStringLiteral("创建Mobi失败");
    const MobiConverterSearch search = FindMobiConverter();
    if (!search.converter) {
        view.Memo(search.lookedFor);
        return failed;
    }
    const MobiConverter &converter = *search.converter;
    const ConverterProcessResult run = RunConverter(converter.program, converter.arguments(epubPath, mobiPath),
                                                    QFileInfo(epubPath).absolutePath(), &view);
    if (!run.started)
        view.Memo(QStringLiteral("无法启动转换程序 %1").arg(converter.program));
    if (!parm.RunPram.SaveEpup)
        QFile::remove(epubPath);

    const bool converted = converter.kind == MobiConverter::Kind::KindleGen
        ? QString::fromUtf8(run.output).contains(MobiSuccessMarker)
        : run.exitCode == 0;
    if (run.started && run.exitedNormally && converted && looksLikeMobi(mobiPath))
        return QString();
    // Whatever a failed or killed converter wrote is no book.
    QFile::remove(mobiPath);
    return failed;
}
