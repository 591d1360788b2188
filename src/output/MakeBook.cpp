#include "output/MakeBook.h"

#include "output/BookFileName.h"
#include "output/EpubArchive.h"
#include "output/EpubSource.h"
#include "output/MakeMobi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

// A stop ends the job without a message; the source tree goes as after any run.
MakeBookResult cancelled(StatusView &view, const QString &sourceDir)
{
    if (!sourceDir.isEmpty())
        QDir(sourceDir).removeRecursively();
    view.Close();
    MakeBookResult result;
    result.failure = MakeBookResult::Failure::Cancelled;
    return result;
}

// The cover saved before the job, or else the default one; the book names it either way.
bool ensureCover(const QString &sourceDir, const MakeBookOptions &options)
{
    const QString path = sourceDir + QStringLiteral("cover.png");
    if (QFileInfo::exists(path))
        return true;
    return options.saveDefaultCover && options.saveDefaultCover(path) && QFileInfo::exists(path);
}

} // namespace

MakeBookResult MakeBook(Workspace &workspace, StatusView &view, const MakeBookOptions &options,
                        const std::stop_token &stop)
{
    const QString sourceFailed = QStringLiteral("创建配置文件发生错误");
    const TBookPram &book = workspace.Parm.BookPram;
    view.Text(QStringLiteral("正在生成临时文件"));
    if (!hasChapters(workspace.BookJson))
        return fail(view, MakeBookResult::Failure::Epub, sourceFailed);

    std::optional<QStringList> entries = BuildEpubSource(workspace, view);
    const QString sourceDir = GetEpubSourceDir(book);
    if (!entries || sourceDir.isEmpty())
        return fail(view, MakeBookResult::Failure::Epub, sourceFailed);
    if (stop.stop_requested())
        return cancelled(view, sourceDir);
    if (!ensureCover(sourceDir, options)) {
        view.Memo(QStringLiteral("封面图片 cover.png 无法保存"));
        return fail(view, MakeBookResult::Failure::Epub, sourceFailed);
    }
    entries->append(QStringLiteral("cover.png"));

    view.Text(QStringLiteral("正在打包成EPUB格式"));
    const QString stem = workDirWithSlash(book) + BookFileName(book.BookName);
    MakeBookResult result;
    result.epubPath = stem + QStringLiteral(".epub");
    if (!PackEpub(sourceDir, *entries, result.epubPath))
        return fail(view, MakeBookResult::Failure::Epub, QStringLiteral("打包EPUB件发生错误"));

    if (stop.stop_requested()) {
        QFile::remove(result.epubPath);
        return cancelled(view, sourceDir);
    }
    if (!options.makeMobi) {
        QDir(sourceDir).removeRecursively();
        view.Close();
        return result;
    }

    const QString message = MakeMobi(workspace.Parm, view);
    if (!message.isEmpty()) {
        MakeBookResult failed = fail(view, MakeBookResult::Failure::Mobi, message);
        if (QFileInfo::exists(result.epubPath))
            failed.epubPath = result.epubPath;
        return failed;
    }
    result.mobiPath = stem + QStringLiteral(".mobi");
    if (!QFileInfo::exists(result.epubPath))
        result.epubPath.clear();
    view.Close();
    return result;
}
