#include "output/MakeMobi.h"

#include "core/Settings.h"
#include "output/BookFileName.h"
#include "output/ConverterProcess.h"
#include "output/EpubSource.h"
#include "output/MobiConverter.h"
#include "output/MobiWriter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

const QString MobiSuccessMarker = QStringLiteral("成功创建 Mobi 域名文件");

namespace {

void removeSources(const MobiParm &parm, const QString &epubPath)
{
    QDir(workDirWithSlash(parm.BookPram) + QStringLiteral("xml")).removeRecursively();
    if (!parm.RunPram.SaveEpup)
        QFile::remove(epubPath);
}

// Our own writer, with the cover picture the EPUB source tree holds.
QString writeBuiltinMobi(const Workspace &workspace, const QString &mobiPath, StatusView &view)
{
    const TBookPram &book = workspace.Parm.BookPram;
    QFile cover(workDirWithSlash(book) + QStringLiteral("xml/cover.png"));
    if (!cover.open(QIODevice::ReadOnly))
        return QStringLiteral("封面图片 cover.png 无法读取");
    return WriteMobi(book, workspace.TxtLines, workspace.BookJson, cover.readAll(), mobiPath, view);
}

} // namespace

QString MakeMobi(const Workspace &workspace, StatusView &view, QString *converterUsed, const std::stop_token &stop)
{
    const MobiParm &parm = workspace.Parm;
    const QString failed = QStringLiteral("创建Mobi失败");
    const QString dir = workDirWithSlash(parm.BookPram);
    const QString stem = dir + BookFileName(parm.BookPram.BookName);
    const QString epubPath = stem + QStringLiteral(".epub");
    const QString mobiPath = stem + QStringLiteral(".mobi");

    const MobiConverterSearch search = FindMobiConverter(workspace.settings);
    if (!search.converter) {
        view.Memo(search.lookedFor);
        return failed;
    }
    const MobiConverter &converter = *search.converter;
    if (converterUsed)
        *converterUsed = converter.name();
    if (converter.kind == MobiConverter::Kind::Builtin) {
        const QString error = writeBuiltinMobi(workspace, mobiPath, view);
        removeSources(parm, epubPath);
        return error.isEmpty() ? QString() : failed + QStringLiteral("：") + error;
    }
    const QFileInfo before(mobiPath);
    const bool existedBefore = before.exists();
    const QDateTime modifiedBefore = before.lastModified();
    const std::chrono::seconds timeLimit(ReadConverterTimeout(workspace.settings));
    const ConverterProcessResult run = RunConverter(converter.program, converter.arguments(epubPath, mobiPath),
                                                    dir.isEmpty() ? QDir::currentPath() : dir, view, timeLimit, stop);
    if (!run.started)
        view.Memo(QStringLiteral("无法启动转换程序 %1").arg(converter.program));
    if (run.timedOut)
        view.Memo(QStringLiteral("转换程序运行超过 %1 秒，已被终止").arg(timeLimit.count()));

    removeSources(parm, epubPath);

    const bool converted = converter.kind == MobiConverter::Kind::KindleGen
        ? QString::fromUtf8(run.output).contains(MobiSuccessMarker)
        : run.exitCode == 0;
    if (run.started && run.exitedNormally && converted && QFileInfo::exists(mobiPath))
        return QString();
    // A converter killed mid-way leaves half a book: it goes, unless the run never touched it.
    const QFileInfo after(mobiPath);
    if ((run.timedOut || run.cancelled) && after.exists()
        && (!existedBefore || after.lastModified() != modifiedBefore))
        QFile::remove(mobiPath);
    return failed;
}
