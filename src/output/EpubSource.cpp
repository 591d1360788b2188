/*
 * Builds every document of an EPUB book straight into an EpubArchive. BuildEpubSource makes the
 * font subset, the style sheet, the package, the navigation documents and the cover page, then
 * each chapter page in book order. Every text document goes through addEpubDocument, which turns
 * it into UTF-8 with a byte-order mark and CR LF line breaks. The version given by bookEpubVersion
 * picks between the EPUB 2 and EPUB 3 builders and page names. Progress goes to the StatusView,
 * and ProgressBarHider hides its bar on every return.
 */
#include "output/EpubSource.h"

#include "output/BookCharacters.h"
#include "output/BookLook.h"
#include "output/Epub3Templates.h"
#include "output/EpubTemplates.h"
#include "output/FontSubset.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>

// An empty directory, or one already ending in "/", is returned as it is; "/books" becomes
// "/books/".
QString workDirWithSlash(const TBookPram &book)
{
    if (book.WorkDir.isEmpty() || book.WorkDir.endsWith(QLatin1Char('/')))
        return book.WorkDir;
    return book.WorkDir + QLatin1Char('/');
}

QByteArray epubFileBytes(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    QByteArray bytes;
    // Room for the three mark bytes, a CR for roughly every 32nd byte, and a closing CR LF.
    bytes.reserve(utf8.size() + utf8.size() / 32 + 5);
    bytes.append("\xEF\xBB\xBF");
    const char *const end = utf8.constEnd();
    const char *run = utf8.constBegin();
    // Copies the runs between breaks; a lone CR, a lone LF and a CR LF pair each become one CR LF,
    // so "a\nb\r\nc\r" becomes "a\r\nb\r\nc\r\n".
    for (const char *p = run; p < end; ++p) {
        if (*p != '\r' && *p != '\n')
            continue;
        bytes.append(run, p - run);
        if (*p == '\r' && p + 1 < end && p[1] == '\n')
            ++p;
        bytes.append("\r\n", 2);
        run = p + 1;
    }
    bytes.append(run, end - run);
    // The final break is added only when it is missing; an empty text yields the mark alone.
    if (!utf8.isEmpty() && !bytes.endsWith("\r\n"))
        bytes.append("\r\n");
    return bytes;
}

void addEpubDocument(EpubArchive &archive, const QString &name, const QString &text)
{
    // mimetype is stored as Latin-1 with no mark and no line break, so its bytes are exactly the
    // media type.
    if (name == QLatin1String("mimetype"))
        archive.add(name, text.toLatin1());
    else if (name.toLower() == QLatin1String("container.xml"))
        archive.add(QStringLiteral("META-INF/") + name, epubFileBytes(text));
    else
        archive.add(name, epubFileBytes(text));
}

namespace {

// The book's font cut down to its characters, with the file it goes into; an empty file when
// the book embeds no font, nothing on failure.
std::optional<std::pair<EmbeddedFontFile, QByteArray>> makeEmbeddedFont(const Workspace &workspace, StatusView &view,
                                                                        QString *failure)
{
    const TBookPram &book = workspace.Parm.BookPram;
    // The empty href is what later tells callers there is no font; an empty optional is kept for
    // failure.
    if (book.fontFile.isEmpty())
        return std::pair{EmbeddedFontFile{}, QByteArray()};
    view.Text(QStringLiteral("正在裁剪嵌入字体"));
    const FontSubset subset = bookFontSubset(workspace);
    // failure may be null; the caller then learns only that the build returned false.
    if (!subset.failure.isEmpty()) {
        if (failure)
            *failure = QStringLiteral("嵌入字体失败：") + subset.failure;
        return std::nullopt;
    }
    const QString suffix = fontFileSuffix(subset.font);
    EmbeddedFontFile font{embeddedFontFamily + QLatin1Char('.') + suffix, QString()};
    // EPUB 3 uses "font/" plus the suffix, for example "font/otf"; EPUB 2 uses the older
    // application types.
    if (bookEpubVersion(book) == 3)
        font.mediaType = QStringLiteral("font/") + suffix;
    else
        font.mediaType = suffix == QLatin1String("otf") ? QStringLiteral("application/vnd.ms-opentype")
                                                        : QStringLiteral("application/x-font-truetype");
    // Sizes are shown in whole KB by integer division.
    view.Memo(QStringLiteral("嵌入字体 %1：%2 KB（原字体文件 %3 KB）")
                  .arg(book.fontFile)
                  .arg(subset.font.size() / 1024)
                  .arg(QFileInfo(book.fontFile).size() / 1024));
    if (!subset.warning.isEmpty())
        view.Memo(QStringLiteral("警告：") + subset.warning);
    return std::pair{font, subset.font};
}

// Its destructor hides the progress bar, so a stop, a write failure and a normal end all hide it.
class ProgressBarHider {
public:
    explicit ProgressBarHider(StatusView &view)
        : m_view(view)
    {
    }
    ~ProgressBarHider() { m_view.PBShow(false); }
    ProgressBarHider(const ProgressBarHider &) = delete;
    ProgressBarHider &operator=(const ProgressBarHider &) = delete;

private:
    StatusView &m_view;
};

} // namespace

bool BuildEpubSource(Workspace &workspace, StatusView &view, EpubArchive &archive, QString *failure,
                     const std::stop_token &stop, const CoverItem &cover)
{
    ProgressBarHider hider(view);
    TBookPram &book = workspace.Parm.BookPram;
    // One identifier is shared by content.opf and toc.ncx, so both name the same book.
    const QString identifier = bookIdentifier(MakeBookUuid());

    // The rest of the build follows version, not book.epubVersion; the memo records a vertical
    // book whose requested version isn't 3.
    const int version = bookEpubVersion(book);
    if (book.vertical && book.epubVersion != 3)
        view.Memo(QStringLiteral("竖排书籍需要 EPUB 3：本书按 EPUB 3 生成"));
    std::optional<std::pair<EmbeddedFontFile, QByteArray>> fontFile = makeEmbeddedFont(workspace, view, failure);
    // makeEmbeddedFont has already filled failure.
    if (!fontFile)
        return false;
    const EmbeddedFontFile *font = &fontFile->first;
    view.Text(QStringLiteral("正在生成配置文件"));

    // The vertical-writing rules and @font-face are appended to the base sheet after a CR LF;
    // nothing is appended when both are empty.
    QString bookLook = verticalWritingCss(book);
    if (!font->href.isEmpty())
        bookLook += fontFaceCss(embeddedFontFamily, font->href);
    QString styleSheet = MakeStyleSheet(book);
    if (!bookLook.isEmpty())
        styleSheet += QStringLiteral("\r\n") + bookLook;
    const Book &volumes = workspace.BookJson;
    // The archive keeps the order of adding, so "mimetype" must stay first in this list.
    QList<std::pair<QString, QString>> documents{
        {QStringLiteral("mimetype"), epubMimetype},
        {QStringLiteral("page_styles.css"), epubPageStyles},
        {QStringLiteral("container.xml"), epubContainerXml},
        {QStringLiteral("titlepage.xhtml"),
         version == 3 ? MakeTitlePage3(workspace.Parm.RunPram, bookLanguage(book), cover)
                      : MakeTitlePage(workspace.Parm.RunPram, bookLanguage(book), cover)},
        {QStringLiteral("stylesheet.css"), styleSheet},
        {QStringLiteral("content.opf"),
         version == 3 ? makeContentOpf3(book, volumes, identifier, QDateTime::currentDateTimeUtc(), *font, cover)
                      : makeContentOpf(book, volumes, identifier, *font, cover)},
        {QStringLiteral("toc.ncx"), makeTocNcx(book, volumes, identifier)},
    };
    if (version == 3)
        documents.append({epubNavName, makeNavDocument(book, volumes)});
    for (const auto &[name, text] : std::as_const(documents))
        addEpubDocument(archive, name, text);
    if (!font->href.isEmpty())
        archive.add(font->href, std::move(fontFile->second));

    // The total chapter count becomes the progress bar's maximum.
    qsizetype chapters = 0;
    for (const Volume &volume : workspace.BookJson)
        chapters += volume.list.size();
    view.Max(chapters);
    view.Text(QStringLiteral("正在生成页面文件"));
    int number = 0;
    for (qsizetype v = 0; v < volumes.size(); ++v) {
        for (qsizetype c = 0; c < volumes[v].list.size(); ++c) {
            // Checked before each chapter, so a stop or a broken archive ends the build without
            // making further pages.
            if (stop.stop_requested() || !archive.isOk())
                return false;
            view.PoserVialue(number + 1);
            const Chapter &chapter = volumes[v].list[c];
            // MakeChapterBody may store a Space of 3 back into book.
            const QString body = MakeChapterBody(book, workspace.TxtLines, chapter, chapterPageFrame(volumes, v, c));
            const QString page = version == 3 ? MakeChapterPage3(chapter.item, body, bookLanguage(book))
                                              : MakeChapterPage(chapter.item, body, bookLanguage(book));
            // number runs across all volumes from 0, matching the numbering of chapterItems and
            // makeTocNcx, so file names, manifest and contents agree.
            addEpubDocument(archive, chapterPageName(number, version), page);
            ++number;
        }
    }
    view.Text(QStringLiteral("页面文件生成完成"));
    return archive.isOk();
}
