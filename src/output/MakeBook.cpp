#include "output/MakeBook.h"

#include "core/SystemError.h"

#include "output/BookCharacters.h"
#include "output/BookFileName.h"
#include "output/EpubArchive.h"
#include "output/EpubSource.h"
#include "output/Kf8Writer.h"
#include "output/EpubCover.h"
#include "output/MakeMobi.h"
#include "text/ChineseScript.h"
#include "output/MobiConverter.h"
#include "output/StagingFolder.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <future>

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

// Collects the notes of a book made beside the EPUB, for the run's view once that is free;
// progress from two threads at once would only confuse it.
class NoteCollector final : public StatusView {
public:
    void Text(const QString &) override { }
    void showMessage(const UserMessage &) override { }
    void PBShow(bool) override { }
    void Memo(const QString &line) override { m_lines.append(line); }
    void Close() override { }
    void replay(StatusView &view) const
    {
        for (const QString &line : m_lines)
            view.Memo(line);
    }

protected:
    void showPercent(int) override { }

private:
    QStringList m_lines;
};

// A book our own writers make from the book model and the cover alone, so it is made on its
// own thread while the EPUB is packed.
struct BesideEpub {
    NoteCollector notes;
    std::future<QString> message;

    bool started() const { return message.valid(); }
    QString wait(StatusView &view)
    {
        const QString result = message.get();
        notes.replay(view);
        return result;
    }
};

bool mobiByOwnWriter(const Workspace &workspace)
{
    const MobiConverterSearch search = findMobiConverter(workspace.settings);
    return search.converter && search.converter->kind == MobiConverter::Kind::Builtin;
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
                      StatusView &view, const std::stop_token &stop)
{
    QFile cover(sourceDir + QStringLiteral("cover.png"));
    if (!cover.open(QIODevice::ReadOnly))
        return QStringLiteral("封面图片 cover.png 无法读取");
    return writeAzw3(workspace.Parm.BookPram, workspace.TxtLines, workspace.BookJson, cover.readAll(), font, path, view,
                     stop);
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
    if (!staging.isValid()) {
        return fail(view, MakeBookResult::Failure::Epub,
                    QStringLiteral("无法写入保存目录（可在主界面更换）：") + staging.failure());
    }
    const QString &sourceDir = staging.path();
    // The cover is drawn while the pages are made; the books beside the EPUB start from it.
    const std::shared_future<bool> coverSaved = std::async(std::launch::async, [&] {
                                                    return ensureCover(sourceDir, options);
                                                }).share();
    // Settled before the books made beside the EPUB read it.
    if (workspace.Parm.BookPram.Space == 0)
        workspace.Parm.BookPram.Space = 3;
    workspace.Parm.BookPram.language = chineseLanguageTag(detectChineseScript(workspace.TxtLines));

    const QString fileStem = bookFileStem(book);
    const QString stagedEpub = sourceDir + fileStem + QStringLiteral(".epub");
    const QString stem = workDirWithSlash(book) + fileStem;
    const TRunPram &run = workspace.Parm.RunPram;
    const bool makeMobi = options.makeMobi && run.MakeMobi;
    // Our own writers need no EPUB: they run beside it. The archive is no concern of theirs.
    const StagedBook stagedMobi{sourceDir, QString(), sourceDir + fileStem + QStringLiteral(".mobi")};
    const QString stagedAzw3 = sourceDir + fileStem + QStringLiteral(".azw3");
    BesideEpub mobi;
    QString mobiConverter;
    if (makeMobi && mobiByOwnWriter(workspace)) {
        mobi.message = std::async(std::launch::async, [&] {
            return coverSaved.get() ? MakeMobi(workspace, mobi.notes, stagedMobi, &mobiConverter, stop) : QString();
        });
    }
    BesideEpub azw3;
    if (run.MakeAzw3) {
        azw3.message = std::async(std::launch::async, [&] {
            if (!coverSaved.get())
                return QString();
            const FontSubset font = bookFontSubset(workspace);
            return font.failure.isEmpty() ? writeAzw3File(workspace, sourceDir, font.font, stagedAzw3, azw3.notes, stop)
                                          : QStringLiteral("嵌入字体失败：") + font.failure;
        });
    }

    MakeBookResult result;
    result.epubPath = stem + QStringLiteral(".epub");
    EpubArchive archive(stagedEpub);
    QString failure;
    // The package names the cover picture, and whether it goes in as a JPEG is known once it
    // is drawn: the pages wait for it.
    std::optional<EpubCover> cover;
    if (coverSaved.get()) {
        QFile coverFile(sourceDir + QStringLiteral("cover.png"));
        errno = 0;
        if (!coverFile.open(QIODevice::ReadOnly))
            return sourceFailure(QStringLiteral("%1：%2").arg(
                coverFile.fileName(), errno ? systemErrorText(errno) : coverFile.errorString()));
        cover = epubCover(coverFile.readAll());
    }
    const CoverItem coverItem = cover ? CoverItem{cover->name, cover->mediaType} : CoverItem{};
    const bool built = archive.isOk() && BuildEpubSource(workspace, view, archive, &failure, stop, coverItem);
    if (stop.stop_requested())
        return cancelled(view);
    if (!failure.isEmpty())
        return sourceFailure(failure);
    // Without a cover the run ends here, whatever the books beside the EPUB answer.
    if (!coverSaved.get()) {
        view.Memo(QStringLiteral("封面图片 cover.png 无法保存"));
        return sourceFailure(sourceDir + QStringLiteral("cover.png：封面图片无法保存"));
    }
    if (built)
        archive.add(cover->name, std::move(cover->bytes));
    view.Text(QStringLiteral("正在打包成EPUB格式"));
    if (const QString problem = archive.finish(); !problem.isEmpty())
        return packFailure(problem);
    if (stop.stop_requested())
        return cancelled(view);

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
        if (mobi.started()) {
            message = mobi.wait(view);
            result.mobiConverter = mobiConverter;
        } else {
            const StagedBook staged{sourceDir, stagedEpub, stagedMobi.mobiPath};
            message = MakeMobi(workspace, view, staged, &result.mobiConverter, stop);
        }
        if (stop.stop_requested())
            return cancelled(view);
        if (message.isEmpty()) {
            result.mobiPath = stem + QStringLiteral(".mobi");
            if (const QString problem = publish(stagedMobi.mobiPath, result.mobiPath); !problem.isEmpty()) {
                result.mobiPath.clear();
                message = QStringLiteral("创建Mobi失败：") + problem;
            }
        }
        if (!message.isEmpty())
            bookFailure = MakeBookResult::Failure::Mobi;
    }
    // A failed MOBI does not keep the AZW3 from being made, nor the other way round.
    if (run.MakeAzw3) {
        view.Text(QStringLiteral("正在生成AZW3格式书籍"));
        QString problem = azw3.wait(view);
        if (stop.stop_requested())
            return cancelled(view);
        if (problem.isEmpty()) {
            result.azw3Path = stem + QStringLiteral(".azw3");
            problem = publish(stagedAzw3, result.azw3Path);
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
