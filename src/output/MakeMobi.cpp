/*
 * Makes the MOBI book in the staging folder. It uses the converter the settings choose: either the
 * built-in writer on the book model, or an external program run on the EPUB archive. The result is
 * then checked: the EPUB is removed unless SaveEpup is set, the output must carry the MOBI
 * signature, and any output from a failed run is deleted.
 */
#include "output/MakeMobi.h"

#include "core/Settings.h"
#include "output/ConverterProcess.h"
#include "output/MobiConverter.h"
#include "output/MobiWriter.h"

#include <QFile>

// Found as a substring of the program's UTF-8 output, and only checked for the KindleGen kind.
const QString mobiSuccessMarker = QStringLiteral("成功创建 Mobi 域名文件");

namespace {

// Our own writer, with the cover picture the EPUB source tree holds.
QString writeBuiltinMobi(const Workspace &workspace, const StagedBook &staged, StatusView &view,
                         const std::stop_token &stop)
{
    // The built-in writer takes its cover from the source tree, not from the EPUB archive.
    QFile cover(staged.sourceDir + QStringLiteral("cover.png"));
    if (!cover.open(QIODevice::ReadOnly))
        return QStringLiteral("封面图片 cover.png 无法读取");
    return writeMobi(workspace.Parm.BookPram, workspace.TxtLines, workspace.BookJson, cover.readAll(), staged.mobiPath,
                     view, stop);
}

// An external program's run; answers whether it reported success.
bool runExternalConverter(const MobiConverter &converter, const Workspace &workspace, const StagedBook &staged,
                          StatusView &view, const std::stop_token &stop)
{
    const std::chrono::seconds timeLimit(readConverterTimeout(workspace.settings));
    const ConverterProcessResult run = runConverter(converter.program,
                                                    converter.arguments(staged.epubPath, staged.mobiPath),
                                                    staged.sourceDir, view, timeLimit, stop);
    // These notes only explain the failure to the user; the result is decided at the return below.
    if (!run.started)
        view.Memo(QStringLiteral("无法启动转换程序 %1").arg(converter.program));
    if (run.timedOut)
        view.Memo(QStringLiteral("转换程序运行超过 %1 秒，已被终止").arg(timeLimit.count()));
    // KindleGen is judged by its printed marker and not by its exit code; other programs must exit
    // with 0.
    const bool converted = converter.kind == MobiConverter::Kind::KindleGen
        ? QString::fromUtf8(run.output).contains(mobiSuccessMarker)
        : run.exitCode == 0;
    // A run that did not start, ended abnormally or did not report success all count as failures.
    return run.started && run.exitedNormally && converted;
}

} // namespace

bool looksLikeMobi(const QString &path)
{
    QFile file(path);
    // read(68).mid(60) gives bytes 60 to 67; a file shorter than 68 bytes yields fewer bytes and
    // fails the comparison.
    return file.open(QIODevice::ReadOnly) && file.read(68).mid(60) == "BOOKMOBI";
}

QString MakeMobi(const Workspace &workspace, StatusView &view, const StagedBook &staged, QString *converterUsed,
                 const std::stop_token &stop)
{
    const QString failed = QStringLiteral("创建Mobi失败");
    const MobiConverterSearch search = findMobiConverter(workspace.settings);
    // With no converter, the places searched go to the log and only the generic failure is
    // returned.
    if (!search.converter) {
        view.Memo(search.lookedFor);
        return failed;
    }
    const MobiConverter &converter = *search.converter;
    // Recorded before the run, so a failure still names the converter.
    if (converterUsed)
        *converterUsed = converter.name();
    QString message;
    if (converter.kind == MobiConverter::Kind::Builtin) {
        if (const QString error = writeBuiltinMobi(workspace, staged, view, stop); !error.isEmpty())
            message = failed + QStringLiteral("：") + error;
    } else if (!runExternalConverter(converter, workspace, staged, view, stop)) {
        message = failed;
    }
    // Done whether or not the conversion worked; the built-in writer has an empty path and skips
    // this step.
    if (!workspace.Parm.RunPram.SaveEpup && !staged.epubPath.isEmpty())
        QFile::remove(staged.epubPath);
    // Even a reported success must leave a file with the MOBI signature.
    if (message.isEmpty() && !looksLikeMobi(staged.mobiPath))
        message = failed;
    // Whatever a failed or killed converter wrote is no book.
    if (!message.isEmpty())
        QFile::remove(staged.mobiPath);
    return message;
}
