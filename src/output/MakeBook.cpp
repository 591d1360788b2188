#include "output/MakeBook.h"

#include "core/SystemError.h"

#include "output/BookCharacters.h"
#include "output/BookFileName.h"
#include "output/EpubArchive.h"
#include "output/EpubSource.h"
#include "output/Kf8Writer.h"
#include "output/MakeMobi.h"
#include "output/StagingFolder.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

namespace {

bool hasChapters(const Book &book)
{
    for (const Volume &volume : book) {
        if (!volume.list.isEmpty())
            return true;
    }
    return false;
}

MakeBookResult fail(StatusView &view, MakeBookResult::Failure failure, const QString &message)
{
    view.showMessage(UserMessage::withOk(message));
    MakeBookResult result;
    result.failure = failure;
    result.message = message;
    return result;
}

// A stop ends the job without a message; the staging folder goes with the run.
MakeBookResult cancelled(StatusView &view)
{
    view.Close();
    MakeBookResult result;
    result.failure = MakeBookResult::Failure::Cancelled;
    return result;
}

// The cover saved for this run, or else the default one; the book names it either way.
bool ensureCover(const QString &sourceDir, const MakeBookOptions &options)
{
    const QString path = sourceDir + QStringLiteral("cover.png");
    if (QFileInfo::exists(path))
        return true;
    return options.saveDefaultCover && options.saveDefaultCover(path) && QFileInfo::exists(path);
}

// Moves a finished file of the staging folder to its final name in one step, replacing an
// earlier book; answers the reason when it could not.
QString publish(const QString &from, const QString &to)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return QString();
    return QStringLiteral("%1：%2").arg(to, systemErrorText(errno));
}

// Our KF8 writer, with the cover picture the EPUB source tree holds.
QString writeAzw3File(const Workspace &workspace, const QString &sourceDir, const QByteArray &font, const QString &path,
                      StatusView &view)
{
    QFile cover(sourceDir + QStringLiteral("cover.png"));
    if (!cover.open(QIODevice::ReadOnly))
        return QStringLiteral("封面图片 cover.png 无法读取");
    view.Text(QStringLiteral("正在生成AZW3格式书籍"));
    return writeAzw3(workspace.Parm.BookPram, workspace.TxtLines, workspace.BookJson, cover.readAll(), font, path,
                     view);
}

} // namespace

MakeBookResult MakeBook(Workspace &workspace, StatusView &view, const MakeBookOptions &options,
                        const std::stop_token &stop)
{
    const QString sourceFailed = QStringLiteral("创建配置文件发生错误");
    const auto sourceFailure = [&](const QString &reason) {
        return fail(view, MakeBookResult::Failure::Epub, sourceFailed + QStringLiteral("：") + reason);
    };
    const auto packFailure = [&](const QString &reason) {
        return fail(view, MakeBookResult::Failure::Epub, QStringLiteral("打包EPUB文件发生错误：") + reason);
    };
    const TBookPram &book = workspace.Parm.BookPram;
    view.Text(QStringLiteral("正在生成临时文件"));
    if (!hasChapters(workspace.BookJson))
        return fail(view, MakeBookResult::Failure::Epub, sourceFailed + QStringLiteral("：没有章节"));

    const StagingFolder staging(workDirWithSlash(book));
    if (!staging.isValid())
        return sourceFailure(staging.failure());
    const QString &sourceDir = staging.path();
    QString failure;
    std::optional<QStringList> entries = BuildEpubSource(workspace, view, sourceDir, &failure, stop);
    if (stop.stop_requested())
        return cancelled(view);
    if (!entries)
        return sourceFailure(failure);
    if (!ensureCover(sourceDir, options)) {
        view.Memo(QStringLiteral("封面图片 cover.png 无法保存"));
        return sourceFailure(sourceDir + QStringLiteral("cover.png：封面图片无法保存"));
    }
    entries->append(QStringLiteral("cover.png"));

    view.Text(QStringLiteral("正在打包成EPUB格式"));
    const QString fileStem = bookFileStem(book);
    const QString stagedEpub = sourceDir + fileStem + QStringLiteral(".epub");
    const QString stem = workDirWithSlash(book) + fileStem;
    MakeBookResult result;
    result.epubPath = stem + QStringLiteral(".epub");
    if (const QString problem = packEpub(sourceDir, *entries, stagedEpub); !problem.isEmpty())
        return packFailure(problem);
    if (stop.stop_requested())
        return cancelled(view);

    const TRunPram &run = workspace.Parm.RunPram;
    const bool makeMobi = options.makeMobi && run.MakeMobi;
    if (!makeMobi && !run.MakeAzw3) {
        if (const QString problem = publish(stagedEpub, result.epubPath); !problem.isEmpty())
            return packFailure(problem);
        view.Close();
        return result;
    }

    QString message;
    MakeBookResult::Failure bookFailure = MakeBookResult::Failure::None;
    if (makeMobi) {
        // The title of the conversion frame names the stage.
        view.Text(QStringLiteral("正在转换为MOBI格式书籍"));
        if (book.vertical || !book.fontFile.isEmpty())
            view.Memo(QStringLiteral("MOBI 格式不支持竖排和嵌入字体：MOBI 书籍按横排、阅读器自带字体生成"));
        const StagedBook staged{sourceDir, stagedEpub, sourceDir + fileStem + QStringLiteral(".mobi")};
        message = MakeMobi(workspace, view, staged, &result.mobiConverter, stop);
        if (stop.stop_requested())
            return cancelled(view);
        if (message.isEmpty()) {
            result.mobiPath = stem + QStringLiteral(".mobi");
            if (const QString problem = publish(staged.mobiPath, result.mobiPath); !problem.isEmpty()) {
                result.mobiPath.clear();
                message = QStringLiteral("创建Mobi失败：") + problem;
            }
        }
        if (!message.isEmpty())
            bookFailure = MakeBookResult::Failure::Mobi;
    }
    // A failed MOBI does not keep the AZW3 from being made, nor the other way round.
    if (run.MakeAzw3) {
        const QString staged = sourceDir + fileStem + QStringLiteral(".azw3");
        const FontSubset font = bookFontSubset(workspace);
        QString problem = font.failure.isEmpty() ? writeAzw3File(workspace, sourceDir, font.font, staged, view)
                                                 : QStringLiteral("嵌入字体失败：") + font.failure;
        if (stop.stop_requested())
            return cancelled(view);
        if (problem.isEmpty()) {
            result.azw3Path = stem + QStringLiteral(".azw3");
            problem = publish(staged, result.azw3Path);
        }
        if (!problem.isEmpty()) {
            result.azw3Path.clear();
            message += (message.isEmpty() ? QString() : QStringLiteral("\n")) + QStringLiteral("创建AZW3失败：")
                + problem;
            if (bookFailure == MakeBookResult::Failure::None)
                bookFailure = MakeBookResult::Failure::Azw3;
        }
    }
    // An unwanted EPUB goes once another book is there; with none it is all the run leaves.
    if (!run.SaveEpup && (!result.mobiPath.isEmpty() || !result.azw3Path.isEmpty()))
        QFile::remove(stagedEpub);
    // The archive stays in the staging folder only when it is wanted.
    if (!QFileInfo::exists(stagedEpub) || !publish(stagedEpub, result.epubPath).isEmpty())
        result.epubPath.clear();
    if (!message.isEmpty()) {
        MakeBookResult failed = fail(view, bookFailure, message);
        failed.mobiConverter = result.mobiConverter;
        failed.epubPath = result.epubPath;
        failed.mobiPath = result.mobiPath;
        failed.azw3Path = result.azw3Path;
        return failed;
    }
    view.Close();
    return result;
}
