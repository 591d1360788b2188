#include "output/EpubSource.h"

#include "core/SystemError.h"
#include "output/EpubTemplates.h"

#include <QDir>
#include <QFile>

#include <cerrno>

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
    bytes.reserve(utf8.size() + utf8.size() / 32 + 5);
    bytes.append("\xEF\xBB\xBF");
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if (c == '\r') {
            if (i + 1 < utf8.size() && utf8[i + 1] == '\n')
                ++i;
            bytes.append("\r\n");
        } else if (c == '\n') {
            bytes.append("\r\n");
        } else {
            bytes.append(c);
        }
    }
    if (!utf8.isEmpty() && !bytes.endsWith("\r\n"))
        bytes.append("\r\n");
    return bytes;
}

std::optional<QString> WriteEpubFile(const QString &sourceDir, const QString &name, const QString &text,
                                     QString *failure)
{
    QString entry = name;
    if (name.toLower() == QLatin1String("container.xml")) {
        const QString folder = sourceDir + QStringLiteral("META-INF");
        if (!QDir().mkpath(folder)) {
            if (failure)
                *failure = QStringLiteral("%1：无法创建文件夹").arg(folder);
            return std::nullopt;
        }
        entry = QStringLiteral("META-INF/") + name;
    }
    const QByteArray bytes = name == QLatin1String("mimetype") ? text.toLatin1() : epubFileBytes(text);
    QFile file(sourceDir + entry);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush()) {
        // A full disk shows only as a failed write; the system's own words say which.
        const int code = errno;
        if (failure)
            *failure = QStringLiteral("%1：%2").arg(file.fileName(), code ? systemErrorText(code) : file.errorString());
        return std::nullopt;
    }
    return entry;
}

namespace {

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

std::optional<QStringList> BuildEpubSource(Workspace &workspace, StatusView &view, const QString &dir, QString *failure,
                                           const std::stop_token &stop)
{
    ProgressBarHider hider(view);
    TBookPram &book = workspace.Parm.BookPram;
    const QString identifier = bookIdentifier(MakeBookUuid());
    view.Text(QStringLiteral("正在生成配置文件"));

    const std::pair<QString, QString> documents[] = {
        {QStringLiteral("mimetype"), epubMimetype},
        {QStringLiteral("page_styles.css"), epubPageStyles},
        {QStringLiteral("container.xml"), epubContainerXml},
        {QStringLiteral("titlepage.xhtml"), MakeTitlePage(workspace.Parm.RunPram)},
        {QStringLiteral("stylesheet.css"), MakeStyleSheet(book)},
        {QStringLiteral("content.opf"), makeContentOpf(book, workspace.BookJson, identifier)},
        {QStringLiteral("toc.ncx"), makeTocNcx(book, workspace.BookJson, identifier)},
    };
    QStringList entries;
    for (const auto &[name, text] : documents) {
        const std::optional<QString> entry = WriteEpubFile(dir, name, text, failure);
        if (!entry)
            return std::nullopt;
        entries.append(*entry);
    }

    qsizetype chapters = 0;
    for (const Volume &volume : workspace.BookJson)
        chapters += volume.list.size();
    view.Max(chapters);
    view.Text(QStringLiteral("正在生成页面文件"));
    int number = 0;
    const Book &volumes = workspace.BookJson;
    for (qsizetype v = 0; v < volumes.size(); ++v) {
        for (qsizetype c = 0; c < volumes[v].list.size(); ++c) {
            if (stop.stop_requested())
                return std::nullopt;
            view.PoserVialue(number + 1);
            const Chapter &chapter = volumes[v].list[c];
            const QString page = MakeChapterPage(
                chapter.item, MakeChapterBody(book, workspace.TxtLines, chapter, chapterPageFrame(volumes, v, c)));
            const std::optional<QString> entry = WriteEpubFile(dir, QStringLiteral("Html_%1.html").arg(number), page,
                                                               failure);
            if (!entry)
                return std::nullopt;
            entries.append(*entry);
            ++number;
        }
    }
    view.Text(QStringLiteral("页面文件生成完成"));
    return entries;
}
