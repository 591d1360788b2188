#include "output/EpubSource.h"

#include "output/EpubTemplates.h"

#include <QDir>
#include <QFile>

QString workDirWithSlash(const TBookPram &book)
{
    if (book.WorkDir.isEmpty() || book.WorkDir.endsWith(QLatin1Char('/')))
        return book.WorkDir;
    return book.WorkDir + QLatin1Char('/');
}

QString GetEpubSourceDir(const TBookPram &book)
{
    const QString dir = workDirWithSlash(book) + QStringLiteral("xml/");
    return QDir().mkpath(dir) ? dir : QString();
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

std::optional<QString> WriteEpubFile(const QString &sourceDir, const QString &name, const QString &text)
{
    QString entry = name;
    if (name.toLower() == QLatin1String("container.xml")) {
        if (!QDir().mkpath(sourceDir + QStringLiteral("META-INF")))
            return std::nullopt;
        entry = QStringLiteral("META-INF/") + name;
    }
    const QByteArray bytes = name == QLatin1String("mimetype") ? text.toLatin1() : epubFileBytes(text);
    QFile file(sourceDir + entry);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush())
        return std::nullopt;
    return entry;
}

namespace {

class ProgressBarHider {
public:
    explicit ProgressBarHider(StatusView &view) : m_view(view) {}
    ~ProgressBarHider() { m_view.PBShow(false); }
    ProgressBarHider(const ProgressBarHider &) = delete;
    ProgressBarHider &operator=(const ProgressBarHider &) = delete;

private:
    StatusView &m_view;
};

} // namespace

std::optional<QStringList> BuildEpubSource(Workspace &workspace, StatusView &view, const std::stop_token &stop)
{
    ProgressBarHider hider(view);
    TBookPram &book = workspace.Parm.BookPram;
    const QString identifier = bookIdentifier(MakeBookUuid());
    view.Text(QStringLiteral("正在生成配置文件"));
    const QString dir = GetEpubSourceDir(book);
    if (dir.isEmpty())
        return std::nullopt;

    const std::pair<QString, QString> documents[] = {
        {QStringLiteral("mimetype"), EpubMimetype},
        {QStringLiteral("page_styles.css"), EpubPageStyles},
        {QStringLiteral("container.xml"), EpubContainerXml},
        {QStringLiteral("titlepage.xhtml"), MakeTitlePage(workspace.Parm.RunPram)},
        {QStringLiteral("stylesheet.css"), MakeStyleSheet(book)},
        {QStringLiteral("content.opf"), MakeContentOpf(book, workspace.BookJson, identifier)},
        {QStringLiteral("toc.ncx"), MakeTocNcx(book, workspace.BookJson, identifier)},
    };
    QStringList entries;
    for (const auto &[name, text] : documents) {
        const std::optional<QString> entry = WriteEpubFile(dir, name, text);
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
            const std::optional<QString> entry = WriteEpubFile(dir, QStringLiteral("Html_%1.html").arg(number), page);
            if (!entry)
                return std::nullopt;
            entries.append(*entry);
            ++number;
        }
    }
    view.Text(QStringLiteral("页面文件生成完成"));
    return entries;
}
